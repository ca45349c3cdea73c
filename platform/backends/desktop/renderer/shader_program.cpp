/*
 * Builds a GL program from two source strings and owns it until destruction. The constructor
 * compiles the vertex shader, then the fragment shader, links them and checks the result. A
 * constructor that throws never reaches its destructor, so each failure path deletes what exists
 * at that point before the exception leaves.
 */
#include "platform/backends/desktop/renderer/shader_program.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Returns a shader the caller must delete. On failure it reads the log first, because the log goes
// with the shader; text beyond 1023 characters is cut.
GLuint compile(GLenum kind, const char* source, const char* name) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + " shader does not compile: " + info);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program keeps what it needs of its shaders.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The destructor does not run after this throw, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string(name) + " program does not link");
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace engine
