#include "app/ui_dump.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/desktop/renderer/text_block.h"
#include "platform/engine/button.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/scene_walk.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_switch.h"
#include "platform/text.h"

namespace app {

namespace {

using engine::Vec2;
using Json = nlohmann::json;

struct Bounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The screen bounds of `local` corners under the node's placement, y up.
Bounds screenBounds(const engine::UiNode& node, Vec2 a, Vec2 b) {
    const Vec2 corners[4] = {node.placement.apply(a), node.placement.apply({b.x, a.y}), node.placement.apply(b),
                             node.placement.apply({a.x, b.y})};
    Bounds r{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

// [left, top, right, bottom] with the origin at the top-left corner.
Json topDown(const Bounds& r, float screenHeight) {
    return Json::array({r.min.x, screenHeight - r.max.y, r.max.x, screenHeight - r.min.y});
}

Json colourOf(engine::Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The ink of a label as the renderer's label pass sets it (ui_pass.cpp): the same layout size,
// box and direction, its glyph quads mapped back to the layer's units and placed on the screen.
std::optional<Bounds> labelInk(const engine::UiNode& node, const std::string& text, const engine::Font& face,
                               int fontSize, engine::TextAnchor anchor, bool rightToLeft, bool alignByGeometry,
                               engine::GlyphAtlas& atlas, engine::TextBlock& block) {
    engine::LabelRequest r;
    r.text = text;
    r.font = &face;
    r.layoutSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * node.scale)), 1,
                              engine::GlyphAtlas::maxPixelSize);
    r.rasterSize = r.layoutSize;
    const float s = static_cast<float>(r.layoutSize) / static_cast<float>(fontSize);
    r.anchor = anchor;
    r.boxMin = node.rectMin * s;
    r.boxSize = node.rectSize * s;
    r.rightToLeft = rightToLeft && engine::hasRightToLeftLetter(text);
    r.alignByGeometry = alignByGeometry;
    engine::buildLabelBlock(r, atlas, block);
    std::optional<Bounds> ink;
    for (const engine::GlyphQuad& q : block.quads) {
        if (q.max.x <= q.min.x || q.max.y <= q.min.y) continue;
        const Bounds b = screenBounds(node, q.min / s, q.max / s);
        if (!ink) ink = b;
        ink->min = glm::min(ink->min, b.min);
        ink->max = glm::max(ink->max, b.max);
    }
    return ink;
}

}  // namespace

bool writeUiDump(engine::Engine& engine, engine::GlyphAtlas& atlas, const std::string& file, std::string& error) {
    const Vec2 screen(static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight));
    Json elements = Json::array();
    std::vector<engine::UiLayer*> layers;
    engine::collectUiLayers(engine, layers);
    // The screen bounds of every element seen so far: a scroll view's content is walked after
    // the view, and its elements after it.
    std::unordered_map<const engine::SceneObject*, Bounds> seen;
    engine::TextBlock block;
    for (engine::UiLayer* layer : layers) {
        engine::walkUiLayer(*layer, screen, [&](const engine::UiNode& node) {
            const engine::SceneObject& o = *node.object;
            const Bounds rect = screenBounds(node, node.rectMin, node.rectMin + node.rectSize);
            seen[&o] = rect;
            Json e;
            e["path"] = pathOf(o);
            e["rect"] = topDown(rect, screen.y);
            if (node.clipped) e["clip"] = topDown({node.clipMin, node.clipMax}, screen.y);
            e["alpha"] = node.alpha;
            e["interactable"] = node.interactable && node.takesInput;
            Json kinds = Json::array();
            const auto label = [&](const std::string& text, std::string_view font, int fontSize,
                                   engine::TextAnchor anchor, engine::Color colour, bool rightToLeft,
                                   bool alignByGeometry) {
                kinds.push_back("text");
                e["text"] = text;
                e["font"] = std::string(font);
                e["fontPx"] = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * node.scale)), 1,
                                         engine::GlyphAtlas::maxPixelSize);
                e["color"] = colourOf(colour);
                e["rightToLeft"] = rightToLeft;
                const engine::Font* face = engine.fonts().findFont(font.empty() ? engine::textFace : font);
                if (!face || text.empty() || fontSize <= 0) return;
                if (const auto ink = labelInk(node, text, *face, fontSize, anchor, rightToLeft, alignByGeometry, atlas,
                                              block))
                    e["ink"] = topDown(*ink, screen.y);
            };
            if (const auto* l = engine::enabledComponent<engine::UiRichLabel>(o))
                label(l->text, l->font, l->fontSize, l->alignment, l->color, false, l->alignByGeometry);
            if (const auto* l = engine::enabledComponent<engine::RightToLeftLabel>(o))
                label(l->text, l->font, l->fontSize, l->alignment, l->color, true, l->alignByGeometry);
            if (const auto* l = engine::enabledComponent<engine::UiTextLabel>(o))
                label(l->text, {}, l->fontSize, l->alignment, l->color.withAlpha(l->color.a * l->fadeAlpha()), false,
                      false);
            // An image that hides what was drawn before it where it lies ("opaque"), or veils it
            // as a dialog's or a menu's dimmed backdrop does ("veil").
            if (const auto* image = engine::enabledComponent<engine::UiImage>(o);
                image && !engine::enabledComponent<engine::UiSwitch>(o)) {
                const float alpha = image->color.a * image->fadeAlpha() * node.alpha;
                if (alpha >= 0.95f)
                    kinds.push_back("opaque");
                else if (alpha >= 0.3f)
                    kinds.push_back("veil");
            }
            if (engine::enabledComponent<engine::Button>(o)) kinds.push_back("button");
            if (engine::enabledComponent<engine::Slider>(o)) kinds.push_back("slider");
            if (engine::enabledComponent<engine::UiSwitch>(o)) kinds.push_back("switch");
            if (engine::enabledComponent<engine::ScrollView>(o)) kinds.push_back("scrollView");
            e["kinds"] = std::move(kinds);
            // The nearest scroll view above whose content holds this element.
            for (const engine::SceneObject* a = o.parent(); a; a = a->parent()) {
                const auto* view = engine::enabledComponent<engine::ScrollView>(*a);
                if (!view || !view->content || !view->viewport) continue;
                const engine::SceneObject* content = &view->content->object();
                const engine::SceneObject* viewport = &view->viewport->object();
                bool below = false;
                for (const engine::SceneObject* b = &o; b && !below; b = b->parent()) below = b == content;
                if (!below || !seen.count(content) || !seen.count(viewport)) continue;
                e["scroll"] = {{"path", pathOf(*a)},
                               {"viewport", topDown(seen[viewport], screen.y)},
                               {"content", topDown(seen[content], screen.y)},
                               {"horizontal", view->horizontal},
                               {"vertical", view->vertical}};
                break;
            }
            elements.push_back(std::move(e));
            return true;
        });
    }
    const Json dump = {{"frame", engine.frameCount()},
                       {"screen", Json::array({screen.x, screen.y})},
                       {"dpi", engine.facts().screenDpi},
                       {"elements", std::move(elements)}};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << dump.dump(1) << "\n";
    out.flush();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace app
