// The time scale: frame time runs at the host's pace times the scale, while the host's own
// delta stays readable for what must keep real time.
#include <gtest/gtest.h>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

struct Waiter : Component {};

Routine waitThenMark(float seconds, bool& done) {
    co_await waitSeconds(seconds);
    done = true;
}

TEST(TimeScale, ScalesTheClockDeltaAndTimedWaitsButNotTheHostsDelta) {
    TestEngine t({.persistentSettings = false, .configDir = {}, .delta = 0.1f});
    auto& c = t->createObject("w").addComponent<Waiter>();
    bool done = false;
    t->setTimeScale(0.5f);
    c.startRoutine(waitThenMark(0.5f, done));
    t.step(9);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(t->time().delta, 0.05f);
    EXPECT_FLOAT_EQ(t->unscaledDelta(), 0.1f);
    EXPECT_NEAR(t->time().time, 0.45, 1e-6);
    t.step(2);
    EXPECT_TRUE(done);

    t->setTimeScale(-3.0f);  // read as stopped
    EXPECT_FLOAT_EQ(t->timeScale(), 0.0f);
    const double stoppedAt = t->time().time;
    t.step(5);
    EXPECT_DOUBLE_EQ(t->time().time, stoppedAt);
    EXPECT_FLOAT_EQ(t->unscaledDelta(), 0.1f);
}

}  // namespace
