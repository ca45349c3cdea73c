// An open scene held by a pause, frame by frame: the narration stands still while the scene is
// held, the end of the narration waits for the resumed clip, and the 3 s tail counts only
// unheld time; so a scene closes 3 s of unheld time after its whole narration, however the
// pauses fall. Each case is run on both roads that hold a scene: the view centre leaving it,
// and its target lost and found again.
#include "ar_fixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace ar_testing {
namespace {

enum class Road { viewCentre, target };

// A stretch of time in which the scene is held, in seconds after the tap.
struct Hold {
    float from, seconds;
};

struct HoldCase {
    const char* name;
    std::vector<Hold> holds;
    float closesAt;  // seconds after the tap
};

// A 4 s narration: unheld it runs from 0.5 s to 4.5 s and the scene closes at 7.5 s.
constexpr float clipSeconds = 4.0f;

const HoldCase holdCases[] = {
    {"Never", {}, 7.5f},
    {"BeforeTheNarrationOnly", {{0.1f, 0.3f}}, 7.5f},        // the 0.5 s delay is not held
    {"AcrossTheNarrationsStart", {{0.25f, 1.0f}}, 8.25f},    // held from the narration's start
    {"InTheNarration", {{1.0f, 2.0f}}, 9.5f},                // 3.5 s of narration still to come
    {"AcrossTheNarrationsEnd", {{4.0f, 2.0f}}, 9.5f},        // 0.5 s of narration still to come
    {"InTheTail", {{5.5f, 2.0f}}, 9.5f},
    {"InTheTailsLastSecond", {{7.0f, 1.0f}}, 8.5f},
    {"InTheNarrationAndInTheTail", {{1.0f, 1.0f}, {6.0f, 1.0f}}, 9.5f},
};

void PrintTo(Road road, std::ostream* os) { *os << (road == Road::viewCentre ? "view centre" : "target"); }
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SceneHold : public ArWorld, public ::testing::WithParamInterface<std::tuple<Road, HoldCase>> {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        if (road() == Road::viewCentre) addCursor();
        scene = &addScene(addTarget("target-1"), "scene", {0, 0, 0}, clipSeconds);
        t.step();
        found("target-1");
        aimAt(scene->object());
    }
    [[nodiscard]] Road road() const { return std::get<0>(GetParam()); }

    // Holds or frees the scene for the next frame, the way the road does it.
    void setHeld(bool held) {
        if (held == held_) return;
        held_ = held;
        if (road() == Road::viewCentre) {
            if (held) aimAway();
            else aimAt(scene->object());
        } else {
            tracking.setStatus("target-1", held ? TrackingStatus::noPose : TrackingStatus::tracked);
        }
    }

    ar::AnnotatedScene* scene = nullptr;

private:
    bool held_ = false;
};

TEST_P(SceneHold, ClosesThreeUnheldSecondsAfterTheWholeNarration) {
    const HoldCase& c = std::get<1>(GetParam());
    tap(scene->object());
    ASSERT_TRUE(scene->isOpened);
    const AudioSource& audio = *scene->audioSource;
    float heard = 0.0f;  // the furthest point of the narration played
    int frames = 0;      // after the tap's frame
    while (scene->isOpened && frames < 20 * 60) {
        const float now = static_cast<float>(frames + 1) * frame;
        setHeld(std::any_of(c.holds.begin(), c.holds.end(),
                            [now](const Hold& h) { return now >= h.from && now < h.from + h.seconds; }));
        t.step();
        ++frames;
        heard = std::max(heard, audio.time());
    }
    // A few frames of slack: the clip's end is seen in the frame after it, and sums of 1/60 s
    // fall a frame short of a whole second now and then.
    EXPECT_NEAR(static_cast<float>(frames) * frame, c.closesAt, 3 * frame);
    EXPECT_GT(heard, clipSeconds - 2 * frame) << "the close must not cut the narration";
}

std::string holdCaseName(const ::testing::TestParamInfo<SceneHold::ParamType>& info) {
    const Road road = std::get<0>(info.param);
    return std::string(road == Road::viewCentre ? "ViewCentre_" : "Target_") + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Holds, SceneHold,
                         ::testing::Combine(::testing::Values(Road::viewCentre, Road::target),
                                            ::testing::ValuesIn(holdCases)),
                         holdCaseName);

}  // namespace
}  // namespace ar_testing
