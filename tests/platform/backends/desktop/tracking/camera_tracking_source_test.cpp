/*
 * Plays a short synthesised clip through the camera source into a running engine, then checks how
 * opening a source fails. The first test writes the clip, opens the source, attaches a tracking
 * module, creates the targets and reassociates them, waits for the video to end and steps the
 * engine once; the results reach the scene in that step. The second test needs no engine: it looks
 * at the returned pointer and the error text.
 */
#include "platform/backends/desktop/tracking/camera_tracking_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/backends/desktop/tracking/clip_fixture.h"
#include "platform/tracking.h"

using namespace engine;
using namespace tracking_tests;

namespace {

// Records each status change and the thread it was heard on.
class ThreadRecorder final : public Component, public TrackableStatusListener {
public:
    std::vector<std::pair<TrackingStatus, TrackingStatus>> heard;
    std::vector<std::thread::id> threads;
    void OnTrackableStateChanged(TrackingStatus previous, TrackingStatus next) override {
        heard.emplace_back(previous, next);
        threads.push_back(std::this_thread::get_id());
    }
};

TEST(CameraTrackingSource, ReportsReachTheTargetsOnTheMainThreadInTheInputPhase) {
    testing_support::TempDir clip;
    ClipPlan plan;
    plan.frames = 8;
    // Picture 0 is target-1's page. It moves from x 0 to x 0.02 at a z of 0.55, and the position
    // checks below compare the target with the second of these two poses.
    plan.pages = {{0, 0.21, {{0.0, 0.0, 0.55}, 0, 10, 0}, {{0.02, 0.0, 0.55}, 0, 10, 5}, 0, 7}};
    std::string error;
    (void)writeClip(ClipRenderer(plan, samplePictures()), clip.path(), error);
    ASSERT_EQ(error, "");

    testing_support::TestEngine t;
    CameraTrackingOptions options;
    options.video = clipPattern(clip.path());
    options.files = sampleFiles();
    options.realTime = false;
    options.lossless = true;
    std::unique_ptr<CameraTrackingSource> source = CameraTrackingSource::open(options, t->log(), error);
    ASSERT_TRUE(source) << error;
    TrackingModule module(*source);
    TrackingModule::attach(*t, module);
    TrackingPackage::initialise(*t);
    t->createObject("ARCamera").addComponent<TrackingCamera>();
    ImageTarget* first = nullptr;
    for (const TargetDescription& d : sampleTargets()) {
        auto& target = t->createObject(d.name).addComponent<ImageTarget>();
        target.imageFile = d.image.string();
        target.printedWidth = d.printedWidth;
        if (!first) first = &target;
    }
    auto& recorder = first->object().addComponent<ThreadRecorder>();
    first->registerListener(recorder);
    // Comes after each target has its image file and printed width.
    module.reassociate(*t);

    source->waitUntilVideoEnds();
    EXPECT_EQ(first->status(), TrackingStatus::noPose);  // nothing is applied between frames
    t.step();
    // The first pair has the same status on both sides, so it is no change; the eight frames then
    // give a single change to tracked. The whole list is compared, so a repeated or extra call
    // fails.
    const std::vector<std::pair<TrackingStatus, TrackingStatus>> expected{
        {TrackingStatus::noPose, TrackingStatus::noPose}, {TrackingStatus::noPose, TrackingStatus::tracked}};
    EXPECT_EQ(recorder.heard, expected);
    for (std::thread::id id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_NEAR(first->transform().position().z, 0.55f, 0.02f);
    // Accepts 0.01 to 0.03, so the x of 0 that the clip starts from would fail.
    EXPECT_NEAR(first->transform().position().x, 0.02f, 0.01f);

    const CameraImage* picture = source->cameraImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->rgb.size(), 640u * 480u * 3u);
    ASSERT_TRUE(source->intrinsics());
    EXPECT_NEAR(source->intrinsics()->fx, 554.3f, 0.1f);  // 320 px / tan(30 degrees)
}

// A camera, or a video file in a folder that holds "broken.mp4", a file of bytes that are no video.
struct UnopenableCase {
    const char* name;
    int camera;
    const char* video;
};

class UnopenableSources : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableSources, GiveNoSourceAndOneErrorLine) {
    testing_support::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before open looks for it.
    std::ofstream(dir.path() / "broken.mp4") << "these bytes are no video";
    CameraTrackingOptions options;
    options.camera = GetParam().camera;
    // An empty string leaves options.video empty, and that same condition picks the camera message
    // below.
    if (*GetParam().video) options.video = (dir.path() / GetParam().video).string();
    std::string error;
    EXPECT_EQ(CameraTrackingSource::open(options, Log(), error), nullptr);
    EXPECT_EQ(error, options.video.empty() ? "Camera 97 cannot be opened" : "Video " + options.video + " cannot be read");
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Sources, UnopenableSources,
                         ::testing::Values(UnopenableCase{"missing_camera", 97, ""},
                                           UnopenableCase{"missing_video", -1, "no-such.mp4"},
                                           UnopenableCase{"not_a_video", -1, "broken.mp4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
