// Rays, cast results and the layers that casts filter by.
//
// Every scene object is on one layer, 0 to 31 (0 by default); a cast tests only the objects
// whose layer's bit is set in its layer mask. An object on a layer outside 0..31 is in no mask.
// The default mask leaves out the ignore-raycast layer.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/transform.h"

namespace engine {

class Collider;
class SceneObject;

inline constexpr int ignoreRaycastLayer = 2;
inline constexpr std::uint32_t defaultRaycastLayers = ~(1u << ignoreRaycastLayer);
inline constexpr float unlimitedDistance = std::numeric_limits<float>::infinity();

[[nodiscard]] constexpr bool layerInMask(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// A half-line in world units; `direction` has length 1.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    [[nodiscard]] Vec3 at(float distance) const { return origin + direction * distance; }
};

// The nearest collider a cast met: how far along the cast it was met and where (world units).
struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};

    // The collider's object and transform; throw MissingObjectError when there is no hit.
    [[nodiscard]] SceneObject& object() const;
    [[nodiscard]] Transform& transform() const;
};

}  // namespace engine
