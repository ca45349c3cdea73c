#include "app/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/contrast.h"

namespace app_testing {

namespace {

using Json = nlohmann::json;

Box boxOf(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()}; }

std::string describe(const Box& b) {
    std::ostringstream s;
    s << "[" << std::lround(b.left) << "," << std::lround(b.top) << " " << std::lround(b.right) << "," << std::lround(b.bottom)
      << "]";
    return s.str();
}

Box screenOf(const UiTree& tree) { return {0, 0, tree.width, tree.height}; }

bool isBelow(const UiElement& e, const UiElement& ancestor) {
    return e.path.size() > ancestor.path.size() && e.path.compare(0, ancestor.path.size(), ancestor.path) == 0 &&
           e.path[ancestor.path.size()] == '/';
}

// Where an element shows: its rectangle within its clip.
Box shownPart(const UiElement& e, const Box& box) { return e.clip ? box.intersection(*e.clip) : box; }

// Whether an opaque or veiling image drawn after element `index` (and not below it) covers the
// point: what lies under a menu's or a dialog's backdrop is not meant to be read or pressed.
bool hiddenAt(const UiTree& tree, std::size_t index, float x, float y) {
    const UiElement& e = tree.elements[index];
    for (std::size_t i = index + 1; i < tree.elements.size(); ++i) {
        const UiElement& cover = tree.elements[i];
        if (!(cover.is("opaque") || cover.is("veil")) || isBelow(cover, e)) continue;
        const Box b = shownPart(cover, cover.rect);
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    }
    return false;
}

bool hidden(const UiTree& tree, std::size_t index, const Box& box) {
    return hiddenAt(tree, index, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// Whether a scroll view, or else the screen, can bring `box` of element `e` whole into view.
bool reachable(const UiTree& tree, const UiElement& e, const Box& box) {
    const Box screen = screenOf(tree);
    if (e.scroll) {
        const UiElement::Scroll& s = *e.scroll;
        if (!s.viewport.inside(screen)) return false;
        const float slack = 1.0f;
        const bool alongX = s.horizontal ? box.left >= s.content.left - slack && box.right <= s.content.right + slack &&
                                               box.width() <= s.viewport.width() + slack
                                         : box.left >= s.viewport.left - slack && box.right <= s.viewport.right + slack;
        const bool alongY = s.vertical ? box.top >= s.content.top - slack && box.bottom <= s.content.bottom + slack &&
                                             box.height() <= s.viewport.height() + slack
                                       : box.top >= s.viewport.top - slack && box.bottom <= s.viewport.bottom + slack;
        return alongX && alongY;
    }
    if (e.clip && !box.inside(*e.clip)) return false;
    return box.inside(screen);
}

// An element wholly off the screen, or whose scroll view's viewport is (a drawer put away beside
// the screen): not on the screen at all, so none of the rules asks anything of it.
bool parked(const UiTree& tree, const UiElement& e, const Box& box) {
    const Box screen = screenOf(tree);
    if (e.scroll && e.scroll->viewport.intersection(screen).empty()) return true;
    return shownPart(e, box).intersection(screen).empty() && !e.scroll;
}

struct ShownLabel {
    std::size_t index;
    Box ink;  // the part that shows
};

// The labels that show on the picture: faded in, with ink inside their clip, not hidden.
std::vector<ShownLabel> shownLabels(const UiTree& tree) {
    std::vector<ShownLabel> out;
    const Box screen = screenOf(tree);
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiElement& e = tree.elements[i];
        if (!e.is("text") || !e.ink || !e.shows() || e.color.a * e.alpha < minShownAlpha) continue;
        if (parked(tree, e, *e.ink)) continue;
        const Box ink = shownPart(e, *e.ink).intersection(screen);
        // Scrolled out of its viewport: the rules of what shows do not apply, those of its
        // place do (treeFailures walks every label for those).
        if (ink.empty() || hidden(tree, i, ink)) continue;
        out.push_back({i, ink});
    }
    return out;
}

}  // namespace

UiTree readUiTree(const std::string& text, std::string& error) {
    UiTree tree;
    try {
        const Json j = Json::parse(text);
        tree.width = j.at("screen").at(0).get<float>();
        tree.height = j.at("screen").at(1).get<float>();
        for (const Json& x : j.at("elements")) {
            UiElement e;
            e.path = x.at("path").get<std::string>();
            e.rect = boxOf(x.at("rect"));
            if (x.contains("clip")) e.clip = boxOf(x.at("clip"));
            e.alpha = x.at("alpha").get<float>();
            e.interactable = x.at("interactable").get<bool>();
            for (const Json& k : x.at("kinds")) e.kinds.insert(k.get<std::string>());
            if (e.is("text")) {
                e.text = x.at("text").get<std::string>();
                e.font = x.at("font").get<std::string>();
                e.fontPx = x.at("fontPx").get<int>();
                const Json& c = x.at("color");
                e.color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
                if (x.contains("ink")) e.ink = boxOf(x.at("ink"));
            }
            if (x.contains("scroll")) {
                const Json& s = x.at("scroll");
                e.scroll = UiElement::Scroll{s.at("path").get<std::string>(), boxOf(s.at("viewport")),
                                             boxOf(s.at("content")), s.at("horizontal").get<bool>(),
                                             s.at("vertical").get<bool>()};
            }
            tree.elements.push_back(std::move(e));
        }
        if (j.contains("sceneTexts"))
            for (const Json& x : j.at("sceneTexts")) {
                const Json& c = x.at("color");
                tree.sceneTexts.push_back(
                    {x.at("path").get<std::string>(), x.at("text").get<std::string>(),
                     engine::Color{c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()},
                     boxOf(x.at("box")), boxOf(x.at("view"))});
            }
    } catch (const std::exception& ex) {
        error = std::string("the UI tree cannot be read: ") + ex.what();
        return {};
    }
    return tree;
}

std::vector<LayoutFailure> treeFailures(const UiTree& tree, float pixelsPerDp) {
    std::vector<LayoutFailure> out;
    const std::vector<ShownLabel> labels = shownLabels(tree);
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiElement& e = tree.elements[i];
        if (!e.is("text") || !e.ink || !e.shows() || e.color.a * e.alpha < minShownAlpha) continue;
        if (parked(tree, e, *e.ink) || hidden(tree, i, *e.ink)) continue;
        if (!e.ink->inside(e.rect))
            out.push_back({e.path, "text-outside-rect", "ink " + describe(*e.ink) + " rect " + describe(e.rect)});
        if (!reachable(tree, e, *e.ink))
            out.push_back({e.path, "text-off-screen", "ink " + describe(*e.ink)});
    }
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            const Box both = labels[a].ink.intersection(labels[b].ink);
            if (both.width() <= 1.0f || both.height() <= 1.0f) continue;
            const UiElement& ea = tree.elements[labels[a].index];
            const UiElement& eb = tree.elements[labels[b].index];
            out.push_back({ea.path + " & " + eb.path, "texts-overlap", "on " + describe(both)});
        }
    // The scene's texts: the UI lies over them, so a page or a card over one's centre hides it,
    // and a control over part of it covers what should be read.
    const auto uiHides = [&](float x, float y) {
        return std::any_of(tree.elements.begin(), tree.elements.end(), [&](const UiElement& e) {
            if (!(e.is("opaque") || e.is("veil")) || !e.shows() || e.is("button")) return false;
            const Box b = shownPart(e, e.rect);
            return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
        });
    };
    for (const SceneText& t : tree.sceneTexts) {
        if (t.color.a < minShownAlpha || uiHides((t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2)) continue;
        if (!t.box.inside(t.view.intersection(screenOf(tree))))
            out.push_back({t.path, "scene-text-off-view", "box " + describe(t.box) + " view " + describe(t.view)});
        for (std::size_t i = 0; i < tree.elements.size(); ++i) {
            const UiElement& e = tree.elements[i];
            if (!(e.is("button") || e.is("slider") || e.is("switch")) || !e.shows()) continue;
            if (parked(tree, e, e.rect) || hidden(tree, i, e.rect)) continue;
            // A backdrop that takes taps over the whole screen is not a control over the text.
            if (e.rect.left <= 0 && e.rect.top <= 0 && e.rect.right >= tree.width && e.rect.bottom >= tree.height) continue;
            const Box both = t.box.intersection(shownPart(e, e.rect));
            if (both.width() > 1.0f && both.height() > 1.0f)
                out.push_back({t.path + " & " + e.path, "scene-text-covered", "on " + describe(both)});
        }
    }
    const float minSide = 48.0f * pixelsPerDp;
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiElement& e = tree.elements[i];
        if (!(e.is("button") || e.is("slider") || e.is("switch")) || !e.shows() || !e.interactable) continue;
        if (parked(tree, e, e.rect) || hidden(tree, i, e.rect)) continue;
        if (e.rect.width() < minSide - 0.5f || e.rect.height() < minSide - 0.5f) {
            std::ostringstream s;
            s << std::lround(e.rect.width() / pixelsPerDp) << "x" << std::lround(e.rect.height() / pixelsPerDp) << " dp";
            out.push_back({e.path, "control-under-48dp", s.str()});
        }
        if (!reachable(tree, e, e.rect)) out.push_back({e.path, "control-unreachable", "rect " + describe(e.rect)});
    }
    return out;
}

