// CustomizedSplashScreen: plays the engine's start-up splash while a line of text shows on an
// overlay of its own. Before its first frame it starts a routine that logs
// "Showing splash screen", builds the overlay (CreateText), begins the splash and then draws
// one splash frame per frame until the splash has finished, when it logs
// "Finished showing splash screen" and destroys the overlay at once, in that same frame before
// the drawing: the text belongs to the splash, and must not stay over the dialogs that the
// scene shows once the splash is over. A scene that replaces the overlay's own takes the
// overlay with it, and ends the splash too (splash.h).
//
// The overlay: a new root "splashObject" with a screen-space overlay UI layer (sorting order
// 10, so above overlays of lower order) and a scaler (scale with screen size, reference
// 2560 × 1440, match 0.5), and its child "splashText" spanning the screen's width at its
// vertical centre, with the text centred both ways.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace shell {

class CustomizedSplashScreen final : public engine::Component {
public:
    static constexpr const char* splashText = "Hello WORLD!!!!!!";
    static constexpr int splashFontSize = 100;

protected:
    void beforeFirstFrame() override;

private:
    engine::Routine ShowSplash();
    // Builds the overlay and returns its "splashText" object; the overlay's root is its parent.
    engine::SceneObject& CreateText(float x, float y, const std::string& text_to_print, int font_size,
                                    engine::Color text_color);
};

}  // namespace shell
