/*
 * Feeds finger and mouse events to a TouchTracker and checks what each frame's InputSnapshot then
 * shows: touch phases, the primary pointer and tap counts. Events go in between frames, and
 * `Frames::next` stands for one frame: it moves the clock on and has the tracker fill an emptied
 * snapshot. The phase table and the pointer tables keep one tracker for all their rows, so a row
 * starts from the state the rows above it left and their order matters. The tap-count table starts
 * a new tracker for each case.
 */
#include "platform/engine/touch_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the phase table compares of a touch; the tap count is left out because it has tests of its
// own. The defaulted == compares floats exactly, which works here because all positions are small
// whole numbers.
struct Seen {
    int id;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets a failed comparison print readable touches; the phase comes out as its number in the enum.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{finger " << s.id << " phase " << static_cast<int>(s.phase) << " at " << s.position.x << ","
              << s.position.y << " moved " << s.delta.x << "," << s.delta.y << "}";
}

// Fills one frame 0.1 s after the previous one.
class Frames {
public:
    TouchTracker tracker;
    InputSnapshot snapshot;
    double time = 0.0;

    // The clock moves before the fill, so the tracker sees the new frame's time. The result refers
    // to the one `snapshot` member: the next call overwrites it, so read it before then.
    const InputSnapshot& next(double seconds = 0.1) {
        time += seconds;
        snapshot.clear();
        tracker.fill(snapshot, time);
        return snapshot;
    }
    // Keeps the snapshot's order, so expected lists must name the touches in that order too.
    std::vector<Seen> seen() const {
        std::vector<Seen> out;
        for (int i = 0; i < snapshot.touchCount(); ++i) {
            const Touch& t = snapshot.touch(i);
            out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
        }
        return out;
    }
};

using P = TouchPhase;

TEST(TouchTracker, PhasesFollowTheFingersFrameByFrame) {
    Frames f;
    struct Step {
        const char* what;
        std::function<void(TouchTracker&)> events;
        std::vector<Seen> expected;
    } steps[] = {
        {"nothing down", [](TouchTracker&) {}, {}},
        {"finger 3 down", [](TouchTracker& t) { t.fingerDown(3, {10, 20}); }, {{3, P::began, {10, 20}, {0, 0}}}},
        {"it stays", [](TouchTracker&) {}, {{3, P::stationary, {10, 20}, {0, 0}}}},
        {"it moves, finger 7 down",
         [](TouchTracker& t) {
             // Two moves in one frame merge into one: the delta runs from the place shown last
             // frame, (16,24) - (10,20) = (6,4), not from the move before.
             t.fingerMove(3, {15, 20});
             t.fingerMove(3, {16, 24});
             t.fingerDown(7, {100, 100});
         },
         {{3, P::moved, {16, 24}, {6, 4}}, {7, P::began, {100, 100}, {0, 0}}}},
        {"finger 3 up where it moved to",
         [](TouchTracker& t) {
             // The last move still counts in the frame that ends the touch: 18 - 16 = 2 in x,
             // reported with the phase ended.
             t.fingerMove(3, {18, 24});
             t.fingerUp(3);
         },
         {{3, P::ended, {18, 24}, {2, 0}}, {7, P::stationary, {100, 100}, {0, 0}}}},
        {"finger 7 cancelled", [](TouchTracker& t) { t.fingerCancel(7); }, {{7, P::cancelled, {100, 100}, {0, 0}}}},
        {"both gone; events for fingers not down change nothing",
         [](TouchTracker& t) {
             // Both fingers had their last frame in the rows above, so these ids are unknown to
             // the tracker by now and must not bring a touch back.
             t.fingerMove(3, {1, 1});
             t.fingerUp(7);
         },
         {}},
        {"down and up between two frames: began", [](TouchTracker& t) {
             // A frame shows one phase per touch, so this short touch is spread over two frames:
             // began here, ended in the next row, which has no events.
             t.fingerDown(1, {5, 5});
             t.fingerUp(1);
         },
         {{1, P::began, {5, 5}, {0, 0}}}},
        {"then ended", [](TouchTracker&) {}, {{1, P::ended, {5, 5}, {0, 0}}}},
        {"down, and down again after an up: the first touch ends first",
         [](TouchTracker& t) { t.fingerDown(2, {1, 1}); }, {{2, P::began, {1, 1}, {0, 0}}}},
        {"up and down again", [](TouchTracker& t) {
             // The id is reused within one frame. The old touch's end is shown first, at (1,1),
             // and the new one waits for the next row, so neither is lost.
             t.fingerUp(2);
             t.fingerDown(2, {40, 40});
         },
         {{2, P::ended, {1, 1}, {0, 0}}}},
        {"the new touch begins", [](TouchTracker&) {}, {{2, P::began, {40, 40}, {0, 0}}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.events(f.tracker);
        f.next();
        EXPECT_EQ(f.seen(), step.expected);
    }
}

// One frame of the primary pointer: the events before it and what the snapshot shows.
struct PointerStep {
    // `pressed` and `released` are true for a single frame, while `held` lasts from the press
    // until the frame of the release or cancel. `position` stays where the pointer was last seen,
    // even with nothing down.
    const char* what;
    std::function<void(TouchTracker&)> events;
    bool pressed;
    bool released;
    bool held;
    Vec2 position;
};

// Runs all steps on one tracker, one frame each, with the step's events before the frame.
void expectPointerSteps(const std::vector<PointerStep>& steps) {
    Frames f;
    for (const PointerStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.events(f.tracker);
        const InputSnapshot& s = f.next();
        EXPECT_EQ(s.pointerPressed, step.pressed);
        EXPECT_EQ(s.pointerReleased, step.released);
        EXPECT_EQ(s.pointerHeld, step.held);
        EXPECT_EQ(s.pointerPosition, step.position);
    }
}

TEST(TouchTracker, ThePointerFollowsTheFirstFingerOnly) {
    expectPointerSteps({
        {"first finger down", [](TouchTracker& t) { t.fingerDown(1, {10, 10}); }, true, false, true, {10, 10}},
        {"it moves, a second comes down",
         [](TouchTracker& t) {
             // The press was reported a frame earlier, so only `held` stays true; the second
             // finger changes neither the flags nor the position.
             t.fingerMove(1, {12, 14});
             t.fingerDown(2, {300, 300});
         },
         false, false, true, {12, 14}},
        {"first finger up", [](TouchTracker& t) { t.fingerUp(1); }, false, true, false, {12, 14}},
        // The second came down while the first was held: it never drives the pointer.
        {"second moves", [](TouchTracker& t) { t.fingerMove(2, {310, 300}); }, false, false, false, {12, 14}},
        {"second up", [](TouchTracker& t) { t.fingerUp(2); }, false, false, false, {12, 14}},
        {"with no finger down the next drives it", [](TouchTracker& t) { t.fingerDown(5, {50, 60}); }, true, false,
         true, {50, 60}},
        {"a cancel ends the hold without a release", [](TouchTracker& t) { t.fingerCancel(5); }, false, false, false,
         {50, 60}},
    });
}

TEST(TouchTracker, AMouseClickBetweenTwoFramesShowsAsPressThenRelease) {
    expectPointerSteps({
        {"down and up",
         [](TouchTracker& t) {
             // The flags are split over two frames, but the position is not: the press frame
             // already shows (9,8), where the button came up.
             t.mouseDown({7, 8});
             t.mouseUp({9, 8});
         },
         true, false, true, {9, 8}},
        {"the release follows", [](TouchTracker&) {}, false, true, false, {9, 8}},
        {"a move", [](TouchTracker& t) { t.mouseMove({20, 30}); }, false, false, false, {20, 30}},
        {"a release without a press is no release", [](TouchTracker& t) { t.mouseUp({20, 30}); }, false, false,
         false, {20, 30}},
        {"a finger drives it over the mouse", [](TouchTracker& t) { t.fingerDown(0, {1, 2}); }, true, false, true,
         {1, 2}},
    });
}

// The tap count of a second touch, given how the first one went.
TEST(TouchTracker, TapCountsATouchNearAndSoonAfterTheLastOne) {
    // Each case is a first touch from (100,100), then a second one. The rows fix both limits: a
    // pause of 0.5 s and a distance of 50 still make a double tap, 0.6 s or 51 do not. A first
    // touch that moved 49 is still a tap, one that moved 50 is a drag.
    struct Case {
        const char* what;
        Vec2 firstMovesTo;       // where the first touch goes before it lifts (from 100, 100)
        double pause;            // seconds from the first touch's end to the second's begin
        Vec2 second;             // where the second comes down
        bool cancelFirst;
        int expected;
    } cases[] = {
        {"double tap", {100, 100}, 0.2, {110, 100}, false, 2},
        {"at the limits", {100, 100}, 0.5, {150, 100}, false, 2},
        {"too late", {100, 100}, 0.6, {100, 100}, false, 1},
        {"too far", {100, 100}, 0.2, {151, 100}, false, 1},
        {"the first one was a drag", {150, 100}, 0.2, {150, 100}, false, 1},
        {"the first one moved a little", {149, 100}, 0.2, {149, 100}, false, 2},
        {"the first one was cancelled", {100, 100}, 0.2, {100, 100}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames f;
        f.tracker.fingerDown(0, {100, 100});
        EXPECT_EQ(f.next().touch(0).tapCount, 1);
        f.tracker.fingerMove(0, c.firstMovesTo);
        c.cancelFirst ? f.tracker.fingerCancel(0) : f.tracker.fingerUp(0);
        // This frame shows the end of the first touch, and `pause` runs from its time to the frame
        // below.
        f.next();
        // Another finger id on purpose: taps are counted by place and time, not by finger.
        f.tracker.fingerDown(4, c.second);
        const InputSnapshot& s = f.next(c.pause);
        EXPECT_EQ(s.touch(0).tapCount, c.expected);
        // The count stays with the touch while it lasts.
        EXPECT_EQ(f.next().touch(0).tapCount, c.expected);
    }
}

TEST(TouchTracker, ATripleTapCountsToThree) {
    Frames f;
    // Each new touch begins one 0.1 s frame after the last one ended and in the same place, so the
    // count goes on past two.
    for (int tap = 1; tap <= 3; ++tap) {
        f.tracker.fingerDown(0, {200, 200});
        EXPECT_EQ(f.next().touch(0).tapCount, tap);
        f.tracker.fingerUp(0);
        f.next();
    }
}

TEST(TouchTracker, ListsAtMostTheSnapshotsRoom) {
    Frames f;
    // The `<=` puts down one finger more than fits. The first ones keep their places, so the last
    // touch listed has the id maxTouches - 1 and the extra finger is not shown.
    for (int id = 0; id <= InputSnapshot::maxTouches; ++id) f.tracker.fingerDown(id, {float(id), 0});
    const InputSnapshot& s = f.next();
    ASSERT_EQ(s.touchCount(), InputSnapshot::maxTouches);
    EXPECT_EQ(s.touch(InputSnapshot::maxTouches - 1).fingerId, InputSnapshot::maxTouches - 1);
    const std::string count = std::to_string(InputSnapshot::maxTouches);
    // An index out of range ends the process with this message. EXPECT_DEATH runs the read in a
    // child process, so the test itself goes on.
    EXPECT_DEATH((void)s.touch(InputSnapshot::maxTouches), "touch " + count + " read, of " + count + " in this frame");
    EXPECT_DEATH((void)s.touch(-1), "touch -1 read, of " + count + " in this frame");
}

}  // namespace
