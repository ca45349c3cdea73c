// Reading a package from its folder and from the same files held in memory: both give the same
// package and the same problems, for a package that reads and for each way a file can be bad.
#include "package/content_package.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_engine.h"

namespace package {

// Runs one table of changes over a small valid package and reads each result twice, from files on
// disk and from the map in memory. Each case edits a new copy of the map; readFolder writes that
// copy out and reads it back, then the map is read directly. Problems are compared as whole lists,
// so their order and number count too. This printer puts a problem's line into failure messages;
// it must stay in the namespace of Problem, outside the unnamed one, for GoogleTest to find it by
// argument-dependent lookup.
void PrintTo(const Problem& problem, std::ostream* out) { *out << problem.line(); }

namespace {

namespace fs = std::filesystem;

// Maps each path, relative to the package root, to its file's text. It returns a new map on each
// call, so one case's change can't reach the next.
PackageFiles tinyPackage() {
    return {
        {"package.json", R"({"name": "tiny", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})"},
        {"scenes/EN.json", R"({"language": "EN", "objects": [{"name": "Panel"}]})"},
        {"strings/EN.json", R"({"hello": "Hello"})"},
    };
}

ContentPackage readFolder(const PackageFiles& files, const fs::path& root, Problems& problems) {
    // Files of the case before must go, or a case that erases a file would still find it on disk.
    fs::remove_all(root);
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        // Binary mode and the string's own length keep each byte, zero bytes included. The
        // temporary stream closes at the end of this statement, so the file is complete before it
        // is read.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    return readPackage(root, {}, problems);
}

struct ReadCase {
    const char* what;
    std::function<void(PackageFiles&)> change;
    // The exact list, in order; empty for a package that reads. Pointers are JSON Pointers, so the
    // key a/b appears as /a~1b.
    Problems expected;
};

TEST(ContentPackage, FilesInMemoryReadAsTheSameFilesInAFolder) {
    const ReadCase cases[] = {
        {"a package that reads", [](PackageFiles&) {}, {}},
        {"a manifest that is not JSON", [](PackageFiles& f) { f["package.json"] = "{"; },
         {{"package.json", "", "is not valid JSON"}}},
        {"a manifest without a member",
         [](PackageFiles& f) { f["package.json"] = R"({"name": "tiny", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})"; },
         {{"package.json", "", "needs \"version\": a non-empty string"}}},
        {"a manifest member of the wrong kind",
         [](PackageFiles& f) { f["package.json"] = R"({"name": "tiny", "version": 1, "firstScene": "EN", "languages": "EN", "scenes": ["EN"]})"; },
         {{"package.json", "/version", "must be a non-empty string"},
          {"package.json", "/languages", "must be a non-empty array of names"}}},
        {"a missing scene file", [](PackageFiles& f) { f.erase("scenes/EN.json"); }, {{"scenes/EN.json", "", "is missing"}}},
        {"a string table that is not an object", [](PackageFiles& f) { f["strings/EN.json"] = "[]"; },
         {{"strings/EN.json", "", "must be a JSON object of key to text"}}},
        {"a text that is not a string", [](PackageFiles& f) { f["strings/EN.json"] = R"({"a/b": 3})"; },
         {{"strings/EN.json", "/a~1b", "must be a string"}}},
        {"a file too large", [](PackageFiles& f) { f["strings/EN.json"] = std::string(maxFileBytes + 1, ' '); },
         {{"strings/EN.json", "", "is larger than 4194304 bytes"}}},
        // The JSON library stops at a zero byte; the reader reads the whole file.
        {"a manifest followed by a zero byte and more",
         [](PackageFiles& f) { f["package.json"] += std::string("\0garbage", 8); },
         {{"package.json", "", "is not valid JSON: it holds a zero byte"}}},
        {"a second document after the first", [](PackageFiles& f) { f["strings/EN.json"] += " {}"; },
         {{"strings/EN.json", "", "is not valid JSON"}}},
        // Refused before it is parsed, well under the size cap: nothing walks it.
        {"a scene nested 20000 levels deep",
         [](PackageFiles& f) {
             std::string objects;
             // Each round opens an object and an array, so 20000 rounds nest 40000 deep. At 29
             // bytes a round, closing brackets included, the text is about 580000 bytes, under the
             // cap of 4194304.
             for (int i = 0; i < 20000; ++i) objects += R"({"name": "n", "children": [)";
             for (int i = 0; i < 20000; ++i) objects += "]}";
             f["scenes/EN.json"] = R"({"language": "EN", "objects": [)" + objects + "]}";
         },
         {{"scenes/EN.json", "", "nests arrays and objects deeper than 128"}}},
        {"nesting at the limit is read",
         [](PackageFiles& f) {
             // The object around the arrays counts as one level: for a limit of 128, 127 arrays
             // inside it reach the limit exactly. The problem expected is then the value's kind,
             // not its depth.
             f["strings/EN.json"] = "{\"deep\": " + std::string(maxJsonDepth - 1, '[') + std::string(maxJsonDepth - 1, ']') + "}";
         },
         {{"strings/EN.json", "/deep", "must be a string"}}},
        {"brackets in a string do not nest",
         [](PackageFiles& f) { f["strings/EN.json"] = "{\"hello\": \"\\\"" + std::string(1000, '[') + "\"}"; }, {}},
    };
    testing_support::TempDir dir;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        PackageFiles files = tinyPackage();
        c.change(files);
        Problems fromFolder;
        const ContentPackage folder = readFolder(files, dir.path() / "package", fromFolder);
        Problems fromMemory;
        const ContentPackage memory = readPackage(files, dir.path() / "package", {}, fromMemory);
        EXPECT_EQ(fromMemory, c.expected);
        // With the check above, this holds the folder's problems to the expected list as well.
        EXPECT_EQ(fromFolder, fromMemory);
        // Compared for the bad packages too: whatever is still read beside the problems must
        // agree.
        EXPECT_EQ(folder.manifest, memory.manifest);
        EXPECT_EQ(folder.languages, memory.languages);
        EXPECT_EQ(folder.scenes, memory.scenes);
        EXPECT_EQ(folder.strings, memory.strings);
    }
}

}  // namespace
}  // namespace package
