// Input: one snapshot per frame (input_snapshot.h), taken at the frame's input phase (after
// the fixed-rate steps, before any beforeFirstFrame or everyFrame hook), so every component of
// a frame sees the same input. The host owns an InputModule over its input source and attaches
// it (InputModule::attach), which also adds it to the engine's modules; components then read
// the snapshot through the free helpers below, each O(1) and allocation-free. The module must
// outlive the engine's frames, as every module does.
//
// A snapshot holds what happened since the previous one; a source fills only what it knows.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/input_snapshot.h"
#include "platform/engine/touch_tracker.h"

namespace engine {

// Where input comes from: the window's events, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds the events since the last call to `into`, which has been cleared. `time` is the
    // frame's clock, the only time a source may go by.
    virtual void collect(InputSnapshot& into, const FrameTime& time) = 0;
};

// Input scripted frame by frame by a test or a demo script: each call takes effect in the next
// snapshot taken (touch_tracker.h says how fingers and the mouse show over frames). Finger ids
// are the caller's; the mouse is the primary pointer.
class ScriptedInputSource final : public InputSource {
public:
    void releaseKey(Key key) { pendingReleases_.set(static_cast<std::size_t>(key)); }
    void touchDown(int fingerId, Vec2 position) { touches_.fingerDown(fingerId, position); }
    void touchMove(int fingerId, Vec2 position) { touches_.fingerMove(fingerId, position); }
    void touchUp(int fingerId) { touches_.fingerUp(fingerId); }
    void touchCancel(int fingerId) { touches_.fingerCancel(fingerId); }
    void pointerDown(Vec2 position) { touches_.mouseDown(position); }
    void pointerMove(Vec2 position) { touches_.mouseMove(position); }
    void pointerUp(Vec2 position) { touches_.mouseUp(position); }
    // Turns the wheel; the turns before one snapshot add up.
    void scroll(float delta) { pendingScroll_ += delta; }

    void collect(InputSnapshot& into, const FrameTime& time) override;

private:
    KeySet pendingReleases_;
    float pendingScroll_ = 0.0f;
    TouchTracker touches_;
};

class InputModule final : public EngineModule {
public:
    explicit InputModule(InputSource& source) : source_(source) {}

    void inputSnapshot(Engine&) override;
    [[nodiscard]] const InputSnapshot& snapshot() const { return snapshot_; }

    // Adds `module` to the engine's modules and, unless one is attached already, makes it the
    // one that InputModule::of(engine) returns.
    static void attach(Engine& engine, InputModule& module);
    // The attached module; nullptr when none.
    [[nodiscard]] static const InputModule* of(const Engine& engine) { return engine.attachedInput(); }

private:
    InputSource& source_;
    InputSnapshot snapshot_;
};

// The current frame's input; nullptr when no input is attached.
[[nodiscard]] const InputSnapshot* inputSnapshotOf(const Engine& engine);
// Whether `key` was released in the current frame; false when no input is attached.
[[nodiscard]] bool keyReleasedThisFrame(const Engine& engine, Key key);
// Whether the primary pointer went up in the current frame; false when no input is attached.
[[nodiscard]] bool pointerReleasedThisFrame(const Engine& engine);
// Where the primary pointer is, in pixels; (0, 0) when no input is attached.
[[nodiscard]] Vec2 pointerPosition(const Engine& engine);

}  // namespace engine
