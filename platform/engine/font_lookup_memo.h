// The families a font library found through fontconfig, remembered between runs so that a
// start finds its faces without starting fontconfig (reading its configuration and caches is
// most of a start's font work).
//
// Each answer (the file and face index of the family, or that no installed font has it) is kept
// with what fontconfig's answer rests on: the paths of its configuration files and folders and
// of its font folders (every folder below them included), each with its size and modification
// time, and the environment variables that point fontconfig elsewhere. When any of them is not
// as it was (a font installed or removed, a configuration edited), every answer is forgotten and
// asked of fontconfig again. The memory is a memo file (memo_file.h): a damaged one is ignored.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontLookup {
    bool found = false;
    std::string path;
    int faceIndex = 0;
    friend bool operator==(const FontLookup&, const FontLookup&) = default;
};

class FontLookupMemo {
public:
    explicit FontLookupMemo(std::filesystem::path file) : file_(std::move(file)) {}

    // The remembered answer for `family`, when the font set is as it was when it was found.
    [[nodiscard]] std::optional<FontLookup> find(const std::string& family);
    // Remembers `answer` for `family`, found on a font set that rests on `watched` (fontconfig's
    // files and folders as it reports them); answers found on another font set are dropped.
    void remember(const std::string& family, const FontLookup& answer, const std::vector<std::filesystem::path>& watched);

private:
    struct Stamp {
        std::string path;
        std::int64_t size = -1;  // -1: missing
        std::int64_t written = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    [[nodiscard]] static Stamp stampOf(const std::filesystem::path& path);
    [[nodiscard]] static std::string environment();
    void load();

    std::filesystem::path file_;
    bool loaded_ = false;
    std::vector<Stamp> watched_;
    std::map<std::string, FontLookup> answers_;
};

}  // namespace engine
