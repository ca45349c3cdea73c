#include "platform/backends/desktop/renderer/ui_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_walk.h"
#include "platform/engine/splash.h"
#include "platform/text.h"

namespace engine {

namespace {

void solidQuad(QuadStream& stream, const Vec2 (&corners)[4], Color color) {
    const Vec3 p[4] = {{corners[0], 0}, {corners[1], 0}, {corners[2], 0}, {corners[3], 0}};
    const Vec2 s = RenderContext::solidUv();
    const Vec2 uv[4] = {s, s, s, s};
    stream.quad(p, uv, color);
}

}  // namespace

void UiPass::rectangle(const UiNode& node, Vec2 min, Vec2 max, Color color, RenderContext& context) {
    const UiPlacement& p = node.placement;
    const Vec2 corners[4] = {p.apply(min), p.apply({max.x, min.y}), p.apply(max), p.apply({min.x, max.y})};
    solidQuad(context.stream, corners, color);
}

void UiPass::drawLabel(const UiNode& node, const Component& owner, const std::string& text, std::string_view font,
                       int fontSize, TextAnchor anchor, Color color, bool rightToLeft, bool alignByGeometry,
                       RenderContext& context) {
    color.a *= node.alpha;
    const Font* face = context.face(font);
    if (color.a <= 0.0f || text.empty() || !face || fontSize <= 0) return;
    LabelRequest r;
    r.text = text;
    r.font = face;
    r.layoutSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * node.scale)), 1,
                              GlyphAtlas::maxPixelSize);
    r.rasterSize = r.layoutSize;
    const float s = static_cast<float>(r.layoutSize) / static_cast<float>(fontSize);
    r.anchor = anchor;
    r.boxMin = node.rectMin * s;
    r.boxSize = node.rectSize * s;
    r.rightToLeft = rightToLeft && hasRightToLeftLetter(text);
    r.alignByGeometry = alignByGeometry;
    const TextBlock& block = context.texts.label(owner, r, context.atlas, context.frame);
    const UiPlacement& p = node.placement;
    for (const GlyphQuad& q : block.quads) {
        const Vec2 a = q.min / s, b = q.max / s;
        const Vec3 corners[4] = {{p.apply(a), 0}, {p.apply({b.x, a.y}), 0}, {p.apply(b), 0}, {p.apply({a.x, b.y}), 0}};
        const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        context.stream.quad(corners, uv,
                            {color.r * q.tint.r, color.g * q.tint.g, color.b * q.tint.b, color.a * q.tint.a});
    }
}

void UiPass::drawNode(const UiNode& node, RenderContext& context) {
    const SceneObject& o = *node.object;
    const Vec2 min = node.rectMin, max = node.rectMin + node.rectSize;
    if (const auto* image = enabledComponent<UiImage>(o)) {
        const Color color = image->color.withAlpha(image->color.a * node.alpha);
        if (color.a > 0.0f) {
            if (const GpuTexture* sprite = context.sprite(image->sprite)) {
                context.flush(nullptr);
                const UiPlacement& p = node.placement;
                const Vec3 corners[4] = {{p.apply(min), 0}, {p.apply({max.x, min.y}), 0}, {p.apply(max), 0},
                                         {p.apply({min.x, max.y}), 0}};
                const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                context.stream.quad(corners, uv, color);
                context.flush(sprite);
            } else {
                rectangle(node, min, max, color, context);
            }
        }
    }
    if (const auto* slider = enabledComponent<Slider>(o); slider && node.alpha > 0.0f) {
        const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        const float h = node.rectSize.y, midY = min.y + h / 2, fillX = min.x + node.rectSize.x * t;
        rectangle(node, {min.x, midY - h / 6}, {max.x, midY + h / 6}, Color{0.75f, 0.75f, 0.75f, node.alpha}, context);
        rectangle(node, {min.x, midY - h / 6}, {fillX, midY + h / 6}, Color{0.2f, 0.5f, 0.85f, node.alpha}, context);
        rectangle(node, {fillX - h / 3, min.y}, {fillX + h / 3, max.y}, Color{1.0f, 1.0f, 1.0f, node.alpha}, context);
    }
    if (const auto* label = enabledComponent<UiRichLabel>(o))
        drawLabel(node, *label, label->text, label->font, label->fontSize, label->alignment, label->color, false,
                  label->alignByGeometry, context);
    if (const auto* label = enabledComponent<RightToLeftLabel>(o))
        drawLabel(node, *label, label->text, label->font, label->fontSize, label->alignment, label->color, true,
                  label->alignByGeometry, context);
    if (const auto* label = enabledComponent<UiTextLabel>(o))
        drawLabel(node, *label, label->text, {}, label->fontSize, label->alignment, label->color, false, false,
                  context);
}

void UiPass::drawSplash(const StartupSplash& splash, Vec2 screen, RenderContext& context) {
    const float progress = splash.duration > 0.0f ? std::clamp(splash.elapsed() / splash.duration, 0.0f, 1.0f) : 1.0f;
    const Vec2 full[4] = {{0, 0}, {screen.x, 0}, {screen.x, screen.y}, {0, screen.y}};
    solidQuad(context.stream, full, splash.paperColor);
    // The mark: a page outline with a corner folded, above a thin progress bar.
    const float u = std::min(screen.x, screen.y) / 100.0f;
    const Vec2 c = screen * 0.5f + Vec2(0.0f, 12.0f * u);
    auto box = [&](Vec2 a, Vec2 b, Color color) {
        const Vec2 q[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        solidQuad(context.stream, q, color);
    };
    box(c + Vec2(-7, -10) * u, c + Vec2(7, 10) * u, splash.inkColor);
    box(c + Vec2(-6, -9) * u, c + Vec2(6, 9) * u, splash.paperColor);
    box(c + Vec2(-4, -2) * u, c + Vec2(4, 4) * u, splash.accentColor);
    const Vec2 bar = screen * 0.5f - Vec2(20.0f * u, 18.0f * u);
    box(bar, bar + Vec2(40.0f * u, 0.8f * u), splash.trackColor);
    box(bar, bar + Vec2(40.0f * u * progress, 0.8f * u), splash.inkColor);
    context.flush(nullptr);
}

void UiPass::clipTo(const UiNode& node, Vec2 screen, RenderContext& context) {
    Clip wanted;
    if (node.clipped) {
        // Whole pixels that the clip covers at least in part, within the screen.
        const Vec2 lo = glm::clamp(glm::floor(node.clipMin), Vec2(0.0f), screen);
        const Vec2 hi = glm::clamp(glm::ceil(node.clipMax), lo, screen);
        wanted = {true, static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
                  static_cast<GLsizei>(hi.y - lo.y)};
    }
    if (wanted == clip_) return;
    context.flush(nullptr);  // what was queued belongs to the clip in force until now
    if (wanted.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(wanted.x, wanted.y, wanted.width, wanted.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    clip_ = wanted;
}

void UiPass::draw(Engine& engine, const StartupSplash* splash, RenderContext& context) {
    const Vec2 screen(static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight));
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
    clip_ = {};
    context.program.setMatrix(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
    context.program.setTint(Color::white);
    if (splash) drawSplash(*splash, screen, context);
    collectUiLayers(engine, layers_);
    for (UiLayer* layer : layers_) {
        walkUiLayer(*layer, screen, [&](const UiNode& node) {
            if (node.alpha <= 0.0f) return false;  // nothing below a transparent fader shows
            clipTo(node, screen, context);
            drawNode(node, context);
            return true;
        });
        context.flush(nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    clip_ = {};
    glDepthMask(GL_TRUE);
}

}  // namespace engine
