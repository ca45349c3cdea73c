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
#include "platform/engine/render.h"
#include "platform/engine/text_mesh.h"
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

// The text meshes in view: each one's laid-out box seen through the first camera in effect that
// has it whole in front of it and some of it in its viewport (or just beyond it, below).
Json sceneTexts(engine::Engine& engine, Vec2 screen) {
    std::vector<const engine::Camera*> cameras;
    engine::forEachActiveObject(engine, [&](engine::SceneObject& o) {
        if (const auto* c = engine::enabledComponent<engine::Camera>(o)) cameras.push_back(c);
    });
    Json out = Json::array();
    engine::forEachActiveObject(engine, [&](engine::SceneObject& o) {
        const auto* mesh = engine::enabledComponent<engine::TextMesh>(o);
        const auto* renderer = engine::enabledComponent<engine::Renderer>(o);
        if (!mesh || !renderer || mesh->text.empty() || !mesh->font) return;
        engine::Color colour = mesh->color;
        if (!renderer->materials().empty()) {
            const engine::Color m = renderer->materials().front().color;
            colour = {colour.r * m.r, colour.g * m.g, colour.b * m.b, colour.a * m.a};
        }
        const engine::TextBounds b = mesh->localBounds();
        const engine::Vec3 corners[4] = {{b.minX, b.minY, 0}, {b.maxX, b.minY, 0}, {b.maxX, b.maxY, 0}, {b.minX, b.maxY, 0}};
        // The camera that shows it, or, when none has any of it in its viewport, the one whose
        // viewport it stands just beyond (within that viewport's own height or width): a line
        // pushed past the edge of the view is a fault to be told, not a text out of sight.
        const engine::Camera* best = nullptr;
        Bounds bestBox, bestView;
        float bestGap = 1.0f;
        for (const engine::Camera* camera : cameras) {
            Bounds box{Vec2(1e30f), Vec2(-1e30f)};
            bool inFront = true;
            for (const engine::Vec3& c : corners) {
                const engine::Vec3 p = camera->worldToScreenPoint(o.transform().transformPoint(c));
                inFront = inFront && p.z >= camera->nearClip && p.z <= camera->farClip;
                box.min = glm::min(box.min, Vec2(p));
                box.max = glm::max(box.max, Vec2(p));
            }
            if (!inFront) continue;
            const engine::Rect& v = camera->viewportRect;
            const Bounds view{{v.x * screen.x, v.y * screen.y}, {(v.x + v.width) * screen.x, (v.y + v.height) * screen.y}};
            const Vec2 size = glm::max(view.max - view.min, Vec2(1.0f));
            // How far the box lies outside the view, in view sizes along the worse axis (0: they meet).
            const Vec2 gap = glm::max(glm::max(view.min - box.max, box.min - view.max), Vec2(0.0f)) / size;
            const float g = std::max(gap.x, gap.y);
            if (g < bestGap || (g == 0.0f && bestGap == 0.0f && !best)) {
                best = camera, bestBox = box, bestView = view, bestGap = g;
                if (g == 0.0f) break;
            }
        }
        if (!best) return;
        out.push_back({{"path", pathOf(o)},
                       {"camera", pathOf(best->object())},
                       {"text", mesh->text},
                       {"color", colourOf(colour)},
                       {"box", topDown(bestBox, screen.y)},
                       {"view", topDown(bestView, screen.y)}});
    });
    return out;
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
                       {"elements", std::move(elements)},
                       {"sceneTexts", sceneTexts(engine, screen)}};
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
