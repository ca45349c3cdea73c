#include "platform/backends/desktop/renderer/rounded_rect_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::RoundedShape;
using engine::Vec2;

// The rounded-rectangle shader's body at local point p, in plain arithmetic: its coverage and
// how much of the outline colour shows, for an axis-aligned rectangle where one screen pixel
// spans `unitsPerPixel` units (fwidth of the distance, up to a diagonal's sqrt 2).
struct Fragment {
    float cover = 0.0f;
    float outline = 0.0f;
};

float roundedBox(Vec2 p, Vec2 b, float r) {
    const Vec2 q = glm::abs(p) - b + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

Fragment shade(const RoundedShape& s, Vec2 p, float unitsPerPixel) {
    const float radius = std::clamp(s.radius, 0.0f, std::min(s.halfSize.x, s.halfSize.y));
    const float d = roundedBox(p, s.halfSize, radius);
    const float pixel = unitsPerPixel * std::sqrt(2.0f);
    Fragment f;
    f.cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
    if (s.outlineWidth > 0.0f) f.outline = 1.0f - std::clamp(0.5f - (d + s.outlineWidth) / pixel, 0.0f, 1.0f);
    return f;
}

// Past plainInset from every edge, the shader shows the body colour alone: fully covered, no
// outline, whatever the radius, outline and pixel size; a pill (its radius clamped to the half
// height) has no such middle.
TEST(RoundedShape, PastThePlainInsetEveryFragmentIsTheBodyAlone) {
    struct Case {
        const char* name;
        Vec2 halfSize;
        float radius, outlineWidth, unitsPerPixel;
        bool middle = true;
    };
    const Case cases[] = {
        {"square corners", {100, 40}, 0, 0, 1},
        {"round corners", {100, 40}, 16, 0, 1},
        {"pill", {60, 20}, 50, 0, 1, false},
        {"radius just below the half size", {60, 20}, 17, 0, 1},
        {"outline wider than the radius", {100, 40}, 4, 12, 1},
        {"large pixels", {100, 40}, 10, 2, 3},
        {"small pixels", {100, 40}, 10, 2, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundedShape s;
        s.halfSize = c.halfSize;
        s.radius = c.radius;
        s.outlineWidth = c.outlineWidth;
        const Vec2 plain = s.halfSize - Vec2(s.plainInset(c.unitsPerPixel));
        if (!c.middle) {
            EXPECT_LE(std::min(plain.x, plain.y), 0.0f);
            continue;
        }
        ASSERT_GT(plain.x, 0.0f);
        ASSERT_GT(plain.y, 0.0f);
        // The plain rectangle's corners and edges, where it comes nearest the shape's edge.
        for (const Vec2 p : {Vec2(plain.x, plain.y), Vec2(-plain.x, plain.y), Vec2(plain.x, 0), Vec2(0, -plain.y),
                             Vec2(plain.x * 0.9f, plain.y)}) {
            const Fragment f = shade(s, p, c.unitsPerPixel);
            EXPECT_EQ(f.cover, 1.0f) << p.x << "," << p.y;
            EXPECT_EQ(f.outline, 0.0f) << p.x << "," << p.y;
        }
    }
}

// The shadow shows through a translucent body, so only an opaque body or no shadow leaves the
// middle plain.
TEST(RoundedShape, TheMiddleIsPlainUnlessTheShadowShowsThroughTheBody) {
    struct Case {
        float shadowAlpha, bodyAlpha;
        bool plain;
    };
    for (const Case c : {Case{0.0f, 0.5f, true}, Case{0.0f, 1.0f, true}, Case{0.3f, 1.0f, true}, Case{0.3f, 0.99f, false}}) {
        RoundedShape s;
        s.shadowColor = Color{0, 0, 0, c.shadowAlpha};
        EXPECT_EQ(s.plainInside(Color{1, 1, 1, c.bodyAlpha}), c.plain) << c.shadowAlpha << " " << c.bodyAlpha;
    }
}

}  // namespace
