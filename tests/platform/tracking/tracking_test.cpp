/*
 * Drives the tracking package with a simulated source, and checks page plates that take the shape
 * of a target's picture. Targets reach the source through reassociateTrackables(); a status set on
 * the source then waits for the next frame, where the target passes it to its registered
 * listeners. The fixture therefore attaches the module, initialises the package and sets up the
 * target before it reassociates. The package itself lives once per engine and outlasts scene
 * loads.
 */
#include <gtest/gtest.h>

#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(TrackingPackage, InitialisesOncePerEngineAndSurvivesSceneLoads) {
    TestEngine t;
    t->scenes().registerScene("next", [](Engine&, Scene&) {});
    EXPECT_EQ(TrackingPackage::of(*t), nullptr);
    TrackingPackage& package = TrackingPackage::initialise(*t);
    EXPECT_EQ(&TrackingPackage::initialise(*t), &package);
    EXPECT_TRUE(package.initialised());
    Ref<TrackingPackage> ref(package);
    t->scenes().loadSceneAsync("next");
    // Enough frames for "next" to finish loading, so the reference is tested after the change of
    // scene.
    t.step(SceneManager::loadFrames);
    EXPECT_TRUE(ref);
    EXPECT_EQ(TrackingPackage::of(*t), &package);
}

// The package first initialises normally, and the report then turns initialised() false. The error
// reaches the enabled display and the log, while the disabled display keeps an empty text.
TEST(TrackingPackage, AnInitialisationErrorIsShownOnlyByDisplaysInEffect) {
    TestEngine t;
    auto& shown = t->createObject("ARCamera").addComponent<TrackingInitErrorDisplay>();
    auto& silenced = t->createObject("OtherCamera").addComponent<TrackingInitErrorDisplay>();
    silenced.setEnabled(false);
    TrackingPackage::initialise(*t).reportInitialisationError("no camera");
    EXPECT_FALSE(TrackingPackage::of(*t)->initialised());
    EXPECT_EQ(shown.shownError(), "no camera");
    EXPECT_EQ(silenced.shownError(), "");
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Tracking initialisation failed: no camera"});
}

}  // namespace

