// The UI layer: the root of a tree of UI elements, how it is placed on the screen, and how its
// scaler maps reference pixels to screen pixels. Also the UI event system's drag threshold and
// the screen density that scales it.
//
// Units. A layer in densityIndependent mode counts in density-independent pixels (dp): one unit
// is dpi / 160 screen pixels, so a 48-unit button is as large to a finger on every screen. Such
// a layer may ask for a minimum canvas: where the screen is narrower (or lower) than that many
// dp, the factor shrinks until the canvas is exactly that wide (or high), so that a layout drawn
// for the minimum fits whole.
//
// A UI layer draws its subtree after the scene; layers in screen-space overlay mode draw in
// ascending sortingOrder, so a higher order is drawn above a lower one. The scaler's factor is
// worked out from the screen size on every query, so it never goes stale after a resize.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;

// Extra per-vertex data a layer's meshes carry for their shaders (a bit set).
enum class ShaderChannels : std::uint8_t {
    none = 0,
    texCoord1 = 1 << 0,
    texCoord2 = 1 << 1,
    texCoord3 = 1 << 2,
    normal = 1 << 3,
    tangent = 1 << 4,
};
[[nodiscard]] constexpr ShaderChannels operator|(ShaderChannels a, ShaderChannels b) {
    return static_cast<ShaderChannels>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

class UiLayer final : public Component {
public:
    enum class RenderMode : std::uint8_t { screenSpaceOverlay, screenSpaceCamera, worldSpace };

    RenderMode renderMode = RenderMode::screenSpaceOverlay;
    int sortingOrder = 0;
    ShaderChannels additionalShaderChannels = ShaderChannels::none;
};

// The density that stands in when a host reports none: the density at which one reference UI
// pixel is one screen pixel, so that nothing sized by density grows or shrinks.
inline constexpr float fallbackScreenDpi = 160.0f;

class UiLayerScaler final : public Component {
public:
    enum class ScaleMode : std::uint8_t { constantPixelSize, scaleWithScreenSize, densityIndependent };

    ScaleMode scaleMode = ScaleMode::constantPixelSize;
    Vec2 referenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height; values between blend the two on a logarithmic scale,
    // so a screen twice as wide and half as high scales by 1 at 0.5.
    float matchWidthOrHeight = 0.0f;
    // densityIndependent only: the smallest canvas, in units, along each axis; 0 sets none.
    Vec2 minimumCanvas{0.0f, 0.0f};

    // Screen pixels per reference pixel for a screen of that size and density (1 in constant
    // pixel size, and for a reference resolution or screen that is not positive; a density
    // that is not positive counts as fallbackScreenDpi).
    [[nodiscard]] float scaleFactor(int screenWidth, int screenHeight, float dpi) const;
};

// The UI event system of a scene: how far, in whole screen pixels, a pointer must move before
// a press becomes a drag.
class UiEventSystem final : public Component {
public:
    int pixelDragThreshold = 10;

    // The first event system in effect in the loaded scenes (the active scene's, then the kept
    // ones, depth first); nullptr when there is none. Allocates nothing.
    [[nodiscard]] static UiEventSystem* current(Engine& engine);
};

// The density of the screen in dots per inch, from the host's app facts; fallbackScreenDpi
// when the host reports 0 (or anything not positive), so that sizes and speeds divided by it
// stay finite.
[[nodiscard]] float screenDpi(const Engine& engine);

// A drag threshold given for a 160 dpi screen, scaled to `dpi`: the larger of `threshold` and
// the whole part of dpi × threshold / 160. A density that is not positive keeps `threshold`.
[[nodiscard]] int dragThresholdForDensity(int threshold, float dpi);

}  // namespace engine
