// What a window shows of a point in front of a camera that stands at the origin, looks along +z
// and sees 60 degrees high (a camera's default view), in a window of `width` x `height`: the
// pixel the point is seen at, rows from the top, and the colour a screenshot has there. For the
// window tests whose packages place things at known points before such a camera.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/trigonometric.hpp>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/color.h"
#include "platform/engine/transform.h"

namespace app_testing {

struct WindowProbe {
    int width = 1280;
    int height = 720;

    [[nodiscard]] std::pair<int, int> pixelOf(engine::Vec3 p) const {
        const float f = 0.5f * height / std::tan(glm::radians(30.0f));
        return {static_cast<int>(std::lround(width / 2.0f + f * p.x / p.z)),
                static_cast<int>(std::lround(height / 2.0f - f * p.y / p.z))};
    }

    // The screenshot's colour where `p` is seen, opaque.
    [[nodiscard]] engine::Color seenAt(const engine::RgbaImage& shot, engine::Vec3 p) const {
        const auto [x, y] = pixelOf(p);
        const std::uint8_t* px = shot.at(x, y);
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f};
    }
};

// `c` with its red, green and blue times `k`, opaque: a colour under a light of strength `k`.
[[nodiscard]] inline engine::Color times(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

}  // namespace app_testing
