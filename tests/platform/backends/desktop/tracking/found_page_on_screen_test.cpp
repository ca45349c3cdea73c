// A page the tracker finds in a 4:3 camera picture, shown in windows of other shapes: the
// picture fills the window at one scale, centred and cropped, never stretched, and the page's
// corners, where the tracking camera projects the target that the tracking module placed, lie
// on the tracker's corners where that picture shows them. The fill of each window is written
// out by hand below, so that a stretched picture (or a projection that follows one) fails.
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "platform/backends/desktop/tracking/clip_fixture.h"
#include "platform/backends/desktop/tracking/image_tracker.h"
#include "platform/engine/render.h"
#include "platform/tracking.h"

using namespace engine;
using namespace tracking_tests;

namespace {

// Reports one sighting every frame, with the tracker's intrinsics.
class OneSighting final : public TrackingSource {
public:
    OneSighting(Mat4 pose, CameraIntrinsics intrinsics) : pose_(pose), intrinsics_(intrinsics) {}
    void setTargets(const std::vector<TargetDescription>&) override {}
    void poll(const TrackingFrame&, std::vector<TrackingReport>& out) override {
        out.push_back({0, TrackingStatus::tracked, true, pose_});
    }
    [[nodiscard]] std::optional<CameraIntrinsics> intrinsics() const override { return intrinsics_; }

private:
    Mat4 pose_;
    CameraIntrinsics intrinsics_;
};

struct WindowCase {
    int width, height;
    float scale;  // screen pixels per picture pixel
    Vec2 offset;  // where the picture's top-left corner lies, screen pixels from the top-left
};

TEST(FoundPageOnScreen, ItsCornersLieOnTheTrackersCornersInWindowsOfOtherShapes) {
    // target-1 half a metre away, a little off the view axis, tilted and turned.
    ClipPlan plan;
    plan.frames = 1;
    plan.pages = {{0, 0.21, {{0.015, -0.01, 0.5}, 4, 15, -10}, {{0.015, -0.01, 0.5}, 4, 15, -10}, 0, 0}};
    const ClipFrame frame = ClipRenderer(plan, samplePictures()).render(0);
    ASSERT_EQ(frame.bgr.size(), cv::Size(640, 480));
    cv::Mat grey;
    cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
    std::string error;
    const TargetDescription page = sampleTargets()[0];
    std::optional<TargetModel> model =
        loadTargetModel(page.name, targetImagePath(page, sampleFiles()), page.printedWidth, sampleFiles().cacheDir,
                        sampleFiles().pictures, error);
    ASSERT_TRUE(model) << error;
    const float pageHeight = page.printedWidth * static_cast<float>(model->imageSize.height) /
                             static_cast<float>(model->imageSize.width);
    ImageTracker tracker;
    tracker.setTargets({*model});
    std::vector<TargetSighting> seen;
    tracker.process(grey, seen);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(tracker.intrinsics());

    const WindowCase windows[] = {
        {1280, 720, 2.0f, {0.0f, -120.0f}},                       // 640 x 360 of the picture in view
        {720, 1280, 8.0f / 3.0f, {(720.0f - 640.0f * 8.0f / 3.0f) / 2.0f, 0.0f}},  // 270 x 480 of it
    };
    for (const WindowCase& w : windows) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
        testing_support::TestEngine t;
        t->facts().screenWidth = w.width;
        t->facts().screenHeight = w.height;
        OneSighting source(seen[0].poseInCamera, *tracker.intrinsics());
        TrackingModule module(source);
        TrackingModule::attach(*t, module);
        SceneObject& cameraObject = t->createObject("ARCamera");
        Camera& camera = cameraObject.addComponent<Camera>();
        camera.nearClip = 0.05f;
        cameraObject.addComponent<TrackingCamera>();
        auto& target = t->createObject(page.name).addComponent<ImageTarget>();
        target.imageFile = page.image.string();
        target.printedWidth = page.printedWidth;
        module.reassociate(*t);
        t.step();
        ASSERT_EQ(target.status(), TrackingStatus::tracked);

        // The tracker's corners: top-left, top-right, bottom-right, bottom-left of the picture,
        // which lie at (-x, +z), (+x, +z), (+x, -z), (-x, -z) of the page's own plane.
        const Vec2 local[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const Mat4 world = target.transform().worldMatrix();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "corner " << i);
            const Vec3 corner(world * Vec4(0.5f * page.printedWidth * local[i].x, 0.0f, 0.5f * pageHeight * local[i].y, 1.0f));
            const Vec3 screen = camera.worldToScreenPoint(corner);
            const Vec2 fromTopLeft(screen.x, static_cast<float>(w.height) - screen.y);
            // OpenCV counts the top-left pixel's centre as (0, 0).
            const Vec2 expected = w.offset + w.scale * (seen[0].corners[i] + 0.5f);
            EXPECT_NEAR(fromTopLeft.x, expected.x, 0.5f);
            EXPECT_NEAR(fromTopLeft.y, expected.y, 0.5f);
            // What the renderer draws with lands on the same pixel.
            const Vec4 clip = camera.projectionMatrix() * glm::inverse(cameraObject.transform().worldMatrix() *
                                                                       glm::scale(Mat4(1.0f), Vec3(1, 1, -1))) *
                              Vec4(corner, 1.0f);
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(w.width), screen.x, 0.05f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(w.height), screen.y, 0.05f);
        }
    }
}

}  // namespace
