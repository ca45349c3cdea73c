// The evaluation mode (--track-video) looks for the image targets of the package the app runs
// on, by the pictures of the package: with --content naming a package of one poster, the poster
// is what the clip's page is found as, and none of the sample book's targets is looked for.
// With --targets DIR it looks for the pictures of the folder instead, PNG and JPEG, each named
// after its file, whatever the package names; a folder with a picture not named by a plain word
// is refused. A track log it could not write whole fails it.
#include <gtest/gtest.h>

#include "app_under_xvfb.h"
#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "support/files.h"
#include "support/jpeg_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path samplePage = fs::path(ARC_TARGETS_DIR) / "target-1.png";

// A package of one scene holding one image target, "poster", printed as the sample's first page.
void writePosterPackage(const fs::path& root) {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "strings");
    fs::create_directories(root / "targets");
    fs::copy_file(samplePage, root / "targets" / "target-1.png");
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
        cv::Mat page = engine::readPicture(samplePage, error, package::pictureCaps);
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

// A folder of posters made here: the clip's page as a JPEG file, the sample's third page as a PNG
// file, and a file that is no picture, which is left alone.
TEST_F(TrackingFlags, TheEvaluationLooksForEveryPictureOfTheTargetsFolder) {
    const fs::path posters = dir.path() / "posters";
    fs::create_directories(posters);
    std::string error;
    const std::optional<engine::RgbImage> page = engine::readRgbPng(samplePage, error, package::pictureCaps);
    ASSERT_TRUE(page) << error;
    ASSERT_TRUE(testing_support::writeJpeg(posters / "river_map.jpg", *page));
    fs::copy_file(fs::path(ARC_TARGETS_DIR) / "target-3.png", posters / "other-page.png");
    testing_support::writeFile(posters / "notes.txt", "not a poster");

    app_testing::AppRunRequest request;
    const fs::path csv = dir.path() / "seen.csv";
    request.arguments = {"--content", (dir.path() / "package").string(), "--track-video", engine::clipPattern(clip),
                         "--targets", posters.string(), "--printed-width", "0.3", "--track-log", csv.string()};
    const app_testing::AppRun run = app_testing::runAppUnderXvfb(request);
    ASSERT_TRUE(run.failure.empty()) << run.failure << "\n" << run.log;
    const std::string seen = testing_support::readFile(csv);
    EXPECT_NE(seen.find(",river_map,"), std::string::npos) << seen;
    EXPECT_EQ(seen.find(",other-page,"), std::string::npos) << seen;
    EXPECT_EQ(seen.find(",poster,"), std::string::npos) << seen;
    EXPECT_EQ(run.log.find("cannot be tracked"), std::string::npos) << run.log;
}

TEST_F(TrackingFlags, APosterNotNamedByAPlainWordIsRefused) {
    const fs::path posters = dir.path() / "posters";
    fs::create_directories(posters);
    fs::copy_file(samplePage, posters / "page.png");
    fs::copy_file(samplePage, posters / "my poster.png");
    const app_testing::AppProcess run = app_testing::runApp(
        {"--content", (dir.path() / "package").string(), "--track-video", engine::clipPattern(clip), "--targets", posters.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "ar-companion: --targets: " + (posters / "my poster.png").string() +
                              " is not named by a plain word (letters, digits, '-' and '_', at most 64); rename it\n");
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
