// What one frame's input holds: the keys released, the touches on the screen, the primary
// pointer and the scroll wheel, all as they stood when the frame's input phase took them.
//
// Touches are listed in the order their fingers came down. A finger shows as began in the
// frame it comes down, then moved or stationary each frame it stays down, and ended or
// cancelled in the frame it leaves; after that it is gone from the list. Positions are pixels
// with the origin at the bottom-left corner of the screen.
//
// A snapshot has room for maxTouches touches and allocates nothing.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/engine/transform.h"

namespace engine {

enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Return, Backspace,
    count
};
using KeySet = std::bitset<static_cast<std::size_t>(Key::count)>;

enum class TouchPhase : std::uint8_t { began, moved, stationary, ended, cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame; 0 in the frame it began
    TouchPhase phase = TouchPhase::began;
    int tapCount = 1;          // 2 for the second tap of a double tap, and so on
};

struct InputSnapshot {
    static constexpr int maxTouches = 10;

    KeySet released;
    // The primary pointer: the mouse, or the first finger on a touch screen.
    Vec2 pointerPosition{0.0f};
    bool pointerPressed = false;   // went down in this frame
    bool pointerReleased = false;  // went up in this frame
    bool pointerHeld = false;      // down at the end of this frame's input
    // The "Mouse ScrollWheel" axis: the wheel's movement in this frame, > 0 away from the user.
    float scrollWheel = 0.0f;

    [[nodiscard]] bool keyReleased(Key key) const { return released.test(static_cast<std::size_t>(key)); }
    [[nodiscard]] int touchCount() const { return touchCount_; }
    // The touch at `index`, which must be from 0 up to touchCount() (ARC_ASSERT).
    [[nodiscard]] const Touch& touch(int index) const;
    // Appends a touch; false (and nothing added) when the list is full.
    bool addTouch(const Touch& touch);
    void clear() { *this = InputSnapshot{}; }

private:
    std::array<Touch, maxTouches> touches_{};
    int touchCount_ = 0;
};

}  // namespace engine
