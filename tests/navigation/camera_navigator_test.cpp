// CameraNavigator driven by scripted touches and wheel turns, frame by frame at 1/60 s, on a
// 320 dpi screen: orbit, the bottom strip, the double-tap reset and pan, pinch with and without
// a trigger contact, the zoom latch, the wheel, and the pan speed from the screen density.
#include "navigation/camera_navigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui_layer.h"
#include "support/test_engine.h"

namespace navigation {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// The tolerance absorbs the rounding that builds up over the frames of a gesture; `what` names the
// expectation in a failure.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void expectSameRotation(Quat actual, Quat expected) {
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped. The dot is the cosine of half the angle between them, so 1e-5 admits a difference
    // of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// A camera at the origin looking along +z with the navigator on it, and a pivot 5 units ahead.
// Its start pose for the reset is the origin, unturned.
struct NavigatorWorld {
    static constexpr float dpi = 320.0f;
    static constexpr int gestureFrames = 10;

    explicit NavigatorWorld(float screenDpi = dpi) {
        // Has to be set before the first step below, since the navigator derives its pan speed
        // from the density then.
        t->facts().screenDpi = screenDpi;
        engine::InputModule::attach(*t, inputModule);
        pivot = &t->createObject("Pivot");
        pivot->transform().setLocalPosition({0, 0, 5});
        camera = &t->createObject("NavigatorCamera");
        nav = &camera->addComponent<CameraNavigator>();
        nav->naviagtionEnabled = true;
        nav->currentObj = pivot;
        t.step();  // before the first frame: the speed
    }

    [[nodiscard]] engine::Transform& cam() const { return camera->transform(); }

    // One finger down at `from`, moved to `to` over gestureFrames frames, then lifted.
    void drag(Vec2 from, Vec2 to) {
        // The finger rests for one frame at `from`, so the first move is measured from there.
        input.touchDown(0, from);
        t.step();
        for (int k = 1; k <= gestureFrames; ++k) {
            // Each position is computed from the start, so rounding does not add up: a drag of 40
            // pixels advances 4 pixels a frame. The cast matters, as whole-number division would
            // give 0 until the last frame.
            input.touchMove(0, from + (to - from) * (static_cast<float>(k) / gestureFrames));
            t.step();
        }
        input.touchUp(0);
        t.step();
    }
    // A tap, then a second tap that drags from `at` to `to` before it lifts.
    void doubleTap(Vec2 at, Vec2 to) {
        // The second touch comes down two frames, 1/30 s, after the first one, at the same place.
        input.touchDown(0, at);
        t.step();
        input.touchUp(0);
        t.step();
        drag(at, to);
    }
    // Two fingers down together, moved from a1 and b1 to a2 and b2; they stay down.
    void pinchHeld(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2) {
        // Both contacts are set before the step, so no frame sees one finger alone and takes it
        // for an orbit. Finger 0 is the one that decides about the bottom strip.
        input.touchDown(0, a1);
        input.touchDown(1, b1);
        t.step();
        for (int k = 1; k <= gestureFrames; ++k) {
            const float f = static_cast<float>(k) / gestureFrames;
            input.touchMove(0, a1 + (a2 - a1) * f);
            input.touchMove(1, b1 + (b2 - b1) * f);
            t.step();
        }
    }
    // Both fingers lift; the frame after that has no finger.
    void liftAll() {
        input.touchUp(0);
        input.touchUp(1);
        // The second frame is the one without any finger, which the zoom latch needs in order to
        // open.
        t.step(2);
    }
    // A trigger volume around the camera and a small collider on it; a fixed step has run.
    void enterTriggerVolume() {
        engine::SceneObject& volume = t->createObject("NearZone");
        auto& box = engine::addBoxCollider(volume);
        box.isTrigger = true;
        // The box is centred on the origin and reaches 10 units each way, so the camera stays
        // inside during a pinch of under 2 units.
        box.setSize(Vec3(20.0f));
        // The camera needs a collider of its own for the overlap with the volume to be reported.
        engine::addBoxCollider(*camera).setSize(Vec3(0.1f));
        t.step(2);
    }

