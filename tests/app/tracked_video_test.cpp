// The runner on a camera clip: the printed page in view is found by the camera tracker inside
// the app itself, where the renderer and the tracker are linked into one program (each reads
// PNG files with a reader of its own, and neither may stand in for the other).
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

#include "app_under_xvfb.h"
#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "platform/engine/camera_lens.h"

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

// A still 640 x 480 clip in windows of other shapes: the window shows the picture filling it at
// one scale, centred and cropped, never stretched. Compared at a grid of points of the
// background, away from the page (where the content stands), the home layer's buttons and the
// reticle.
TEST(TrackedVideo, ThePictureFillsTheWindowCroppedNeverStretched) {
    std::string error;
    cv::Mat page = engine::readPicture(std::filesystem::path(ARC_TARGETS_DIR) / "target-1.png", error, package::pictureCaps);
    ASSERT_FALSE(page.empty()) << error;
    engine::ClipPlan plan;
    plan.frames = 20;
    plan.pages = {{0, 0.21, {{0.0, 0.0, 0.6}, 0, 0, 0}, {{0.0, 0.0, 0.6}, 0, 0, 0}, 0, 19}};
    testing_support::TempDir clip;
    const auto truth = engine::writeClip(engine::ClipRenderer(plan, {page}), clip.path(), error);
    ASSERT_TRUE(error.empty()) << error;
    const cv::Mat picture = engine::readPicture(clip.path() / "frame-0000.png", error, package::pictureCaps);
    ASSERT_FALSE(picture.empty()) << error;
    ASSERT_FALSE(truth.empty() || truth[0].empty());
    const std::array<cv::Point2f, 4>& corners = truth[0][0].corners;

    struct WindowCase {
        int width, height;
    } windows[] = {{1280, 720}, {720, 1280}};
    for (const WindowCase& w : windows) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        app_testing::AppRunRequest request;
        request.arguments = {"--choose", "EN", "--video", engine::clipPattern(clip.path())};
        // The picture shows once the tracker has taken its first frame, which its threads do
        // in their own time: the last of these frames is long after.
        request.screenshotFrames = {600};
        request.width = w.width;
        request.height = w.height;
        const app_testing::AppRun run = app_testing::runAppUnderXvfb(request);
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        ASSERT_EQ(run.shots.size(), 1u) << run.log;
        const engine::RgbaImage& shot = run.shots[0];

        const engine::PictureFill fill = engine::fillViewport({640.0f, 480.0f}, {float(w.width), float(w.height)});
        // The page's box on screen, with a margin for the content standing on it.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const cv::Point2f& c : corners) {
            const engine::Vec2 at = fill.toViewport({c.x + 0.5f, c.y + 0.5f});
            left = std::min(left, at.x - 30), right = std::max(right, at.x + 30);
            top = std::min(top, at.y - 30), bottom = std::max(bottom, at.y + 30);
        }
        int compared = 0, alike = 0;
        for (int y = 8; y < w.height; y += 16) {
            for (int x = 8; x < w.width; x += 16) {
                const bool onPage = x > left && x < right && y > top && y < bottom;
                // The home layer's icon buttons along the top, the instruction's plate along the
                // foot (shown while no page is in view).
                const bool onButtons = y < 140;
                const bool onInstruction = y > w.height - 200;
                const bool onReticle = std::abs(x - w.width / 2) < 40 && std::abs(y - w.height / 2) < 40;
                if (onPage || onButtons || onInstruction || onReticle) continue;
                // The picture's point under this pixel's centre, in OpenCV's pixel count.
                const engine::Vec2 p = (engine::Vec2(x + 0.5f, y + 0.5f) - fill.offset) / fill.scale - 0.5f;
                cv::Mat one;
                cv::getRectSubPix(picture, {1, 1}, {p.x, p.y}, one);
                const cv::Vec3b bgr = one.at<cv::Vec3b>(0, 0);
                const std::uint8_t* seen = shot.at(x, y);
                ++compared;
                if (std::abs(seen[0] - bgr[2]) <= 24 && std::abs(seen[1] - bgr[1]) <= 24 && std::abs(seen[2] - bgr[0]) <= 24)
                    ++alike;
            }
        }
        ASSERT_GT(compared, 800);
        EXPECT_GT(alike, compared * 95 / 100) << alike << " of " << compared << " points alike";
    }
}

}  // namespace
