// The model fuzzer's seeds (fuzz/corpus/model/, written by tools/make_model_seeds) are models
// the reader takes whole, so that the fuzzer starts from every form a valid model takes.
#include <gtest/gtest.h>

#include <filesystem>

#include "package/model_reader.h"
#include "support/files.h"

namespace package {
namespace {

// A seed's files as the fuzzer splits them: the model, then "--- <path>" sections.
PackageFiles seedFiles(std::string_view seed, const std::string& modelPath) {
    PackageFiles files;
    constexpr std::string_view opener = "\n--- ";
    std::string path = modelPath;
    for (;;) {
        const std::size_t next = seed.find(opener);
        files[path] = std::string(seed.substr(0, next));
        if (next == std::string_view::npos) break;
        seed.remove_prefix(next + opener.size());
        const std::size_t end = seed.find('\n');
        path = std::string(seed.substr(0, end));
        seed = end == std::string_view::npos ? std::string_view() : seed.substr(end + 1);
    }
    return files;
}

TEST(ModelSeeds, EverySeedIsAModelTheReaderTakes) {
    const std::filesystem::path corpus = std::filesystem::path(ARC_SOURCE_DIR) / "fuzz" / "corpus" / "model";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = testing_support::readFile(entry.path());
        const std::string path = bytes.starts_with("glTF") ? "models/model.glb" : "models/model.gltf";
        const PackageFiles files = seedFiles(bytes, path);
        const ModelRead read = readModel(MemoryModelFiles(files), path);
        EXPECT_TRUE(read.model) << (read.problems.empty() ? read.fileProblem : read.problems[0].line());
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "the corpus is missing";
}

}  // namespace
}  // namespace package
