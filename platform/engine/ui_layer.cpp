/*
 * Turns screen size and density into a layer's scale factor, finds the event system in effect and
 * scales drag thresholds. Nothing is remembered between calls.
 */
#include "platform/engine/ui_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_walk.h"

namespace engine {

float UiLayerScaler::scaleFactor(int screenWidth, int screenHeight, float dpi) const {
    if (scaleMode == ScaleMode::constantPixelSize) return 1.0f;
    if (scaleMode == ScaleMode::densityIndependent) {
        // At 320 dpi the factor is 2. The limits below can only lower it: 600 pixels across a
        // minimum canvas of 400 units gives 1.5.
        float factor = (dpi > 0.0f ? dpi : fallbackScreenDpi) / 160.0f;
        if (minimumCanvas.x > 0.0f && screenWidth > 0)
            factor = std::min(factor, static_cast<float>(screenWidth) / minimumCanvas.x);
        if (minimumCanvas.y > 0.0f && screenHeight > 0)
            factor = std::min(factor, static_cast<float>(screenHeight) / minimumCanvas.y);
        return factor;
    }
    // Keeps zero and negative numbers out of the divisions and logarithms below.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // Blending logarithms multiplies ratios rather than averaging them: ratios of 2 and 4 at 0.5
    // give 2 to the power 1.5, about 2.83.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiEventSystem* UiEventSystem::current(Engine& engine) {
    UiEventSystem* found = nullptr;
    forEachActiveObject(engine, [&found](SceneObject& o) {
        // The walk goes on after a match, so this test keeps a later system from replacing the
        // first.
        if (!found) found = enabledComponent<UiEventSystem>(o);
    });
    return found;
}

float screenDpi(const Engine& engine) {
    const float reported = engine.facts().screenDpi;
    return reported > 0.0f ? reported : fallbackScreenDpi;
}

int dragThresholdForDensity(int threshold, float dpi) {
    // Written as a negation so that NaN also keeps the threshold.
    if (!(dpi > 0.0f)) return threshold;
    const double scaled = std::floor(static_cast<double>(dpi) * threshold / 160.0);
    // The cap keeps the conversion within a 32-bit int. A threshold of 10 at 420 dpi gives 26.
    if (scaled > static_cast<double>(threshold)) return static_cast<int>(std::min(scaled, 1.0e9));
    return threshold;
}

}  // namespace engine
