/*
 * Component hooks are checked by comparing a journal of calls with the exact list expected. An
 * entry holds the recorder's name, the hook and the frame number, and recorders in one test share
 * a journal, so the order between components is checked too. Entries marked @0 come from calls
 * made before the first step. Several tests clear the journal after one frame to leave out the
 * creation hooks. The last two tests turn to weak references and to searches of the object tree.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Appends every hook call, with the frame number, to a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, so the journal must outlive the component; the tests
    // declare it before the engine for that reason.
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : journal_(journal), name_(std::move(name)) {}
    std::function<void()> onFrame;

protected:
    void note(const char* hook) { journal_.push_back(name_ + ":" + hook + "@" + std::to_string(engine().frameCount())); }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void beforeFirstFrame() override { note("first"); }
    void everyFrame() override {
        // Noted before the callback runs, so a callback that throws still leaves its entry.
        note("frame");
        if (onFrame) {
            auto fn = onFrame;  // the callback may replace itself
            fn();
        }
    }
    void onFocusChanged(bool f) override { note(f ? "focus+" : "focus-"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Lifecycle, HooksRunInOrderAndFirstFrameComesTheFrameAfterEnabling) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Recorder& r = o.addComponent<Recorder>(j);
    t.step(2);
    // Both calls run their hooks at once, still in frame 2. Enabling again does not bring back the
    // first-frame hook: frame 3 shows only the per-frame one.
    r.setEnabled(false);
    r.setEnabled(true);
    t.step();
    t->destroyNow(o);
    t.step();
    const std::vector<std::string> expected = {
        "r:created@0", "r:enabled@0", "r:first@1", "r:frame@1", "r:frame@2",
        "r:disabled@2", "r:enabled@2", "r:frame@3", "r:disabled@3", "r:destroyed@3"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, BuildScopeDefersHooksUntilTheBuildIsDone) {
    std::vector<std::string> j;
    TestEngine t;
    {
        // While the scope is open the hooks are held back. When it closes, a component is created
        // and enabled before the next one is created, parent before child.
        Engine::BuildScope scope(t.get());
        SceneObject& o = t->createObject("o");
        o.addComponent<Recorder>(j, "a");
        o.createChild("child").addComponent<Recorder>(j, "b");
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(j, (std::vector<std::string>{"a:created@0", "a:enabled@0", "b:created@0", "b:enabled@0"}));
}

TEST(Lifecycle, InactiveObjectsGetNoHooksUntilActivated) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& parent = t->createObject("p");
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // even its onCreated.
    parent.setActive(false);
    parent.createChild("c").addComponent<Recorder>(j);
    t.step();
    EXPECT_TRUE(j.empty());
    // Created and enabled run inside this call, in frame 1; the first-frame hook waits for the
    // next step.
    parent.setActive(true);
    t.step();
    EXPECT_EQ(j, (std::vector<std::string>{"r:created@1", "r:enabled@1", "r:first@2", "r:frame@2"}));
}

TEST(Lifecycle, DestroyAtOnceSkipsAPendingFirstFrame) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    o.addComponent<Recorder>(j);
    t->destroyNow(o);
    t.step(2);
    EXPECT_EQ(j, (std::vector<std::string>{"r:created@0", "r:enabled@0", "r:disabled@0", "r:destroyed@0"}));
}

TEST(Lifecycle, DestroyAtEndOfFrameLetsTheFrameFinish) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Recorder& a = o.addComponent<Recorder>(j, "a");
    t.step();
    j.clear();
    // Asked for in the middle of frame 2. The second step adds no entry, so the object was gone by
    // the end of the frame that asked.
    a.onFrame = [&] { t->destroyAtEndOfFrame(o); };
    t.step(2);
    EXPECT_EQ(j, (std::vector<std::string>{"a:frame@2", "a:disabled@2", "a:destroyed@2"}));
}

TEST(Lifecycle, ComponentsAddedDuringAFrameWaitForTheNextAndDestroyedOnesAreSkipped) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Recorder& a = o.addComponent<Recorder>(j, "a");
    Recorder& b = o.addComponent<Recorder>(j, "b");
    t.step();
    j.clear();
    a.onFrame = [&] {
        // Clears itself first, because a second run in frame 3 would use b after its destruction.
        // The hook calls a copy, so the running callback survives this.
        a.onFrame = nullptr;
        t->destroyNow(b);
        o.addComponent<Recorder>(j, "c");
    };
    t.step(2);
    // b is destroyed before its turn and gets no frame entry. c is created at once but first runs
    // in frame 3, where its first-frame hook comes ahead of a's per-frame hook although a is
    // older.
    EXPECT_EQ(j, (std::vector<std::string>{"a:frame@2", "b:disabled@2", "b:destroyed@2", "c:created@2",
                                           "c:enabled@2", "c:first@3", "a:frame@3", "c:frame@3"}));
}

TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Recorder& a = o.addComponent<Recorder>(j, "a");
    o.addComponent<Recorder>(j, "b");
    t.step();
    j.clear();
    a.onFrame = [] { throw std::runtime_error("boom"); };
    t.step();
    EXPECT_EQ(j, (std::vector<std::string>{"a:frame@2", "b:frame@2"}));
    EXPECT_EQ(t.log.lines(), (std::vector<std::string>{"Error in everyFrame of (anonymous namespace)::Recorder on 'o': boom"}));
}

TEST(Lifecycle, FocusChangesReachComponentsAtTheInputPhase) {
    std::vector<std::string> j;
    TestEngine t;
    t->createObject("o").addComponent<Recorder>(j);
    t.step();
    j.clear();
    t->changeFocus(false);
    t->changeFocus(true);
    EXPECT_TRUE(j.empty());
    t.step();
    // Two changes that cancel out are both delivered, in order, rather than merged into the final
    // state.
    EXPECT_EQ(j, (std::vector<std::string>{"r:focus-@2", "r:focus+@2", "r:frame@2"}));
}

TEST(WeakRefs, ADestroyedTargetReadsAsAbsentAndThrowsNamingItsType) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Ref<Recorder> comp(o.addComponent<Recorder>(j));
    Ref<SceneObject> obj(o);
    Ref<Recorder> never;
    EXPECT_TRUE(comp);
    // The references must read as absent as soon as this returns, before a step has released the
    // memory.
    t->destroyNow(o);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(obj);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_EQ(t->find("o"), nullptr);
    // Caught by hand because the message is checked as well as the type: it has to name the
    // component type that was expected.
    try {
        comp->setEnabled(true);
        FAIL() << "expected MissingObjectError";
    } catch (const MissingObjectError& e) {
        EXPECT_NE(std::string(e.what()).find("'(anonymous namespace)::Recorder'"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)never->enabled(), MissingObjectError);
    t.step();  // memory released; the refs still read as absent
    EXPECT_FALSE(comp);
    // New entities take over the freed slots; the old references must not come back to life.
    std::vector<Ref<SceneObject>> fresh;
    // An address or slot number alone could match a newcomer in the same place, so the references
    // need more than that to tell the old object from the new.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(t->createObject("new " + std::to_string(i)));
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    for (auto& r : fresh) EXPECT_TRUE(r);
}

TEST(Hierarchy, FindsAndComponentQueries) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& root = t->createObject("root");
    SceneObject& a = root.createChild("a");
    SceneObject& b = a.createChild("b");
    b.setTag("MainCamera");
    Recorder& ra = a.addComponent<Recorder>(j, "ra");
    Recorder& rb = b.addComponent<Recorder>(j, "rb");
    EXPECT_EQ(t->find("b"), &b);
    EXPECT_EQ(t->findWithTag("MainCamera"), &b);
    // The search starts at the object itself, so b's own recorder is found before the one on its
    // parent.
    EXPECT_EQ(b.componentInParent<Recorder>(), &rb);
    EXPECT_EQ(root.findDescendant("b"), &b);
    EXPECT_EQ(root.componentsInChildren<Recorder>(), (std::vector<Recorder*>{&ra, &rb}));
    // Hides b as well, since b is below it; searches skip both unless asked to include inactive
    // objects.
    a.setActive(false);
    EXPECT_EQ(t->find("b"), nullptr);
    EXPECT_TRUE(root.componentsInChildren<Recorder>().empty());
    EXPECT_EQ(root.componentsInChildren<Recorder>(true), (std::vector<Recorder*>{&ra, &rb}));
    EXPECT_EQ(root.child(0).child(0).name(), "b");
    // The root has one child, so index 3 is out of range and throws instead of returning a bad
    // reference.
    EXPECT_THROW((void)root.child(3), MissingObjectError);
}

}  // namespace
