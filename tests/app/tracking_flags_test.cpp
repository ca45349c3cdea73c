// The evaluation mode (--track-video) looks for the image targets of the package the app runs
// on: with --content naming a package of one poster, the poster is what the clip's page is
// found as, and none of the sample book's targets is looked for. A track log it could not
// write whole fails it.
#include <gtest/gtest.h>

#include "app_under_xvfb.h"
#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// A package of one scene holding one image target, "poster", printed as the sample's first page.
void writePosterPackage(const fs::path& root) {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "strings");
    testing_support::writeFile(root / "package.json", R"({"name": "poster", "version": "1.0.0", "firstScene": "EN",
                                                         "languages": ["EN"], "scenes": ["EN"]})");
    testing_support::writeFile(root / "scenes" / "EN.json", R"({"language": "EN", "objects": [
        {"name": "poster", "components": [{"component": "ImageTarget", "imageFile": "target-1.png",
                                           "printedWidth": 0.21}]}]})");
    testing_support::writeFile(root / "strings" / "EN.json", "{}");
}

// A clip of 12 frames showing the sample's first page, and the poster package.
class TrackingFlags : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        cv::Mat page = engine::readPicture(fs::path(ARC_TARGETS_DIR) / "target-1.png", error, package::pictureCaps);
        ASSERT_FALSE(page.empty()) << error;
        engine::ClipPlan plan;
        plan.frames = 12;
        plan.pages = {{0, 0.21, {{0.0, 0.0, 0.5}, 0, 10, 0}, {{0.01, 0.0, 0.5}, 0, 10, 5}, 0, 11}};
        (void)engine::writeClip(engine::ClipRenderer(plan, {page}), clip, error);
        ASSERT_TRUE(error.empty()) << error;
        writePosterPackage(dir.path() / "package");
    }

    testing_support::TempDir dir;
    const fs::path clip = dir.path() / "clip";
};

TEST_F(TrackingFlags, TheEvaluationLooksForThePackagesOwnTargets) {
    app_testing::AppRunRequest request;
    const fs::path csv = dir.path() / "seen.csv";
    request.arguments = {"--content", (dir.path() / "package").string(), "--track-video", engine::clipPattern(clip),
                         "--track-log", csv.string()};
    const app_testing::AppRun run = app_testing::runAppUnderXvfb(request);
    ASSERT_TRUE(run.failure.empty()) << run.failure << "\n" << run.log;
    const std::string seen = testing_support::readFile(csv);
    EXPECT_NE(seen.find(",poster,"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("target-"), std::string::npos) << seen;
    EXPECT_EQ(run.log.find("cannot be tracked"), std::string::npos) << run.log;
}

// Every row the log loses fails the evaluation: a device that takes nothing (the rows are
// buffered, so only the flush at the close sees it) as much as a folder that is not there.
TEST_F(TrackingFlags, ATrackLogNotWrittenWholeFailsTheEvaluation) {
    const struct {
        std::string csv;
        std::string line;
    } cases[] = {
        {"/dev/full", "ar-companion: Track log: cannot write /dev/full (No space left on device)\n"},
        {(dir.path() / "no-such-folder" / "seen.csv").string(),
         "ar-companion: Track log: cannot write " + (dir.path() / "no-such-folder" / "seen.csv").string() +
             " (No such file or directory)\n"},
        // The reason quotes the file as given, escaped: its line break forges no line.
        {(dir.path() / "no-such-folder" / "x\nApp is uptodate.csv").string(),
         "ar-companion: Track log: cannot write " + (dir.path() / "no-such-folder").string() +
             "/x\\nApp is uptodate.csv (No such file or directory)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        const app_testing::AppProcess run = app_testing::runApp(
            {"--content", (dir.path() / "package").string(), "--track-video", engine::clipPattern(clip), "--track-log", c.csv});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, c.line);
    }
}

}  // namespace
