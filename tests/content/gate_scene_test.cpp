// The gate scene of the sample package as a person meets it while the version file is fetched:
// the waiting message over the engine's splash, and after the splash, over the gate's own
// backdrop.
#include "content/gate_scene.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/content_files.h"
#include "platform/engine/render.h"
#include "platform/engine/splash.h"
#include "platform/text.h"
#include "support/contrast.h"
#include "support/sample_app.h"
#include "support/ui_rects.h"

namespace content {
namespace {

TEST(GateScene, TheWaitingMessageReadsOverTheSplashAndWithoutItAndClearsTheSplashText) {
    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {720, 1280}, {640, 480}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        testing_support::SampleApp app;
        testing_support::showAsWindow(*app.t, size.width, size.height);
        engine::SimulatedPermissionOptions permissions;
        permissions.grantedAtStart.insert(engine::cameraPermissionName);
        engine::installSimulatedAndroid(*app.t, permissions);
        ContentOptions options;
        options.package = samplePackage();
        options.network = "offline";  // the check cannot end before the message is looked at
        registerSampleContent(*app.t, options);
        app.t->loadSceneAsync("gate");
        app.t.step(engine::Engine::loadFrames + 3);

        engine::SceneObject& message = engine::require(app.t->find("WaitingMsg"));
        const auto& label = engine::require(message.getComponent<engine::RightToLeftLabel>());
        EXPECT_EQ(label.text, "Please wait ...");
        const engine::StartupSplash& splash = engine::StartupSplash::of(*app.t);
        ASSERT_TRUE(splash.playing());
        EXPECT_GE(testing_support::contrastRatio(label.color, splash.paperColor), 4.5f);
        const auto cameras = app.t->findComponents<engine::Camera>();
        ASSERT_EQ(cameras.size(), 1u);  // the gate's own: what shows once the splash is over
        EXPECT_GE(testing_support::contrastRatio(label.color, cameras.front()->backgroundColor), 4.5f);

        // On the screen, below the splash text that stands across its middle.
        const auto shown = testing_support::screenRectOf(*app.t, message);
        const auto splashText = testing_support::screenRectOf(*app.t, engine::require(app.t->find("splashText")));
        ASSERT_TRUE(shown && splashText);
        EXPECT_TRUE(shown->inside(testing_support::screenOf(*app.t)));
        EXPECT_LT(shown->max.y, splashText->min.y);
    }
}

}  // namespace
}  // namespace content
