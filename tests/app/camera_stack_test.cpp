// The camera stack is loaded only when a camera flag asks for it: a headless start maps no
// OpenCV library, while --video does. It is looked for beside the program alone, and a missing
// or foreign object is one plain line, not a crash: the run goes on without a camera, the
// evaluation mode fails, and the content check passes without the scores of its targets.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>


#include "app_under_xvfb.h"
#include "platform/backends/desktop/camera_stack/camera_stack.h"
#include "support/files.h"
#include "support/sample_folders.h"

namespace {

namespace fs = std::filesystem;

// The libraries the dynamic loader opened for a run, as its own debugging output lists them.
const std::vector<std::string> loaderTrace{"LD_DEBUG=files"};

TEST(CameraStack, AHeadlessStartLoadsNoOpenCvAndAVideoFlagDoes) {
    const app_testing::AppProcess headless =
        app_testing::runApp({"--headless", "--fixed-delta", "--frames", "1"}, {}, 120.0, loaderTrace);
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    EXPECT_NE(headless.errors.find("file="), std::string::npos) << "the loader's trace is missing";
    EXPECT_EQ(headless.errors.find("libopencv"), std::string::npos);
    EXPECT_EQ(headless.errors.find(engine::cameraStackFileName), std::string::npos);

    // A video that cannot be read still needs the stack to say so.
    const app_testing::AppProcess video = app_testing::runApp(
        {"--headless", "--fixed-delta", "--frames", "1", "--video", "no-such-clip.mp4"}, {}, 120.0, loaderTrace);
    ASSERT_EQ(video.exitCode, 0) << video.errors;
    EXPECT_NE(video.errors.find(engine::cameraStackFileName), std::string::npos);
    EXPECT_NE(video.errors.find("libopencv"), std::string::npos);
}

// A copy of the app in a folder of its own, with whatever stands beside it as the stack.
TEST(CameraStack, AMissingOrForeignObjectIsOneLine) {
    testing_support::TempDir dir;
    const fs::path app = dir.path() / "ar-companion";
    fs::copy_file(ARC_APP_BINARY, app);
    const fs::path object = dir.path() / engine::cameraStackFileName;
    // A shared library that is no stack (and makes nothing when it is loaded): zlib, which this
    // test program links.
    Dl_info library{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &library), 0);
    const struct {
        const char* name;
        fs::path standIn;  // copied beside the app; empty: nothing there
        std::string why;
    } cases[] = {
        {"missing", {}, " is missing"},
        {"foreign", testing_support::sampleFolders().samplePackage / "package.json", " cannot be loaded ("},
        {"without the entry point", library.dli_fname, " has no entry point arc_camera_stack_v1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(object);
        if (!c.standIn.empty()) fs::copy_file(fs::canonical(c.standIn), object);
        const std::string line = "The camera stack " + object.string() + c.why;
        const app_testing::AppProcess camera = app_testing::runApp(
            {"--headless", "--fixed-delta", "--frames", "1", "--video", "no-such-clip.mp4"}, {}, 120.0, {}, app);
        EXPECT_EQ(camera.exitCode, 0) << camera.errors;
        EXPECT_NE(camera.out.find(line), std::string::npos) << camera.out;
        EXPECT_NE(camera.out.find("; targets are found as the script says"), std::string::npos) << camera.out;

        const app_testing::AppProcess evaluation =
            app_testing::runApp({"--track-video", "clip.mp4"}, {}, 120.0, {}, app);
        EXPECT_EQ(evaluation.exitCode, 1);
        EXPECT_EQ(evaluation.errors.rfind("ar-companion: " + line, 0), 0u) << evaluation.errors;

        // The content check passes without the scores of its targets, and says why they are missing.
        const app_testing::AppProcess check =
            app_testing::runApp({"--check-content", testing_support::sampleFolders().samplePackage.string()}, {}, 120.0, {}, app);
        EXPECT_EQ(check.exitCode, 0) << check.errors;
        EXPECT_NE(check.errors.find("ar-companion: warning: " + line), std::string::npos) << check.errors;
        EXPECT_NE(check.errors.find("; the targets are not scored"), std::string::npos) << check.errors;
        EXPECT_NE(check.out.find(": no problems"), std::string::npos) << check.out;
    }
}

}  // namespace
