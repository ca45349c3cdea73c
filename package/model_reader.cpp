/*
 * Takes a path to a finished engine model by way of the document check, the glTF library's parse
 * and the build, stopping at the first stage that fails. The library reaches files only through
 * the callbacks here, which get their LibraryFiles context back as the `user` pointer. That
 * context and the model's bytes live in readModel and have to outlast the parse. Problems gather
 * in the ModelRead, whose model stays null unless the build returns one.
 */
#include "package/model_reader.h"

#include <algorithm>
#include <cctype>

#include "package/gltf_library.h"
#include "package/model_build.h"
#include "package/model_document.h"

namespace package {

namespace {

// Only `text` is lowered, so `end` has to be given in lower case; "Hill.GLB" then ends with
// ".glb".
bool endsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

// What the glTF library may read while it parses: the buffer files the document check passed,
// found by the same rules, within what is left of the model's byte budget. It never writes.
struct LibraryFiles {
    const ModelFiles& files;
    const std::string& modelPath;
    // What the buffer files may still take; readWholeFile lowers it with each file it hands over.
    std::uint64_t budget;
};

// The name arrives already decoded, so it goes to resolveModelPath and not resolveModelUri. A
// second decoding would change it: the URI "a%2520b" names the file "a%20b", not "a b".
std::optional<std::string> libraryPath(const std::string& name, void* user, std::string& why) {
    const auto* context = static_cast<const LibraryFiles*>(user);
    return resolveModelPath(context->modelPath, name, why);
}

// The reason is dropped: to the library, a name that does not resolve is simply a file that does
// not exist.
bool fileExists(const std::string& name, void* user) {
    std::string why;
    const std::optional<std::string> path = libraryPath(name, user, why);
    return path && static_cast<const LibraryFiles*>(user)->files.size(*path, why).has_value();
}

// Names are taken as they come: there is nothing to expand inside a package.
std::string expandFilePath(const std::string& name, void*) { return name; }

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& name, void* user) {
    auto* context = static_cast<LibraryFiles*>(user);
    std::string why;
    const std::optional<std::string> path = libraryPath(name, user, why);
    std::optional<std::string> bytes;
    // When the name did not resolve, `bytes` stays empty and `why` already holds the reason, so
    // the branch below reports both kinds of failure.
    if (path) bytes = context->files.read(*path, context->budget, why);
    if (!bytes) {
        if (err) *err += why;
        return false;
    }
    // Cannot wrap below zero, since read() was capped by this same budget: with 1000 left, a file
    // of 400 leaves 600, and one of 700 is then refused.
    context->budget -= bytes->size();
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "a model is never written";
    return false;
}

// Pictures are kept encoded: the build reads their bytes itself, and the renderer decodes them.
bool keepPictureEncoded(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True reports the picture as loaded, so the parse goes on without any pixels.
    return true;
}

// The first line of the library's error text, cut short for a problem line.
std::string libraryError(const std::string& err) {
    // Without a newline find() gives npos, and min() cuts at 300 characters. A text that is empty
    // or starts with a newline gives an empty line, hence the fallback below.
    const std::string first = err.substr(0, std::min(err.find('\n'), std::size_t{300}));
    return first.empty() ? "the glTF library could not parse it" : first;
}

}  // namespace

bool isModelPath(std::string_view path) { return endsWith(path, ".glb") || endsWith(path, ".gltf"); }

ModelRead readModel(const ModelFiles& files, const std::string& path) {
    ModelRead read;
    if (!isModelPath(path)) {
        read.fileProblem = "is not a model file (.glb or .gltf)";
        return read;
    }
    std::string why;
    const std::optional<std::string> bytes = files.read(path, maxModelBytes, why);
    if (!bytes) {
        read.fileProblem = why;
        return read;
    }
    const bool binary = endsWith(path, ".glb");
    // The read above was capped at maxModelBytes, so this cannot go below zero.
    std::uint64_t budget = maxModelBytes - bytes->size();
    const std::optional<ModelDocument> document =
        openModelDocument(*bytes, binary, path, files, budget, read.problems, read.warnings);
    if (!document) {
        read.problems = withoutRepeats(std::move(read.problems));
        return read;
    }

    // The budget starts afresh because openModelDocument has lowered `budget` by the same buffer
    // files the library now reads. With a cap of 100, a model of 10 and buffers of 60, only 30
    // would be left and the library's read would fail.
    LibraryFiles libraryFiles{files, path, maxModelBytes - bytes->size()};
    tinygltf::TinyGLTF library;
    library.SetFsCallbacks({&fileExists, &expandFilePath, &readWholeFile, &writeWholeFile, &libraryFiles});
    library.SetImageLoader(&keepPictureEncoded, nullptr);
    tinygltf::Model parsed;
    std::string err;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    // The base directory is empty because libraryPath puts the model's folder in front of each
    // name itself; giving it here too would add the folder twice.
    const bool ok = binary ? library.LoadBinaryFromMemory(&parsed, &err, &warn, data, static_cast<unsigned>(bytes->size()), "")
                           : library.LoadASCIIFromString(&parsed, &err, &warn, bytes->data(),
                                                         static_cast<unsigned>(bytes->size()), "");
    if (!ok) {
        read.problems.push_back({path, "", "cannot be parsed as glTF: " + libraryError(err)});
        return read;
    }
    // The document's jsonText points into `bytes`, which therefore has to stay alive and unchanged
    // until the build is done.
    std::optional<engine::Model> model = buildModel(parsed, *document, path, files, read.problems);
    read.problems = withoutRepeats(std::move(read.problems));
    if (model) read.model = std::make_shared<const engine::Model>(std::move(*model));
    return read;
}

}  // namespace package
