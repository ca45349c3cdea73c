// Input: one snapshot per frame, taken at the frame's input phase (after the fixed-rate steps,
// before any beforeFirstFrame or everyFrame hook), so every component of a frame sees the same
// input. The host owns an InputModule over its input source, adds it with Engine::addModule and
// attaches it (InputModule::attach) so that components find it with InputModule::of(engine);
// the module must outlive the engine's frames, as every module does.
//
// A snapshot holds what happened since the previous one: the keys released. Touches, the
// primary pointer and the wheel will join it; a source fills only what it knows.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {

enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Return, Backspace,
    count
};

struct InputSnapshot {
    std::bitset<static_cast<std::size_t>(Key::count)> released;

    [[nodiscard]] bool keyReleased(Key key) const { return released.test(static_cast<std::size_t>(key)); }
    void clear() { released.reset(); }
};

// Where input comes from: the window's events, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Adds the events since the last call to `into`, which has been cleared.
    virtual void collect(InputSnapshot& into) = 0;
};

// Events queued by a test or a demo script; each reaches the next snapshot taken.
class ScriptedInputSource final : public InputSource {
public:
    void releaseKey(Key key) { pendingReleases_.push_back(key); }
    void collect(InputSnapshot& into) override;

private:
    std::vector<Key> pendingReleases_;
};

class InputModule final : public EngineModule {
public:
    explicit InputModule(InputSource& source) : source_(source) {}

    void inputSnapshot(Engine&) override;
    [[nodiscard]] const InputSnapshot& snapshot() const { return snapshot_; }

    // Makes `module` the one that InputModule::of(engine) returns (through a kept object
    // "Input"). Also adds it to the engine's modules.
    static void attach(Engine& engine, InputModule& module);
    // The attached module; nullptr when none.
    [[nodiscard]] static const InputModule* of(const Engine& engine);

private:
    InputSource& source_;
    InputSnapshot snapshot_;
};

// Whether `key` was released in the current frame; false when no input is attached.
[[nodiscard]] bool keyReleasedThisFrame(const Engine& engine, Key key);

}  // namespace engine
