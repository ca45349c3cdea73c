// The layout rules a screen must keep, judged from the UI tree the window drew (app/ui_dump.h)
// and from the picture of that same frame. Each failure names the element's path and the rule:
//   text-outside-rect    a label's ink leaves its own rectangle
//   text-off-screen      a label's ink leaves the screen, and no scroll view brings it in
//   texts-overlap        the inks of two labels that both show overlap ("A & B")
//   control-under-48dp   a button, slider or switch is narrower or lower than 48 dp
//   control-unreachable  a control lies off the screen (or outside the viewport clipping it),
//                        and no scroll view whose content holds it can bring it in
//   scene-text-off-view  a text mesh in view (the intro's lines) leaves its camera's viewport
//                        or the screen
//   scene-text-covered   a text mesh in view lies partly under a control of the UI, which is
//                        drawn over the scene ("TEXT & CONTROL")
//   text-contrast        a label's colour (blended by its alpha) against the pixels around its
//                        ink (a ring 1 to 4 pixels out, of which nine in ten must pass) is under
//                        4.5:1, or under 3:1 for large text (18 pt, that is 24 dp, and more) and
//                        icons
// On the screens where the AR view shows, one more rule keeps its centre, where the reader aims,
// clear (viewCentreFailures):
//   ui-over-view-centre  a UI element that shows (a label's ink, an image of some opacity, a
//                        control) lies within a tenth of the screen's height of its centre
// An element wholly off the screen, or in a scroll view whose viewport is, is parked (a side
// menu put away beside the screen) and not judged.
// What counts: an element that shows (its faders' alpha at least minShownAlpha) and, for the
// overlap and contrast rules, a label whose ink is not hidden at its centre by an opaque or a
// veiling image drawn after it (a page over the home layer, a dialog's card, a menu's backdrop);
// the same goes for the control rules and a control's centre. Inks and rectangles are compared
// with a slack of one pixel, for the rounding of glyph positions.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/color.h"

namespace app_testing {

inline constexpr float minShownAlpha = 0.05f;
// The window counts as a 320-dpi phone: 2 pixels per dp.
inline constexpr float windowPixelsPerDp = 2.0f;

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;  // pixels, y down

    [[nodiscard]] float width() const { return right - left; }
    [[nodiscard]] float height() const { return bottom - top; }
    [[nodiscard]] bool inside(const Box& outer, float slack = 1.0f) const {
        return left >= outer.left - slack && top >= outer.top - slack && right <= outer.right + slack &&
               bottom <= outer.bottom + slack;
    }
    [[nodiscard]] Box intersection(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};

struct UiElement {
    std::string path;
    Box rect;
    std::optional<Box> clip;
    float alpha = 1.0f;
    bool interactable = true;
    std::set<std::string> kinds;
    // Labels.
    std::string text;
    std::string font;
    int fontPx = 0;
    engine::Color color;
    std::optional<Box> ink;
    // Inside a scroll view's content.
    struct Scroll {
        std::string path;
        Box viewport;
        Box content;
        bool horizontal = false;
        bool vertical = true;
    };
    std::optional<Scroll> scroll;

    [[nodiscard]] bool is(const std::string& kind) const { return kinds.count(kind) > 0; }
    [[nodiscard]] bool shows() const { return alpha >= minShownAlpha; }
};

// A text mesh of the scene as a camera shows it.
struct SceneText {
    std::string path;
    std::string text;
    engine::Color color;
    Box box;   // its laid-out box on the screen
    Box view;  // its camera's viewport on the screen
};

struct UiTree {
    float width = 0, height = 0;
    std::vector<UiElement> elements;  // in drawing order
    std::vector<SceneText> sceneTexts;
};

// Reads a dump; an empty tree with `error` set when it cannot.
[[nodiscard]] UiTree readUiTree(const std::string& json, std::string& error);

struct LayoutFailure {
    std::string path;
    std::string rule;
    std::string detail;  // the numbers behind it, for the reader
};

// The rules read from the tree alone.
[[nodiscard]] std::vector<LayoutFailure> treeFailures(const UiTree& tree, float pixelsPerDp = windowPixelsPerDp);
// The view-centre rule: the share of the screen's height about its centre that the UI keeps clear.
inline constexpr float viewCentreClearShare = 0.1f;
[[nodiscard]] std::vector<LayoutFailure> viewCentreFailures(const UiTree& tree);
// The contrast rule, over the picture of the tree's frame.
[[nodiscard]] std::vector<LayoutFailure> contrastFailures(const UiTree& tree, const engine::RgbaImage& picture,
                                                          float pixelsPerDp = windowPixelsPerDp);

}  // namespace app_testing
