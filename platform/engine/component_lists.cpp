/*
 * Keeps the engine's component lists in joining order while components come and go in the middle
 * of walks. Leaving only nulls a slot, so indices stay valid until compact() closes the holes.
 */
#include "platform/engine/component_lists.h"

#include <cstdint>

namespace engine {

ComponentLists::ComponentLists() {
    all_.reserve(1024);
    withFrameStep_.reserve(1024);
    awaitingFirstFrame_.reserve(256);
}

void ComponentLists::add(Component& c) {
    c.slotInAll_ = all_.size();
    all_.push_back(&c);
    c.slotWithFrameStep_ = withFrameStep_.size();
    withFrameStep_.push_back(&c);
}

void ComponentLists::leaveFrameStep(Component& c) {
    // A slot of SIZE_MAX fails the bounds test, so leaving twice makes no second hole and the
    // count stays right.
    if (c.slotWithFrameStep_ < withFrameStep_.size() && withFrameStep_[c.slotWithFrameStep_] == &c) {
        withFrameStep_[c.slotWithFrameStep_] = nullptr;
        ++withFrameStepHoles_;
    }
    c.slotWithFrameStep_ = SIZE_MAX;
}

void ComponentLists::remove(Component& c) {
    if (c.slotInAll_ < all_.size() && all_[c.slotInAll_] == &c) {
        all_[c.slotInAll_] = nullptr;
        ++allHoles_;
    }
    leaveFrameStep(c);
}

// Closes the holes of a list, keeping its order and each member's slot in it.
void ComponentLists::compact(std::vector<Component*>& list, std::size_t& holes, std::size_t Component::*slot) {
    if (holes == 0) return;
    std::size_t write = 0;
    for (Component* c : list) {
        if (!c) continue;
        // For A, null, C, the last moves to slot 1. The write index never passes the read
        // position, so no unread entry is overwritten.
        c->*slot = write;
        list[write++] = c;
    }
    list.resize(write);
    holes = 0;
}

void ComponentLists::compact() {
    compact(all_, allHoles_, &Component::slotInAll_);
    compact(withFrameStep_, withFrameStepHoles_, &Component::slotWithFrameStep_);
}

void ComponentLists::forgetDestroyed() {
    std::erase_if(awaitingFirstFrame_, [](Component* c) { return !c || !c->alive(); });
    std::erase_if(awaitingCreation_, [](const Ref<Component>& r) { return !r; });
}

}  // namespace engine
