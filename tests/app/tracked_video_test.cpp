// The runner on a camera clip: the printed page in view is found by the camera tracker inside
// the app itself, where the renderer and the tracker are linked into one program (each reads
// PNG files with a reader of its own, and neither may stand in for the other).
#include <gtest/gtest.h>

#include "app_under_xvfb.h"
#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"

namespace {

TEST(TrackedVideo, ThePageInTheClipIsFoundInTheApp) {
    std::string error;
    cv::Mat page = engine::readPicture(std::filesystem::path(ARC_TARGETS_DIR) / "target-1.png", error, package::pictureCaps);
    ASSERT_FALSE(page.empty()) << error;
    engine::ClipPlan plan;
    plan.frames = 90;
    plan.pages = {{0, 0.21, {{0.0, 0.0, 0.5}, 0, 10, 0}, {{0.02, 0.0, 0.5}, 0, 10, 5}, 0, 89}};
    testing_support::TempDir clip;
    (void)engine::writeClip(engine::ClipRenderer(plan, {page}), clip.path(), error);
    ASSERT_TRUE(error.empty()) << error;

    app_testing::AppRunRequest request;
    request.arguments = {"--choose", "EN", "--video", engine::clipPattern(clip.path())};
    request.screenshotFrames = {240};
    const app_testing::AppRun run = app_testing::runAppUnderXvfb(request);
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_NE(run.log.find("Trackable target-1 found"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("cannot be tracked"), std::string::npos) << run.log;
}

}  // namespace
