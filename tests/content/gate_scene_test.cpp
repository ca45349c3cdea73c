// The gate scene of the sample package as a person meets it while the version file is fetched:
// the waiting message over the engine's splash, and after the splash, over the gate's own
// backdrop; then its notification card at every size.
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
#include "gate/connection_manager.h"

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
        app.attachPhone();
        ContentOptions options = testing_support::sampleContentOptions();
        options.package = testing_support::samplePackage();
        options.network = "offline";  // the check cannot end before the message is looked at
        registerSampleContent(*app.t, options);
        app.t->scenes().loadSceneAsync("gate");
        app.t.step(engine::SceneManager::loadFrames + 3);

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

// The notification the gate shows when it cannot reach the network, as a reader sees it at
// every size, in English and in Arabic (whose button row is 650 units wide): the card inside the
// screen with a margin, its title, body and button row inside the card, and every button at
// least 48 dp square, the two side by side and apart.
TEST(GateScene, TheNotificationCardFitsInsideEveryScreenWithItsButtonsWhole) {
    const struct {
        int width, height;
        float dpi;
    } sizes[] = {{1280, 720, 320}, {720, 1280, 320}, {1080, 1920, 420}, {640, 480, 320}};
    for (const auto& size : sizes) {
        for (const char* language : {"EN", "AR"}) {
            SCOPED_TRACE(testing::Message() << language << " " << size.width << "x" << size.height);
            testing_support::SampleApp app;
            app.t->facts().screenWidth = size.width;
            app.t->facts().screenHeight = size.height;
            app.t->facts().screenDpi = size.dpi;
            app.t->settings().setString("Lang", language);
            app.attachPhone();
            ContentOptions options = testing_support::sampleContentOptions();
            options.package = testing_support::samplePackage();
            options.network = "offline";
            registerSampleContent(*app.t, options);
            app.t->scenes().loadSceneAsync("gate");
            app.t.step(engine::SceneManager::loadFrames + 3);
            const auto gates = app.t->findComponents<gate::ConnectionManager>();
            ASSERT_EQ(gates.size(), 1u);
            gate::ConnectionManager* gate = gates.front();
            app.t.step(5);
            ASSERT_TRUE(gate->CurrentNotification);
            gate->ShowConnectionErrorNotification();
            app.t.step(45);  // faded in

            const bool arabic = std::string(language) == "AR";
            engine::SceneObject& panel = gate->CurrentNotification->object().child(arabic ? 1 : 0);
            ASSERT_TRUE(panel.activeSelf());
            engine::SceneObject& card = panel.child(1);
            const float dp = size.dpi / 160.0f;
            const auto rectOf = [&](const engine::SceneObject& o) {
                return testing_support::screenRectOf(*app.t, o).value_or(testing_support::ScreenRect{});
            };
            const testing_support::ScreenRect screen = testing_support::screenOf(*app.t), shown = rectOf(card);
            EXPECT_GE(shown.min.x, 8.0f * dp);
            EXPECT_GE(shown.min.y, 8.0f * dp);
            EXPECT_LE(shown.max.x, screen.max.x - 8.0f * dp);
            EXPECT_LE(shown.max.y, screen.max.y - 8.0f * dp);
            engine::SceneObject& row = engine::require(card.findChild("BottonsPanel"));
            for (const char* part : {"Title", "Body", "BottonsPanel"})
                EXPECT_TRUE(rectOf(engine::require(card.findChild(part))).inside(shown)) << part;
            const testing_support::ScreenRect one = rectOf(row.child(0)), two = rectOf(row.child(1));
            for (const testing_support::ScreenRect* b : {&one, &two}) {
                EXPECT_TRUE(b->inside(rectOf(row)));
                EXPECT_GE(b->max.x - b->min.x, 48.0f * dp);
                EXPECT_GE(b->max.y - b->min.y, 48.0f * dp - 0.5f);
            }
            EXPECT_FALSE(one.overlaps(two));
        }
    }
}

}  // namespace
}  // namespace content