    // Members are built in this order before the constructor body runs, so the input source exists
    // when the input module is given it.
    testing_support::TestEngine t{[] {
        testing_support::TestEngineOptions o;
        o.delta = 1.0f / 60.0f;
        return o;
    }()};
    engine::ScriptedInputSource input;
    engine::InputModule inputModule{input};
    // The objects belong to the engine; these pointers only refer to them and are filled by the
    // constructor.
    engine::SceneObject* pivot = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraNavigator* nav = nullptr;
};

TEST(CameraNavigator, AFortyPixelDragOrbitsTenDegreesAboutThePivot) {
    struct Case {
        const char* what;
        Vec2 from, to;
        Vec3 axis;  // in world units; the camera's right axis is world x here
        float degrees;
    };
    const Case cases[] = {
        {"right: around the pivot's up axis", {500, 800}, {540, 800}, {0, 1, 0}, 10.0f},
        {"left", {500, 800}, {460, 800}, {0, 1, 0}, -10.0f},
        {"up: around the camera's right axis, negated", {500, 800}, {500, 840}, {1, 0, 0}, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigatorWorld w;
        w.drag(c.from, c.to);
        // The drags of 40 pixels turn by 10 degrees, a quarter of a degree per pixel.
        const Quat turn = glm::angleAxis(glm::radians(c.degrees), c.axis);
        const Vec3 centre = w.pivot->transform().position();
        // The camera starts 5 units behind the pivot, and that offset is turned with it. For the
        // drag to the right it ends near (-0.87, 0, 0.08).
        expectNear(w.cam().position(), centre + turn * (Vec3(0.0f) - centre), "position swung round the pivot");
        expectSameRotation(w.cam().rotation(), turn);
        expectNear(w.cam().forward(), glm::normalize(centre - w.cam().position()), "still facing the pivot");
    }
}

TEST(CameraNavigator, GesturesWhoseFirstFingerIsInTheBottomStripAreIgnored) {
    NavigatorWorld w;
    w.drag({500, 100}, {560, 150});
    // 40 frames put two thirds of a second between one gesture and the next.
    w.t.step(40);
    w.doubleTap({700, 120}, {800, 120});
    w.t.step(40);
    // The second finger is far above the strip, which shows that the first finger alone decides.
    w.pinchHeld({400, 150}, {600, 900}, {300, 150}, {700, 900});
    EXPECT_TRUE(w.nav->zoomTouchEnded) << "a frame with the first finger in the strip counts as no finger";
    w.liftAll();
    expectNear(w.cam().position(), Vec3(0.0f), "unmoved");
    expectSameRotation(w.cam().rotation(), Quat(1, 0, 0, 0));
}

TEST(CameraNavigator, DoubleTapResetsUnderTenPixelsAndPansFromTen) {
    struct Case {
        float secondTapTravel;
        bool reset;
    };
    // 9 and 10 lie on either side of the limit: exactly 10 pixels already pans.
    const Case cases[] = {{0.0f, true}, {9.0f, true}, {10.0f, false}, {30.0f, false}};
    // This pose differs from the start pose in position and rotation, so a reset cannot be
    // confused with a camera that never moved.
    const Vec3 away{1, 2, 3};
    const Quat turned = glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondTapTravel);
        NavigatorWorld w;
        w.nav->camStartPos = {0, 0.5f, -1};
        w.cam().setLocalPosition(away);
        w.cam().setLocalRotation(turned);
        w.doubleTap({500, 800}, {500 + c.secondTapTravel, 800});
        if (c.reset) {
            expectNear(w.cam().localPosition(), w.nav->camStartPos, "back at the start pose");
            expectSameRotation(w.cam().localRotation(), Quat(1, 0, 0, 0));
        } else {
            // The pan follows the camera's own right axis, hence the rotation by `turned`, and
            // goes against the finger. It covers the whole travel, including the first ten pixels:
            // 30 pixels at 3/320 move 0.28 units.
            const Vec3 pan = turned * Vec3(-c.secondTapTravel * w.nav->speed, 0, 0);
            expectNear(w.cam().localPosition(), away + pan, "panned, not reset");
            expectSameRotation(w.cam().localRotation(), turned);
        }
    }
}