std::vector<LayoutFailure> viewCentreFailures(const UiTree& tree) {
    std::vector<LayoutFailure> out;
    const float cx = tree.width / 2, cy = tree.height / 2;
    const float clear = viewCentreClearShare * tree.height;
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiElement& e = tree.elements[i];
        if (!e.shows()) continue;
        const bool drawn = e.is("opaque") || e.is("veil") || e.is("button") || e.is("slider") || e.is("switch");
        const bool inked = e.is("text") && e.ink && e.color.a * e.alpha >= minShownAlpha;
        if (!drawn && !inked) continue;
        const Box whole = inked && !drawn ? *e.ink : e.rect;
        if (parked(tree, e, whole)) continue;
        const Box b = shownPart(e, whole).intersection(screenOf(tree));
        if (b.empty() || hidden(tree, i, b)) continue;
        // The distance from the centre to the nearest point of the box.
        const float dx = std::max({b.left - cx, 0.0f, cx - b.right});
        const float dy = std::max({b.top - cy, 0.0f, cy - b.bottom});
        if (std::hypot(dx, dy) < clear)
            out.push_back({e.path, "ui-over-view-centre",
                           "box " + describe(b) + ", " + std::to_string(std::lround(std::hypot(dx, dy))) + " px from the centre, under " +
                               std::to_string(std::lround(clear))});
    }
    return out;
}

