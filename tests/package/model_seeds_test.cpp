// The model fuzzer's seeds (fuzz/corpus/model/, written by tools/make_model_seeds) are models
// the reader takes whole, so that the fuzzer starts from every form a valid model takes.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_files.h"
#include "package/model_reader.h"
#include "support/files.h"

namespace package {
namespace {

TEST(ModelSeeds, EverySeedIsAModelTheReaderTakes) {
    const std::filesystem::path corpus = std::filesystem::path(ARC_SOURCE_DIR) / "fuzz" / "corpus" / "model";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = testing_support::readFile(entry.path());
        const std::string path = bytes.starts_with("glTF") ? "models/model.glb" : "models/model.gltf";
        // A seed's files as the fuzzer splits them: the model, then "--- <path>" sections.
        const PackageFiles files = fuzz::filesOfInput(bytes, path);
        const ModelRead read = readModel(MemoryModelFiles(files), path);
        EXPECT_TRUE(read.model) << (read.problems.empty() ? read.fileProblem : read.problems[0].line());
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "the corpus is missing";
}

}  // namespace
}  // namespace package