TEST(CameraNavigator, PanSpeedIsThreeOverTheScreenDensity) {
    NavigatorWorld w;
    EXPECT_FLOAT_EQ(w.nav->speed, 3.0f / 320.0f);
    w.doubleTap({400, 800}, {500, 800});
    expectNear(w.cam().position(), {-300.0f / 320.0f, 0, 0}, "a 100-pixel pan moves 300/320 units against the finger");

    // A density of zero cannot be divided by, so the fallback density takes its place.
    NavigatorWorld unknown(0.0f);
    EXPECT_FLOAT_EQ(unknown.nav->speed, 3.0f / engine::fallbackScreenDpi) << "no density reported";
}

TEST(CameraNavigator, PinchMovesAlongTheViewExceptForwardsWhileCollided) {
    struct Case {
        const char* what;
        bool collided;
        bool spread;
        float expectedZ;  // 200 pixels of change in the finger distance
    };
    // The pinch uses the same factor as the pan: 200 pixels at 3/320 are 1.875 units.
    const float moved = 200.0f * 3.0f / 320.0f;
    const Case cases[] = {
        {"spreading moves forwards", false, true, moved},
        {"closing moves backwards", false, false, -moved},
        {"spreading is refused while collided", true, true, 0.0f},
        {"closing still moves backwards while collided", true, false, -moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigatorWorld w;
        if (c.collided) w.enterTriggerVolume();
        // Stops the case if the flag is not as required, since the expected movement depends on
        // it.
        ASSERT_EQ(w.nav->isCollided, c.collided);
        // Each finger travels 100 pixels, so the distance changes by 200: from 200 to 400 when
        // spreading, from 400 to 200 when closing.
        const Vec2 a1 = c.spread ? Vec2(400, 800) : Vec2(300, 800);
        const Vec2 b1 = c.spread ? Vec2(600, 800) : Vec2(700, 800);
        const Vec2 a2 = c.spread ? Vec2(300, 800) : Vec2(400, 800);
        const Vec2 b2 = c.spread ? Vec2(700, 800) : Vec2(600, 800);
        w.pinchHeld(a1, b1, a2, b2);
        EXPECT_FALSE(w.nav->zoomTouchEnded);
        w.liftAll();
        expectNear(w.cam().position(), {0, 0, c.expectedZ}, "along the forward axis");
        EXPECT_TRUE(w.nav->zoomTouchEnded);
    }
}

TEST(CameraNavigator, TheWheelMovesFixedStepsAndIsNotStoppedByACollision) {
    struct Case {
        float wheel;
        bool collided;
        float expectedZ;
    };
    // Only the direction of the turn counts: 1 and 25 both give 0.2, and -0.01 gives a full step
    // back. The collided case goes forwards, the direction a pinch is refused.
    const Case cases[] = {{1.0f, false, 0.2f}, {25.0f, false, 0.2f}, {-0.01f, false, -0.2f}, {3.0f, true, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        NavigatorWorld w;
        if (c.collided) w.enterTriggerVolume();
        w.input.scroll(c.wheel);
        w.t.step();
        expectNear(w.cam().position(), {0, 0, c.expectedZ}, "one step per frame the wheel turned");
    }
}

TEST(CameraNavigator, AFingerLeftDownAfterAPinchDoesNotOrbitUntilAllWereLifted) {
    NavigatorWorld w;
    // The distance grows by 2 pixels, about 0.02 units of movement, which is enough to close the
    // latch.
    w.pinchHeld({400, 800}, {600, 800}, {399, 800}, {601, 800});  // a tiny spread
    ASSERT_FALSE(w.nav->zoomTouchEnded);
    // The pinch has moved the camera a little, so this position and not the origin is the one to
    // compare with.
    const Vec3 afterPinch = w.cam().position();
    w.input.touchUp(1);
    w.t.step();
    for (int k = 1; k <= 10; ++k) {
        // Finger 0 goes on to x = 440, a travel that would orbit by about ten degrees if the latch
        // were open.
        w.input.touchMove(0, {400.0f + 4.0f * k, 800});
        w.t.step();
    }
    expectNear(w.cam().position(), afterPinch, "the latch holds the orbit");
    expectSameRotation(w.cam().rotation(), Quat(1, 0, 0, 0));

    w.input.touchUp(0);
    w.t.step();
    w.t.step();  // a frame without a finger opens the latch
    EXPECT_TRUE(w.nav->zoomTouchEnded);
    w.drag({500, 800}, {540, 800});
    // The pinch moved the camera along its line to the pivot, so the usual 10 degrees still hold
    // for the rotation, though its distance has changed.
    expectSameRotation(w.cam().rotation(), glm::angleAxis(glm::radians(10.0f), Vec3(0, 1, 0)));
}

TEST(CameraNavigator, WhileDisabledNothingIsReadAndNothingMoves) {
    NavigatorWorld w;
    w.nav->naviagtionEnabled = false;
    w.drag({500, 800}, {540, 800});
    w.pinchHeld({400, 800}, {600, 800}, {300, 800}, {700, 800});
    EXPECT_TRUE(w.nav->zoomTouchEnded);
    w.liftAll();
    w.input.scroll(1.0f);
    w.t.step();
    expectNear(w.cam().position(), Vec3(0.0f), "unmoved");
    expectSameRotation(w.cam().rotation(), Quat(1, 0, 0, 0));
    // Shows that the touches were not even recorded, beyond having no effect on the camera.
    EXPECT_EQ(w.nav->mousePos, Vec2(0.0f));
}

TEST(CameraNavigator, TheCameraColliderInATriggerSetsTheFlagAndLogs) {
    NavigatorWorld w;
    w.enterTriggerVolume();
    EXPECT_TRUE(w.nav->isCollided);
    // Far outside the volume, which ends 10 units from the origin; the frames after it let the
    // physics notice the exit.
    w.cam().setPosition({0, 0, 50});
    w.t.step(2);
    EXPECT_FALSE(w.nav->isCollided);
    const auto& lines = w.t.log.lines();
    // One line for each change, although the overlap lasts several frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "entered"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "exit"), 1);
    EXPECT_LT(std::find(lines.begin(), lines.end(), "entered"), std::find(lines.begin(), lines.end(), "exit"));
}

TEST(CameraNavigator, AnOrbitWithoutAPivotFailsThatFrameOnly) {
    NavigatorWorld w;
    w.nav->currentObj.reset();
    w.drag({500, 800}, {540, 800});
    // The orbit has to fail before it writes anything, or the camera would be left partly turned.
    expectNear(w.cam().position(), Vec3(0.0f), "unmoved");
    EXPECT_FALSE(w.t.log.lines().empty()) << "the frame loop logs the missing pivot";
    // The same navigator must keep working after the failed frames, so the wheel is tried in this
    // world and not in a new one.
    w.input.scroll(1.0f);
    w.t.step();
    expectNear(w.cam().position(), {0, 0, 0.2f}, "the wheel still works");
}

TEST(CameraNavigator, TheAnimatedResetBeginsAtTheFrameEndAndOutlastsAnImmediateReset) {
    NavigatorWorld w;
    const Vec3 target{0, 1, -2};
    const Quat turned = glm::angleAxis(glm::radians(40.0f), Vec3(0, 1, 0));
    w.nav->resetCameraPosWithAnim(target, turned);
    expectNear(w.cam().localPosition(), Vec3(0.0f), "nothing moves inside the call");
    w.t.step(30);
    // Written while the animation is still running, so the animation's next step replaces this
    // pose.
    w.nav->resetCameraPosition(Vec3(5.0f), Quat(1, 0, 0, 0));
    // Together with the 30 frames before, this makes 62, a little over one second, by which time
    // the animation has reached its end.
    w.t.step(32);
    expectNear(w.cam().localPosition(), target, "the animation kept writing to its end");
    expectSameRotation(w.cam().localRotation(), turned);
}

}  // namespace
}  // namespace navigation
