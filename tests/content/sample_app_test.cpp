// The tests' sample app in its two steps: made, it has nothing of the phone attached, so its
// frames run on the engine alone; attachPhone() wires the simulated Android, the input module
// and the tracking module, in the one order every run has; start() attaches the phone only when
// the test has not, so a module a test attaches in between comes after the phone's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/android.h"
#include "platform/engine/ui_pointer.h"
#include "support/sample_app.h"

namespace content {
namespace {

std::vector<const engine::EngineModule*> modulesOf(const engine::Engine& e) {
    return {e.modules().begin(), e.modules().end()};
}

TEST(SampleApp, IsMadeWithNothingAttachedAndThenAttachesThePhoneInTheOneOrder) {
    testing_support::SampleApp app;
    EXPECT_EQ(engine::AndroidServices::of(*app.t), nullptr);
    EXPECT_EQ(engine::InputModule::of(*app.t), nullptr);
    EXPECT_EQ(engine::TrackingModule::of(*app.t), nullptr);
    EXPECT_TRUE(app.t->modules().empty());
    EXPECT_FALSE(app.phoneAttached());
    app.t.step(2);
    EXPECT_TRUE(app.t->scenes().keptScene().rootObjects().empty());

    app.attachPhone({"com.example.other"});
    EXPECT_TRUE(app.phoneAttached());
    ASSERT_NE(engine::AndroidServices::of(*app.t), nullptr);
    EXPECT_EQ(engine::InputModule::of(*app.t), &app.inputModule);
    EXPECT_EQ(engine::TrackingModule::of(*app.t), &app.trackingModule);
    EXPECT_EQ(modulesOf(*app.t), (std::vector<const engine::EngineModule*>{&app.inputModule, &app.trackingModule}));
}

TEST(SampleApp, StartsOnThePhoneTheTestAttachedWithItsOwnModuleAfterThePhones) {
    testing_support::SampleApp app;
    app.attachPhone();
    engine::UiPointerModule pointer;
    engine::UiPointerModule::attach(*app.t, pointer);
    ASSERT_TRUE(app.start("EN"));
    EXPECT_EQ(modulesOf(*app.t),
              (std::vector<const engine::EngineModule*>{&app.inputModule, &app.trackingModule, &pointer}));
}

}  // namespace
}  // namespace content