std::vector<LayoutFailure> contrastFailures(const UiTree& tree, const engine::RgbaImage& picture, float pixelsPerDp) {
    std::vector<LayoutFailure> out;
    if (picture.width != static_cast<int>(tree.width) || picture.height != static_cast<int>(tree.height)) {
        out.push_back({"", "text-contrast", "the picture's size is not the tree's"});
        return out;
    }
    const auto colourAt = [&](int x, int y) {
        const std::uint8_t* p = picture.at(x, y);
        return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    };
    for (const ShownLabel& l : shownLabels(tree)) {
        const UiElement& e = tree.elements[l.index];
        const bool large = e.font == "icons" || static_cast<float>(e.fontPx) / pixelsPerDp >= 24.0f;
        const float needed = large ? 3.0f : 4.5f;
        const float a = std::clamp(e.color.a * e.alpha, 0.0f, 1.0f);
        // What lies behind the text: a ring around its ink, from 1 to 4 pixels out (inside the
        // ink's box the glyphs' smoothed edges would pass for background), within the picture
        // and not hidden by a later image.
        std::vector<float> ratios;
        const int left = static_cast<int>(std::floor(l.ink.left)), top = static_cast<int>(std::floor(l.ink.top));
        const int right = static_cast<int>(std::ceil(l.ink.right)), bottom = static_cast<int>(std::ceil(l.ink.bottom));
        for (int y = std::max(0, top - 4); y < std::min(picture.height, bottom + 4); ++y)
            for (int x = std::max(0, left - 4); x < std::min(picture.width, right + 4); ++x) {
                if (x >= left - 1 && x < right + 1 && y >= top - 1 && y < bottom + 1) continue;
                // A label cut by its clip (an entry half scrolled out of its row) stands only on
                // what lies inside the clip; beyond it the text is not drawn.
                if (e.clip && !(x >= e.clip->left && x < e.clip->right && y >= e.clip->top && y < e.clip->bottom))
                    continue;
                if (hiddenAt(tree, l.index, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) continue;
                const engine::Color behind = colourAt(x, y);
                const engine::Color shown{e.color.r * a + behind.r * (1 - a), e.color.g * a + behind.g * (1 - a),
                                          e.color.b * a + behind.b * (1 - a), 1.0f};
                ratios.push_back(testing_support::contrastRatio(shown, behind));
            }
        // No pixel behind it to judge by (the text fills the screen): it does not stand out.
        float ratio = 1.0f;
        if (!ratios.empty()) {
            // The contrast that nine in ten of the pixels around the text reach.
            const std::size_t k = ratios.size() / 10;
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(k), ratios.end());
            ratio = ratios[k];
        }
        if (ratio < needed) {
            std::ostringstream s;
            s.precision(2);
            s << std::fixed << ratio << ":1, needs " << needed << ":1 (" << e.fontPx << " px)";
            out.push_back({e.path, "text-contrast", s.str()});
        }
    }
    return out;
}

}  // namespace app_testing
