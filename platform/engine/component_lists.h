// The lists in which an engine keeps its components, each in the order its members joined:
//   all                 every component attached to an object and not destroyed, in creation
//                       order: the walk for host events (focus changes);
//   withFrameStep       of those, the ones whose everyFrame is their own, in creation order: the
//                       per-frame walk. A component whose everyFrame is the default leaves it the
//                       first time that is called, so an object without a per-frame step costs
//                       nothing per frame;
//   awaitingFirstFrame  components enabled for the first time and not yet past beforeFirstFrame,
//                       in the order they were enabled;
//   awaitingCreation    components attached inside a build scope, for their onCreated when the
//                       whole build is done.
//
// Walks take the list's size when they begin: a component that joins during a walk waits for the
// next one, and one destroyed during a walk leaves a hole that the walk skips in place. The holes
// of `all` and `withFrameStep` are closed at the end of the frame (compact()), keeping the order.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"

namespace engine {

class ComponentLists {
public:
    ComponentLists();
    ComponentLists(const ComponentLists&) = delete;
    ComponentLists& operator=(const ComponentLists&) = delete;

    // Just attached: joins `all` and `withFrameStep` at their ends.
    void add(Component& c);
    // Its everyFrame is the default one: it leaves `withFrameStep` for good.
    void leaveFrameStep(Component& c);
    // Destroyed: it leaves `all` and `withFrameStep` (the other two lists skip it).
    void remove(Component& c);

    // Enabled for the first time: its beforeFirstFrame is due at the next first-frame walk.
    void awaitFirstFrame(Component& c) {
        c.firstFrameQueued_ = true;
        awaitingFirstFrame_.push_back(&c);
    }
    void awaitCreation(Component& c) { awaitingCreation_.emplace_back(&c); }
    // Empties `awaitingCreation`, handing its members over in the order they were attached.
    [[nodiscard]] std::vector<Ref<Component>> takeAwaitingCreation() {
        std::vector<Ref<Component>> taken;
        taken.swap(awaitingCreation_);
        return taken;
    }

    // Calls fn(c) for each member of `all` in creation order.
    template <class Fn>
    void forEachComponent(Fn&& fn) const {
        const std::size_t size = all_.size();
        for (std::size_t i = 0; i < size; ++i)
            if (Component* c = all_[i]) fn(*c);
    }

    // Calls fn(c) for each member of `withFrameStep` in creation order, until `stop` is true.
    template <class Fn>
    void forEachWithFrameStep(const bool& stop, Fn&& fn) const {
        const std::size_t size = withFrameStep_.size();
        for (std::size_t i = 0; i < size && !stop; ++i)
            if (Component* c = withFrameStep_[i]) fn(*c);
    }

    // The first-frame walk: each member of `awaitingFirstFrame` that is in effect is marked
    // started, leaves the list and is handed to run(c), in the order they were enabled. One out
    // of effect keeps its place until it is back; from the moment `stop` is true the rest keep
    // theirs. Destroyed or already started members leave.
    template <class Run>
    void runFirstFrames(const bool& stop, Run&& run);

    // End of the frame: closes the holes of `all` and `withFrameStep`.
    void compact();
    // Before the memory of destroyed components is released: forgets them in the other two lists.
    void forgetDestroyed();

private:
    static void compact(std::vector<Component*>& list, std::size_t& holes, std::size_t Component::*slot);

    std::vector<Component*> all_;            // nullptr where destroyed, until compact()
    std::size_t allHoles_ = 0;
    std::vector<Component*> withFrameStep_;  // nullptr where one left, until compact()
    std::size_t withFrameStepHoles_ = 0;
    std::vector<Component*> awaitingFirstFrame_;
    std::vector<Ref<Component>> awaitingCreation_;
};

template <class Run>
void ComponentLists::runFirstFrames(const bool& stop, Run&& run) {
    const std::size_t size = awaitingFirstFrame_.size();
    std::size_t write = 0;
    for (std::size_t i = 0; i < size; ++i) {
        Component* c = std::exchange(awaitingFirstFrame_[i], nullptr);
        if (!c || !c->alive() || c->destroyed_ || c->started_) continue;
        if (!c->inEffect_ || stop) {
            awaitingFirstFrame_[write++] = c;
            continue;
        }
        c->started_ = true;
        c->firstFrameQueued_ = false;
        run(*c);
    }
    // Those enabled during the walk wait for the next one, behind those that kept their place.
    for (std::size_t i = size; i < awaitingFirstFrame_.size(); ++i)
        if (awaitingFirstFrame_[i]) awaitingFirstFrame_[write++] = awaitingFirstFrame_[i];
    awaitingFirstFrame_.resize(write);
}

}  // namespace engine
