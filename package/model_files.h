// Where a model and the files it names (buffers, pictures) are read from: a package's folder,
// or files held in memory. Every path is a path inside the package ("models/hill.glb"), and a
// file is read only when it is a regular file inside the package of at most the cap its reader
// gives, so a model can make the app read nothing else and nothing larger.
//
// A model names its files by URI, relative to the model's own folder. resolveModelUri turns one
// into a path inside the package, in this order: a URI with a scheme is refused ("data:" among
// them: a model's bytes are in its .glb or in files of its package, never inside its JSON), then
// it is decoded as the glTF library decodes it, then an absolute path, a backslash, a zero byte
// or a ".." part is refused; "." and empty parts are dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "package/content_package.h"

namespace package {

class ModelFiles {
public:
    virtual ~ModelFiles() = default;
    // The size of the file at `path`; std::nullopt with the reason ("is missing") otherwise.
    [[nodiscard]] virtual std::optional<std::uintmax_t> size(const std::string& path, std::string& why) const = 0;
    // The bytes of the file at `path` when it holds at most `cap` of them; std::nullopt with the
    // reason otherwise.
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& path, std::uintmax_t cap,
                                                          std::string& why) const = 0;
};

// The files of the package folder at `root` (fileInside's rules).
class FolderModelFiles final : public ModelFiles {
public:
    explicit FolderModelFiles(std::filesystem::path root) : root_(std::move(root)) {}
    [[nodiscard]] std::optional<std::uintmax_t> size(const std::string& path, std::string& why) const override;
    [[nodiscard]] std::optional<std::string> read(const std::string& path, std::uintmax_t cap,
                                                  std::string& why) const override;

private:
    std::filesystem::path root_;
};

// Files held in memory, by their paths in the package; the map must outlive this.
class MemoryModelFiles final : public ModelFiles {
public:
    explicit MemoryModelFiles(const PackageFiles& files) : files_(files) {}
    [[nodiscard]] std::optional<std::uintmax_t> size(const std::string& path, std::string& why) const override;
    [[nodiscard]] std::optional<std::string> read(const std::string& path, std::uintmax_t cap,
                                                  std::string& why) const override;

private:
    const PackageFiles& files_;
};

// The path inside the package of the file that `uri`, written in the model at `modelPath`,
// names; std::nullopt with the reason (to follow the URI in a problem line) otherwise.
[[nodiscard]] std::optional<std::string> resolveModelUri(std::string_view modelPath, std::string_view uri,
                                                         std::string& why);
// The same for a URI already decoded (the name the glTF library asks its file callbacks for):
// the rules after the decoding.
[[nodiscard]] std::optional<std::string> resolveModelPath(std::string_view modelPath, std::string_view decoded,
                                                          std::string& why);

// "is larger than N bytes", the reason of a file over its cap.
[[nodiscard]] std::string largerThan(std::uintmax_t cap);

// A name or URI of a model as a problem's message quotes it: in quotes, and cut after 160 bytes
// with "..." so that the reason after it stays on the line (Problem::line escapes the rest).
[[nodiscard]] std::string quotedShort(std::string_view outside);

}  // namespace package
