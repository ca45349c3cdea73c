// One linked OpenGL shader program, owned: built from the sources of its vertex and fragment
// shaders when it is made, deleted with it. Every program of the renderer (quads, rounded
// rectangles, meshes) is one of these, so a shader that does not compile or link fails the same
// way everywhere: the constructor throws with the program's name and the compiler's words, and
// nothing of it is left behind. Needs a current OpenGL 3.3 core context.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class ShaderProgram {
public:
    // `name` says which program failed ("rounded rectangle shader does not compile: ...").
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // The location of the uniform `name`; -1 when the program has none (the driver dropped it).
    [[nodiscard]] GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
