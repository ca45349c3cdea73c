// The sample package's models are the files make_models writes: the committed .glb files are
// byte for byte what tools/sample_models.h makes, one for each scene that shows it, and the
// models/ folder holds no other file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/sample_folders.h"
#include "support/files.h"
#include "tools/sample_models.h"

namespace {

TEST(SampleModels, TheCommittedFilesAreWhatTheToolMakes) {
    const std::filesystem::path package = testing_support::sampleFolders().samplePackage;
    std::set<std::string> made;
    for (const sample_models::SampleModel& m : sample_models::sampleModels()) {
        SCOPED_TRACE(m.file);
        made.insert(m.file);
        ASSERT_TRUE(std::filesystem::is_regular_file(package / m.file)) << "make_models writes it";
        EXPECT_TRUE(testing_support::readFile(package / m.file) == model_shapes::glbOf(m.design))
            << "differs from what make_models makes; run it and commit the files";
    }
    EXPECT_EQ(made.size(), 20u) << "one model for each scene";
    for (const auto& entry : std::filesystem::directory_iterator(package / "models"))
        EXPECT_EQ(made.count("models/" + entry.path().filename().string()), 1u) << entry.path().filename();
}

}  // namespace
