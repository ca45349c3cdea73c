#include "platform/engine/assertion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing::MatchesRegex;
using testing_support::TestEngine;

namespace {

// Test programs abort at a broken rule, with one line that names the rule and its place.
TEST(Assertion, ATestProgramAbortsAtABrokenRuleWithOneLine) {
    EXPECT_EQ(assertMode(), AssertMode::abort);
    const int sum = 2 + 2;
    EXPECT_DEATH(ARC_ASSERT(sum == 5, "sums are off by " + std::to_string(sum - 5)),
                 "Assertion failed: sums are off by -1 \\(sum == 5 is false at assertion_test\\.cpp:[0-9]+\\)");
    ARC_ASSERT(sum == 4, "a rule that holds does nothing");
}

// The app's mode, set for as long as a test lives.
class FailStepMode : public testing::Test {
protected:
    void SetUp() override { before_ = setAssertMode(AssertMode::failStep); }
    void TearDown() override { setAssertMode(before_); }

private:
    AssertMode before_ = AssertMode::abort;
};

TEST_F(FailStepMode, TheConditionRunsOnceAndTheMessageOnlyWhenTheRuleBreaks) {
    int conditions = 0;
    int messages = 0;
    auto check = [&](bool holds) {
        ARC_ASSERT((++conditions, holds), (++messages, std::string("it broke")));
    };
    check(true);
    EXPECT_EQ(conditions, 1);
    EXPECT_EQ(messages, 0);
    EXPECT_THROW(check(false), AssertionFailure);
    EXPECT_EQ(conditions, 2);
    EXPECT_EQ(messages, 1);
}

// Breaks its rule in the steps it is told to, and counts the steps that got past the rule.
class Breaker : public Component {
public:
    bool breakFrame = false;
    bool breakRoutine = false;
    int frames = 0;
    int routineSteps = 0;
    RoutineHandle routine;

    Routine Steps() {
        for (;;) {
            co_await nextFrame();
            ARC_ASSERT(!breakRoutine, "the routine step was told to break");
            ++routineSteps;
        }
    }

protected:
    void everyFrame() override {
        ARC_ASSERT(!breakFrame, "the frame step was told to break");
        ++frames;
    }
};

// In the app a broken rule fails its step as any throwing step fails: one log line, the hook
// skipped for this frame or the routine ended, and everything else goes on.
TEST_F(FailStepMode, ABrokenRuleFailsItsStepWithOneLineAndTheFrameGoesOn) {
    struct Case {
        bool inFrameHook;
        std::string line;  // a regular expression
        int framesAfter;   // of the breaker, over the three frames
        int stepsAfter;    // of its routine
    };
    const std::string place = " is false at assertion_test\\.cpp:[0-9]+\\)";
    const std::vector<Case> cases = {
        {true,
         "Error in everyFrame of \\(anonymous namespace\\)::Breaker on 'breaker': the frame step was told to "
         "break \\(!breakFrame" + place,
         2, 3},
        {false,
         "Error in a timed routine of \\(anonymous namespace\\)::Breaker on 'breaker': the routine step was told "
         "to break \\(!breakRoutine" + place,
         3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestEngine t;
        Breaker& breaker = t->createObject("breaker").addComponent<Breaker>();
        Breaker& bystander = t->createObject("bystander").addComponent<Breaker>();
        breaker.routine = breaker.startRoutine(breaker.Steps());
        bystander.routine = bystander.startRoutine(bystander.Steps());
        t.step();  // the first frame: the steps that follow count
        breaker.frames = breaker.routineSteps = 0;

        (c.inFrameHook ? breaker.breakFrame : breaker.breakRoutine) = true;
        t.step();
        breaker.breakFrame = breaker.breakRoutine = false;
        t.step(2);

        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_THAT(t.log.lines()[0], MatchesRegex(c.line));
        EXPECT_EQ(breaker.frames, c.framesAfter);
        EXPECT_EQ(breaker.routineSteps, c.stepsAfter);
        EXPECT_EQ(breaker.routine.finished(), !c.inFrameHook);
        EXPECT_EQ(bystander.frames, 4);
        EXPECT_EQ(bystander.routineSteps, 4);
    }
}

}  // namespace
