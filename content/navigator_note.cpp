/*
 * Reduces a pose that may change every frame to one log line per move: a changed frame stores the
 * pose and sets moving_, and the first unchanged frame writes the line and clears it.
 */
#include "content/navigator_note.h"

#include <array>
#include <cstdio>

namespace content {

using engine::Vec3;

// Takes the starting pose as the baseline, so that being placed in the scene does not count as a
// move.
void NavigatorNote::beforeFirstFrame() { remember(); }

void NavigatorNote::everyFrame() {
    const bool changed = transform().position() != position_ || transform().rotation() != rotation_;
    if (changed) {
        moving_ = true;
        remember();
        return;
    }
    if (!moving_) return;
    moving_ = false;
    const Vec3 p = position_;
    const Vec3 f = transform().forward();
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(), "Navigator camera at (%.3f, %.3f, %.3f), looking along (%.3f, %.3f, %.3f).",
                  p.x, p.y, p.z, f.x, f.y, f.z);
    engine().log().write(line.data());
}

void NavigatorNote::remember() {
    position_ = transform().position();
    rotation_ = transform().rotation();
}

}  // namespace content
