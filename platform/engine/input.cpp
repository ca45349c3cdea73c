/*
 * Gathers a frame's input into one snapshot: the module clears it, then its source adds to it, and
 * the free helpers read it through the engine's attached module.
 */
#include "platform/engine/input.h"

namespace engine {

void ScriptedInputSource::collect(InputSnapshot& into, const FrameTime& time) {
    into.released |= pendingReleases_;
    // Reset once handed over, so that a key scripted once shows in one snapshot.
    pendingReleases_.reset();
    into.scrollWheel += pendingScroll_;
    pendingScroll_ = 0.0f;
    touches_.fill(into, time.time);
}

void InputModule::inputSnapshot(Engine& engine) {
    snapshot_.clear();
    source_.collect(snapshot_, engine.time());
}

void InputModule::attach(Engine& engine, InputModule& module) {
    engine.addModule(module);
    // The first module attached stays the one the helpers read; a later one is only added.
    if (!engine.attachedInput()) engine.attachInput(module);
}

const InputSnapshot* inputSnapshotOf(const Engine& engine) {
    const InputModule* input = InputModule::of(engine);
    return input ? &input->snapshot() : nullptr;
}

bool keyReleasedThisFrame(const Engine& engine, Key key) {
    const InputSnapshot* input = inputSnapshotOf(engine);
    return input && input->keyReleased(key);
}

bool pointerReleasedThisFrame(const Engine& engine) {
    const InputSnapshot* input = inputSnapshotOf(engine);
    return input && input->pointerReleased;
}

Vec2 pointerPosition(const Engine& engine) {
    const InputSnapshot* input = inputSnapshotOf(engine);
    return input ? input->pointerPosition : Vec2(0.0f);
}

}  // namespace engine