namespace {

// Records every status change it hears of.
class StatusRecorder final : public engine::Component, public engine::TrackableStatusListener {
public:
    // Pairs of previous and next status, in the order they arrived.
    std::vector<std::pair<engine::TrackingStatus, engine::TrackingStatus>> heard;
    void OnTrackableStateChanged(engine::TrackingStatus previous, engine::TrackingStatus next) override {
        heard.emplace_back(previous, next);
    }
};

class TrackedTargets : public ::testing::Test {
protected:
    void SetUp() override {
        TrackingModule::attach(*t, module);
        TrackingPackage::initialise(*t);
        camera = &t->createObject("ARCamera");
        camera->addComponent<TrackingCamera>();
        page = &t->createObject("target-1");
        page->transform().setLocalPosition({0.2f, 0.0f, 1.0f});
        target = &page->addComponent<ImageTarget>();
        target->printedWidth = 0.21f;
        recorder = &page->addComponent<StatusRecorder>();
        // Comes last because it declares the target to the source under its object's name and with
        // its printed width, both of which must be set by then.
        TrackingPackage::of(*t)->reassociateTrackables();
    }
    TestEngine t;
    SimulatedTrackingSource source;
    TrackingModule module{source};
    SceneObject* camera = nullptr;
    SceneObject* page = nullptr;
    ImageTarget* target = nullptr;
    StatusRecorder* recorder = nullptr;
};

using S = TrackingStatus;
using Heard = std::vector<std::pair<S, S>>;

// registerListener() calls the listener at once with noPose and the current status. Later changes
// are held until a step, and setting the same status twice gives one call.
TEST_F(TrackedTargets, RegistrationIsAnsweredAtOnceAndChangesArriveInTheInputPhase) {
    ASSERT_EQ(source.targets().size(), 1u);
    EXPECT_EQ(source.targets()[0].name, "target-1");
    EXPECT_FLOAT_EQ(source.targets()[0].printedWidth, 0.21f);
    target->registerListener(*recorder);
    EXPECT_EQ(recorder->heard, (Heard{{S::noPose, S::noPose}}));
    source.setStatus("target-1", S::detected);
    EXPECT_EQ(recorder->heard.size(), 1u) << "nothing is delivered outside a frame";
    t.step();
    source.setStatus("target-1", S::tracked);
    source.setStatus("target-1", S::tracked);  // no change: no call
    t.step();
    source.setStatus("target-1", S::limited);
    t.step();
    EXPECT_EQ(recorder->heard, (Heard{{S::noPose, S::noPose}, {S::noPose, S::detected}, {S::detected, S::tracked},
                                      {S::tracked, S::limited}}));
    target->registerListener(*recorder);
    EXPECT_EQ(recorder->heard.back(), (std::pair{S::noPose, S::limited})) << "a new registration hears the current status";
    target->unregisterListener(*recorder);
    source.setStatus("target-1", S::tracked);
    t.step();
    // Four calls from the first registration and one from the second make five. The change to
    // tracked adds none, so one unregister is enough even after registering twice.
    EXPECT_EQ(recorder->heard.size(), 5u);
}

TEST_F(TrackedTargets, AFoundTargetStaysAtItsPlaceWhileTheCameraTurns) {
    target->registerListener(*recorder);
    source.setStatus("target-1", S::tracked);
    // If the page were carried along with the camera, this turn would move it from x 0.2, z 1.0 to
    // about x 0.67, z 0.77.
    camera->transform().setRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
    t.step();
    t.step();
    const Vec3 p = page->transform().position();
    EXPECT_NEAR(p.x, 0.2f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
}

// A status for an unknown name is kept, not dropped. The listener still hears noPose on
// registering, and the kept status arrives with the next step.
TEST_F(TrackedTargets, AStatusForATargetNotYetDeclaredWaitsForIt) {
    source.setStatus("target-2", S::tracked);
    t.step();
    SceneObject& later = t->createObject("target-2");
    auto& second = later.addComponent<ImageTarget>();
    auto& heard = later.addComponent<StatusRecorder>();
    TrackingPackage::of(*t)->reassociateTrackables();
    second.registerListener(heard);
    t.step();
    EXPECT_EQ(heard.heard, (Heard{{S::noPose, S::noPose}, {S::noPose, S::tracked}}));
}

TEST_F(TrackedTargets, AListenerThatThrowsIsLoggedAndTheOthersStillHear) {
    class Throwing final : public Component, public TrackableStatusListener {
    public:
        // Registering already calls the listener, so it throws only once armed; the exception then
        // arises during delivery inside a frame.
        bool armed = false;
        void OnTrackableStateChanged(S, S) override {
            if (armed) throw MissingObjectError("Thing");
        }
    };
    auto& bad = page->addComponent<Throwing>();
    target->registerListener(bad);
    // Registered after the throwing listener, and must still hear the change.
    target->registerListener(*recorder);
    bad.armed = true;
    source.setStatus("target-1", S::detected);
    t.step();
    EXPECT_EQ(recorder->heard.back(), (std::pair{S::noPose, S::detected}));
    EXPECT_EQ(t.log.lines().size(), 1u);
}

}  // namespace

namespace {

// A page plate takes its target's picture's shape before its first frame: its width as the
// content set it, its height from the picture, whatever its shape; A4 while the picture's size is
// unknown; and a plate below no target is left alone.
TEST(PagePlate, TakesTheShapeOfItsTargetsPicture) {
    // The expected z is the x scale times picture height over width: for 1200 x 600 that is 0.03 *
    // 600 / 1200 = 0.015. The printed width does not enter into it. Without a picture size the A4
    // ratio 0.297 / 0.21 is used, giving about 0.0424.
    const struct {
        const char* what;
        bool onTarget;
        PictureSize picture;
        float printedWidth;
        float expectedZ;  // the plate's z scale, from an x scale of 0.03
    } cases[] = {
        {"an A4 picture", true, {840, 1188}, 0.21f, 0.03f * 1188.0f / 840.0f},
        {"a landscape poster", true, {1200, 600}, 0.3f, 0.015f},
        {"a square", true, {500, 500}, 0.3f, 0.03f},
        {"an unknown picture", true, {}, 0.3f, 0.03f * 0.297f / 0.21f},
        {"no target", false, {1200, 600}, 0.3f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        SceneObject& page = t->createObject("page");
        if (c.onTarget) {
            auto& target = page.addComponent<ImageTarget>();
            target.pictureSize = c.picture;
            target.printedWidth = c.printedWidth;
        }
        SceneObject& plate = page.createChild("Page");
        // The z of 0.5 differs from the expected value in all rows with a target, so a plate that
        // was never reshaped fails there. The row without a target expects it to stay.
        plate.transform().setLocalScale({0.03f, 1.0f, 0.5f});
        plate.addComponent<PagePlate>();
        t.step();
        EXPECT_FLOAT_EQ(plate.transform().localScale().x, 0.03f);
        EXPECT_FLOAT_EQ(plate.transform().localScale().y, 1.0f);
        EXPECT_FLOAT_EQ(plate.transform().localScale().z, c.expectedZ);
    }
}

}  // namespace
