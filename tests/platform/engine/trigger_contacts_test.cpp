// Trigger contacts between a trigger volume and a solid probe: when the hooks come (fixed-rate
// steps only, both sides, before fixed-step waiters), which colliders never touch, and how a
// contact ends when one of its colliders goes out of effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/physics.h"
#include "platform/engine/routine.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

using Events = std::vector<std::string>;

// Appends "NAME entered OTHER" and "NAME left OTHER" for each hook call; `onEnter` runs after.
class ContactRecorder final : public Component {
public:
    explicit ContactRecorder(Events& out) : out_(out) {}
    std::function<void(Collider&)> onEnter;

protected:
    void onTriggerEntered(Collider& other) override {
        out_.push_back(object().name() + " entered " + other.object().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerLeft(Collider& other) override { out_.push_back(object().name() + " left " + other.object().name()); }

private:
    Events& out_;
};

Routine recordFixedStep(Events& out) {
    co_await nextFixedStep();
    out.push_back("fixed-step waiter");
}

// A unit trigger box "Volume" at the origin and a 0.2 solid box "Probe" far away, both with
// recorders. Frames of 0.01 s: a fixed-rate step comes in every second frame.
struct TriggerWorld {
    static constexpr Vec3 far{5, 0, 0};

    TriggerWorld() {
        SceneObject& v = t->createObject("Volume");
        volume = &addBoxCollider(v);
        volume->isTrigger = true;
        v.addComponent<ContactRecorder>(events);
        SceneObject& p = t->createObject("Probe");
        p.transform().setLocalPosition(far);
        probe = &addBoxCollider(p);
        probe->setSize(Vec3(0.2f));
        p.addComponent<ContactRecorder>(events);
    }

    void moveProbe(Vec3 to) { probe->transform().setLocalPosition(to); }
    // Steps until a fixed-rate step has run (two frames at most).
    void stepToFixedStep() { t.step(2); }

    TestEngine t{[] {
        testing_support::TestEngineOptions o;
        o.delta = 0.01f;
        return o;
    }()};
    BoxCollider* volume = nullptr;
    BoxCollider* probe = nullptr;
    Events events;
};

TEST(TriggerContacts, EnterAndLeaveComeOnFixedStepsTriggerSideFirstBeforeFixedStepWaiters) {
    TriggerWorld w;
    w.t.step(2);  // the first fixed-rate step is behind us; the next one comes two frames on
    w.moveProbe({0.5f, 0, 0});
    w.t.step();
    EXPECT_TRUE(w.events.empty()) << "no fixed-rate step in this frame";
    w.probe->startRoutine(recordFixedStep(w.events));
    w.t.step();
    EXPECT_EQ(w.events, (Events{"Volume entered Probe", "Probe entered Volume", "fixed-step waiter"}));
    EXPECT_TRUE(w.t->physics().triggerContacts().touching(*w.volume, *w.probe));

    w.events.clear();
    w.t.step(4);
    EXPECT_TRUE(w.events.empty()) << "a contact that goes on is not announced again";

    w.moveProbe(w.far);
    w.t.step();
    EXPECT_TRUE(w.events.empty());
    w.t.step();
    EXPECT_EQ(w.events, (Events{"Volume left Probe", "Probe left Volume"}));
    EXPECT_EQ(w.t->physics().triggerContacts().size(), 0u);
}

TEST(TriggerContacts, OverlapFollowsTheRotatedAndScaledShapes) {
    TriggerWorld w;
    // A bar 2 long and 0.2 thick along the diagonal of the x-y plane.
    w.volume->transform().setLocalScale({2.0f, 0.2f, 0.2f});
    w.volume->transform().setLocalEulerAngles({0, 0, 45});
    struct Case {
        Vec3 probe;
        bool touching;
    };
    const Case cases[] = {
        {{0.6f, 0.6f, 0}, true},    // on the bar
        {{0.6f, -0.6f, 0}, false},  // inside the bar's axis-aligned bounds, off the bar
        {{0.0f, 0.0f, 0.19f}, true},
        {{0.0f, 0.0f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        w.moveProbe(c.probe);
        w.stepToFixedStep();
        EXPECT_EQ(w.t->physics().triggerContacts().touching(*w.volume, *w.probe), c.touching)
            << c.probe.x << "," << c.probe.y << "," << c.probe.z;
    }
}

TEST(TriggerContacts, CollidersThatNeverTouch) {
    struct Case {
        const char* what;
        std::function<void(TriggerWorld&)> arrange;
    };
    const Case cases[] = {
        {"a disabled probe collider", [](TriggerWorld& w) { w.probe->setEnabled(false); }},
        {"a probe on an inactive object", [](TriggerWorld& w) { w.probe->object().setActive(false); }},
        {"a disabled trigger", [](TriggerWorld& w) { w.volume->setEnabled(false); }},
        {"two triggers", [](TriggerWorld& w) { w.probe->isTrigger = true; }},
        {"two solid colliders", [](TriggerWorld& w) { w.volume->isTrigger = false; }},
        {"a trigger and a solid collider on one object", [](TriggerWorld& w) {
             w.probe->setEnabled(false);
             w.volume->object().addComponent<BoxCollider>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriggerWorld w;
        c.arrange(w);
        w.moveProbe({0.3f, 0, 0});
        w.stepToFixedStep();
        w.stepToFixedStep();
        EXPECT_TRUE(w.events.empty());
        EXPECT_EQ(w.t->physics().triggerContacts().size(), 0u);
    }
}

TEST(TriggerContacts, GoingOutOfEffectEndsTheContactAtOnceForTheSidesStillInEffect) {
    struct Case {
        const char* what;
        std::function<void(TriggerWorld&)> act;
        Events expected;
    };
    const Case cases[] = {
        {"the probe's collider disabled", [](TriggerWorld& w) { w.probe->setEnabled(false); },
         {"Volume left Probe", "Probe left Volume"}},
        {"the probe's object deactivated", [](TriggerWorld& w) { w.probe->object().setActive(false); },
         {"Volume left Probe"}},
        {"the probe's object destroyed", [](TriggerWorld& w) { w.t->destroyNow(w.probe->object()); },
         {"Volume left Probe"}},
        {"the trigger disabled", [](TriggerWorld& w) { w.volume->setEnabled(false); },
         {"Volume left Probe", "Probe left Volume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriggerWorld w;
        w.moveProbe({0.3f, 0, 0});
        w.stepToFixedStep();
        w.events.clear();
        c.act(w);
        EXPECT_EQ(w.events, c.expected) << "inside the call";
        w.events.clear();
        w.stepToFixedStep();
        EXPECT_TRUE(w.events.empty()) << "and nothing more at the next step";
    }
}

TEST(TriggerContacts, ASideThatNeverHeardOfTheContactHearsNothingOfItsEnd) {
    TriggerWorld w;
    // The trigger side's hook disables the probe's collider before the probe side is told.
    w.volume->getComponent<ContactRecorder>()->onEnter = [](Collider& other) { other.setEnabled(false); };
    w.moveProbe({0.3f, 0, 0});
    w.stepToFixedStep();
    EXPECT_EQ(w.events, (Events{"Volume entered Probe", "Volume left Probe"}));
    EXPECT_EQ(w.t->physics().triggerContacts().size(), 0u);
}

}  // namespace
