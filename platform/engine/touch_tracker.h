// Turns the finger and mouse events of a host (or a script) into each frame's touches and
// primary pointer. Every input source keeps one and calls fill() once per frame with the
// frame's clock time; the tracker never reads a clock of its own.
//
// Events take effect in the next fill(), in the order they came:
//   - A finger that comes down shows as began, then moved or stationary, then ended (up) or
//     cancelled, then it is gone. A finger that comes down and leaves between two fills still
//     shows as began in one frame and as ended in the next. Events for a finger that is not
//     down are ignored, and so is a finger that comes down while maxTouches are listed.
//   - Tap count: a touch that begins within tapSeconds and tapPixels of where and when the
//     previous touch ended, that touch having moved less than tapPixels in all, gets the
//     previous touch's tap count + 1; any other touch gets 1. A cancelled touch is no tap.
//   - The primary pointer is the mouse, and it follows the first finger: a finger that comes
//     down while no other finger is down drives it until it leaves (pressed in its began frame,
//     released in its ended frame; a cancel ends the hold without a release). Fingers that come
//     down while it is held never drive the pointer. The pointer keeps its last position.
//   - A mouse press and release between two fills show in two frames, pressed then released.
#pragma once

#include <array>

#include "platform/engine/input_snapshot.h"

namespace engine {

class TouchTracker {
public:
    static constexpr double tapSeconds = 0.5;
    static constexpr float tapPixels = 50.0f;

    void fingerDown(int fingerId, Vec2 position);
    void fingerMove(int fingerId, Vec2 position);
    void fingerUp(int fingerId);
    void fingerCancel(int fingerId);

    void mouseDown(Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(Vec2 position);

    // Writes this frame's touches and primary pointer into `into`; `time` is the frame's clock
    // time in seconds.
    void fill(InputSnapshot& into, double time);

private:
    enum class Stage : std::uint8_t { waiting, down, gone };
    enum class Leaving : std::uint8_t { no, up, cancel };
    struct Finger {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 reported{0.0f};  // the position of the previous fill
        float travelled = 0.0f;
        int tapCount = 1;
        Stage stage = Stage::waiting;
        Leaving leaving = Leaving::no;
        bool primary = false;
    };
    struct TapEnd {
        bool valid = false;
        double time = 0.0;
        Vec2 position{0.0f};
        int tapCount = 0;
    };

    [[nodiscard]] Finger* listed(int fingerId);
    void leave(int fingerId, Leaving how);
    [[nodiscard]] int tapCountAt(Vec2 position, double time) const;
    void fillFingers(InputSnapshot& into, double time);
    void fillMouse(InputSnapshot& into);

    std::array<Finger, InputSnapshot::maxTouches> fingers_{};
    int fingerCount_ = 0;
    TapEnd lastEnd_;

    Vec2 pointerPosition_{0.0f};
    bool mouseHeld_ = false;
    bool mouseDownPending_ = false;
    bool mouseUpPending_ = false;
};

}  // namespace engine
