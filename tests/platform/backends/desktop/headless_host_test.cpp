// The one wiring of a headless engine: the phone's parts are attached in their order (the
// simulated Android, then input, then tracking), each only when given, on the seams given; an
// engine without a phone has none of them.
#include "platform/backends/desktop/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android.h"
#include "platform/backends/test/test_host.h"
#include "platform/tracking/simulated_tracking_source.h"

namespace engine {
namespace {

struct Seams {
    MemoryLogSink log;
    RecordingAppHost app;
    SeededRandom random{3u};
    ScriptedInputSource input;
    InputModule inputModule{input};
    SimulatedTrackingSource tracking;
    TrackingModule trackingModule{tracking};

    HeadlessHost host() {
        HeadlessHost h;
        h.services.log = &log;
        h.services.app = &app;
        h.services.random = &random;
        h.initialDelta = 0.25f;
        return h;
    }
};

std::vector<std::string> keptNames(Engine& e) {
    std::vector<std::string> names;
    for (SceneObject* o : e.scenes().keptScene().rootObjects()) names.push_back(o->name());
    return names;
}

TEST(HeadlessHost, AnEngineWithoutAPhoneStandsOnTheGivenSeamsAlone) {
    Seams s;
    const HeadlessEngine made = makeHeadlessEngine(s.host());
    ASSERT_TRUE(made.engine);
    EXPECT_EQ(made.java, nullptr);
    EXPECT_EQ(AndroidServices::of(*made), nullptr);
    EXPECT_EQ(InputModule::of(*made), nullptr);
    EXPECT_EQ(TrackingModule::of(*made), nullptr);
    EXPECT_FLOAT_EQ(made->time().delta, 0.25f);
    made->log().write("on the given log");
    EXPECT_TRUE(s.log.contains("on the given log"));
    made->quit();
    EXPECT_EQ(s.app.quitCalls(), 1);
}

TEST(HeadlessHost, ThePhoneIsWiredAndroidThenInputThenTracking) {
    const struct {
        const char* what;
        bool input, tracking;
    } cases[] = {{"the whole phone", true, true}, {"no tracking", true, false}, {"no input", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seams s;
        HeadlessHost host = s.host();
        host.phone = HeadlessPhone{cameraGranted(), {"com.example.other"}, c.input ? &s.inputModule : nullptr,
                                   c.tracking ? &s.trackingModule : nullptr};
        const HeadlessEngine made = makeHeadlessEngine(std::move(host));
        ASSERT_NE(AndroidServices::of(*made), nullptr);
        EXPECT_TRUE(AndroidServices::of(*made)->permissions().granted(cameraPermissionName));
        ASSERT_NE(made.java, nullptr);
        EXPECT_EQ(InputModule::of(*made), c.input ? &s.inputModule : nullptr);
        EXPECT_EQ(TrackingModule::of(*made), c.tracking ? &s.trackingModule : nullptr);
        // Modules take their share of a frame in this order: the input snapshot is taken before
        // the tracking module polls its source.
        std::vector<const EngineModule*> modules;
        if (c.input) modules.push_back(&s.inputModule);
        if (c.tracking) modules.push_back(&s.trackingModule);
        EXPECT_EQ(std::vector<const EngineModule*>(made->modules().begin(), made->modules().end()), modules);
        // The kept objects stand in the order they were wired: Android's before tracking's.
        const std::vector<std::string> kept = keptNames(*made);
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(kept.front(), "TrackingModule");
        EXPECT_EQ(kept.back() == "TrackingModule", c.tracking);
    }
}

}  // namespace
}  // namespace engine
