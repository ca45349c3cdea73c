// The normalised linear blend of two rotations, shared by RotateTo and the rotation forms of
// Loop and Wave. The factor is clamped to 0..1, and the blend runs towards whichever sign of
// `to` lies nearer to `from` (both signs are the same rotation), so it never passes through a
// zero quaternion.
#pragma once

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/transform.h"

namespace motion::detail {

[[nodiscard]] inline engine::Quat blendRotation(engine::Quat from, engine::Quat to, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - f) + to * f);
}

}  // namespace motion::detail
