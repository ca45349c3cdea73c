/*
 * Draws the splash and the UI layers in screen pixels, back to front, without depth testing.
 * draw() sets the GL state and matrices, then walks each layer; for each visible node clipTo()
 * sets the scissor and drawNode() draws its image, slider and labels. Quads collect in the
 * context's stream, so they must be flushed before the texture, program or scissor they rely on
 * changes. Between calls context.program is the program in use: code that switches to another must
 * switch back.
 */
#include "platform/backends/desktop/renderer/ui_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_walk.h"
#include "platform/engine/splash.h"
#include "platform/engine/ui_drawn.h"
#include "platform/engine/ui_switch.h"
#include "platform/text.h"

namespace engine {

namespace {

void solidQuad(RenderContext& context, const Vec2 (&corners)[4], Color color) {
    const Vec3 p[4] = {{corners[0], 0}, {corners[1], 0}, {corners[2], 0}, {corners[3], 0}};
    context.plainQuad(p, color);
}

}  // namespace

// The corners run round the rectangle from `min`. Each goes through the placement separately, so a
// rotated or scaled node keeps its shape.
void UiPass::rectangle(const UiNode& node, Vec2 min, Vec2 max, Color color, RenderContext& context) {
    const UiPlacement& p = node.placement;
    const Vec2 corners[4] = {p.apply(min), p.apply({max.x, min.y}), p.apply(max), p.apply({min.x, max.y})};
    solidQuad(context, corners, color);
}

// Draws the shape at once instead of leaving it queued, since its parameters are uniforms that the
// next shape overwrites. The caller's halfSize is ignored and computed from the corners; an empty
// rectangle draws nothing, its shadow included.
void UiPass::roundedRectangle(const UiNode& node, Vec2 min, Vec2 max, Color color, RoundedShape shape,
                              RenderContext& context) {
    shape.halfSize = (max - min) * 0.5f;
    if (shape.halfSize.x <= 0.0f || shape.halfSize.y <= 0.0f) return;
    const Vec2 centre = (min + max) * 0.5f;
    // The quad is larger than the body by what the shape draws outside it; a quad of the body's
    // size would cut that off.
    const Vec2 reach = shape.halfSize + Vec2(shape.reach());
    const UiPlacement& p = node.placement;
    // A grid of 4 x 4 points from the centre: the quad's reach outside, the plain middle
    // inside. Neighbouring cells share their corners, so each pixel is drawn once.
    const float pixelsPerUnit = std::min(glm::length(p.axisX), glm::length(p.axisY));
    // The inset is given the size of one pixel in the node's units: 0.5 at 2 pixels per unit. The
    // shorter axis is used, which gives the larger value when the scales differ. A collapsed
    // placement passes 0 instead of dividing by zero.
    const Vec2 plain = shape.halfSize - Vec2(shape.plainInset(pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f));
    // The split is made only when the plain middle extends at least 2 pixels from the centre each
    // way. A plain half size of 44 x 14 at 0.1 pixels per unit reaches only 1.4 pixels vertically,
    // so the shape is drawn as one quad.
    const bool split = pixelsPerUnit > 0.0f && shape.plainInside(color) && plain.x * pixelsPerUnit >= 2.0f &&
                       plain.y * pixelsPerUnit >= 2.0f;
    context.flush(nullptr);  // what was queued lies below this shape
    context.rounded.use();
    context.rounded.setShape(shape);
    if (split) {
        const float xs[4] = {-reach.x, -plain.x, plain.x, reach.x}, ys[4] = {-reach.y, -plain.y, plain.y, reach.y};
        Vec3 screen[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) screen[i][j] = {p.apply(centre + Vec2(xs[i], ys[j])), 0};
        // The ring of eight cells round the middle goes through the shape's program; the middle,
        // where that program shows the body colour alone, is a plain quad (it overlaps nothing
        // else of the shape).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The middle cell is left for the plain quad below; drawing it here as well would
                // blend a translucent colour twice.
                if (i == 1 && j == 1) continue;
                const Vec3 corners[4] = {screen[i][j], screen[i + 1][j], screen[i + 1][j + 1], screen[i][j + 1]};
                const Vec2 local[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
                context.stream.quad(corners, local, color);
            }
        // The ring has to leave the stream while the shape's program is still in use.
        if (context.stream.flush()) ++context.drawCalls;
        context.program.use();
        const Vec3 middle[4] = {screen[1][1], screen[2][1], screen[2][2], screen[1][2]};
        context.plainQuad(middle, color);
        return;
    }
    // These offsets from the centre place the corners and also travel as texture coordinates,
    // which tell the shape's program where each fragment lies.
    const Vec2 local[4] = {-reach, {reach.x, -reach.y}, reach, {-reach.x, reach.y}};
    const Vec3 corners[4] = {{p.apply(centre + local[0]), 0}, {p.apply(centre + local[1]), 0},
                             {p.apply(centre + local[2]), 0}, {p.apply(centre + local[3]), 0}};
    context.stream.quad(corners, local, color);
    if (context.stream.flush()) ++context.drawCalls;
    context.program.use();
}

// Lays the text out at its size on the screen, so that glyphs are rasterised one to one, then
// divides the quads back into the node's units for the placement to transform. The glyphs stay
// queued in the stream.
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
    // Taken from the rounded size, not from node.scale: font size 15 at scale 1.5 gives 22.5,
    // rounded to 23, so s is 23/15. The box is multiplied and the quads divided by the same
    // number, so the rounding does not shift the text within its rectangle.
    const float s = static_cast<float>(r.layoutSize) / static_cast<float>(fontSize);
    r.anchor = anchor;
    r.boxMin = node.rectMin * s;
    r.boxSize = node.rectSize * s;
    r.rightToLeft = rightToLeft && hasRightToLeftLetter(text);
    r.alignByGeometry = alignByGeometry;
    // The colour is not in the request; it is multiplied into the tints below, so the cached block
    // serves any colour.
    const TextBlock& block = context.texts.label(owner, r, context.atlas, context.frame);
    const UiPlacement& p = node.placement;
    for (const GlyphQuad& q : block.quads) {
        const Vec2 a = q.min / s, b = q.max / s;
        const Vec3 corners[4] = {{p.apply(a), 0}, {p.apply({b.x, a.y}), 0}, {p.apply(b), 0}, {p.apply({a.x, b.y}), 0}};
        // Corners start at the bottom left while uvMin belongs to the top left, so the bottom
        // corners take the larger v.
        const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        context.stream.quad(corners, uv,
                            {color.r * q.tint.r, color.g * q.tint.g, color.b * q.tint.b, color.a * q.tint.a});
    }
}

// Paints from back to front: row, track, knob. `trackColor` is used as passed, while the row and
// knob colours are multiplied by `fade` here.
void UiPass::drawSwitch(const UiNode& node, const UiSwitch& look, Color trackColor, float fade, RenderContext& context) {
    const Vec2 min = node.rectMin, max = node.rectMin + node.rectSize;
    const auto faded = [&](Color c) { return c.withAlpha(c.a * fade); };
    RoundedShape row;
    row.radius = look.rowRadius;
    if (look.rowColor.a > 0.0f) roundedRectangle(node, min, max, faded(look.rowColor), row, context);
    const UiSwitch::Layout l = look.layout(node.rectMin, node.rectSize);
    RoundedShape track;
    // Half the height as radius makes the ends semicircles: a track 30 high gets 15.
    track.radius = (l.trackMax.y - l.trackMin.y) * 0.5f;
    roundedRectangle(node, l.trackMin, l.trackMax, trackColor, track, context);
    RoundedShape knob;
    knob.radius = l.knobRadius;
    knob.shadowColor = faded(Color{0.0f, 0.0f, 0.0f, 0.25f});
    knob.shadowOffset = {0.0f, -2.0f};
    knob.shadowSoftness = 4.0f;
    // A square of twice the radius with that corner radius comes out as a circle.
    roundedRectangle(node, l.knobCentre - Vec2(l.knobRadius), l.knobCentre + Vec2(l.knobRadius), faded(look.knobColor),
                     knob, context);
}

void UiPass::drawSlider(const UiNode& node, const Slider& slider, RenderContext& context) {
    // The handle is a circle as tall as the rectangle; the track runs between the handle's
    // centres at either end, so the handle never leaves the rectangle.
    const Vec2 min = node.rectMin, max = node.rectMin + node.rectSize;
    // Clamped so that an out-of-range value cannot push the handle off the track.
    const float value = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float t = slider.rightToLeft ? 1.0f - value : value;
    const float h = node.rectSize.y, r = h / 2, midY = min.y + r;
    // In a rectangle 200 x 20 starting at 0, the handle's centre runs from 10 to 190; a value of
    // 0.25 puts it at 55, or at 145 from right to left. The max keeps the track from turning
    // inside out when the rectangle is narrower than it is high.
    const float x0 = min.x + r, x1 = std::max(x0, max.x - r), handleX = x0 + (x1 - x0) * t;
    // This is half the bar's thickness and also its corner radius: a height of 40 gives a bar 10
    // thick, and the lower limit keeps it at least 4.
    const float track = std::max(h / 8, 2.0f);
    const auto faded = [&](Color c) { return c.withAlpha(c.a * node.alpha); };
    RoundedShape bar;
    bar.radius = track;
    roundedRectangle(node, {x0 - track, midY - track}, {x1 + track, midY + track}, faded(slider.trackColor), bar, context);
    // The fill runs from the range's minimum end to the handle.
    const float fillFrom = slider.rightToLeft ? x1 + track : x0 - track;
    // The fill passes the handle's centre by its own radius, so at the minimum it is still a full
    // circle and not an empty shape. min and max put the corners in order for either direction.
    roundedRectangle(node, {std::min(fillFrom, handleX - track), midY - track},
                     {std::max(fillFrom, handleX + track), midY + track}, faded(slider.fillColor), bar, context);
    RoundedShape knob;
    // At 0.8 of r, the knob leaves a tenth of the height free above and below: in a rectangle 40
    // high it is 32 across.
    knob.radius = r * 0.8f;
    knob.shadowColor = faded(slider.handleShadowColor);
    knob.shadowOffset = {0.0f, -h / 20};
    knob.shadowSoftness = h / 10;
    roundedRectangle(node, {handleX - r * 0.8f, midY - r * 0.8f}, {handleX + r * 0.8f, midY + r * 0.8f},
                     faded(slider.handleColor), knob, context);
}

// The order here is the stacking order within a node: image, then slider, then text on top.
void UiPass::drawNode(const UiNode& node, RenderContext& context) {
    const SceneObject& o = *node.object;
    const Vec2 min = node.rectMin, max = node.rectMin + node.rectSize;
    if (const auto* image = enabledComponent<UiImage>(o)) {
        const Color color = drawnColor(image->color, *image, enabledComponent<Button>(o), node.alpha);
        const float fade = image->fadeAlpha() * node.alpha;
        // A switch takes the place of the image's own drawing. Otherwise a sprite that loads comes
        // before the rounded shape, and the plain rectangle is last; an image with no alpha left
        // draws nothing, outline and shadow included.
        if (const auto* look = enabledComponent<UiSwitch>(o)) {
            if (fade > 0.0f) drawSwitch(node, *look, look->trackColor(color), fade, context);
        } else if (color.a > 0.0f) {
            if (const GpuTexture* sprite = context.sprite(image->sprite)) {
                // The sprite has its own texture, so earlier quads are sent first and the sprite's
                // quad goes alone in the flush that names it.
                context.flush(nullptr);
                const UiPlacement& p = node.placement;
                const Vec3 corners[4] = {{p.apply(min), 0}, {p.apply({max.x, min.y}), 0}, {p.apply(max), 0},
                                         {p.apply({min.x, max.y}), 0}};
                // Images are uploaded top row first, so v is 1 at the bottom corners.
                const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                context.stream.quad(corners, uv, color);
                context.flush(sprite);
            } else if (image->shaped()) {
                RoundedShape shape;
                shape.radius = image->cornerRadius;
                shape.outlineWidth = image->outlineWidth;
                shape.outlineColor = image->outlineColor.withAlpha(image->outlineColor.a * fade);
                shape.shadowColor = image->shadowColor.withAlpha(image->shadowColor.a * fade);
                shape.shadowOffset = image->shadowOffset;
                shape.shadowSoftness = image->shadowSoftness;
                roundedRectangle(node, min, max, color, shape, context);
            } else {
                rectangle(node, min, max, color, context);
            }
        }
    }
    if (node.alpha > 0.0f) {
        // A slider is drawn along its track: its own rectangle, or the child's that it names.
        const Slider* slider = enabledComponent<Slider>(o);
        // A slider that names a track is not drawn at its own node but when the walk reaches that
        // track, with the track's rectangle and alpha. Only the direct parent is looked at, so the
        // track must be a child of the slider's object.
        if (slider && slider->track) slider = nullptr;
        if (const SceneObject* parent = o.parent(); !slider && parent) {
            const Slider* above = enabledComponent<Slider>(*parent);
            if (above && above->track && above->track.get() == o.getComponent<UiRect>()) slider = above;
        }
        if (slider) drawSlider(node, *slider, context);
    }
    if (const auto* label = enabledComponent<UiRichLabel>(o))
        drawLabel(node, *label, label->text, label->font, label->fontSize, label->alignment, label->color, false,
                  label->alignByGeometry, context);
    if (const auto* label = enabledComponent<RightToLeftLabel>(o))
        drawLabel(node, *label, label->text, label->font, label->fontSize, label->alignment, label->color, true,
                  label->alignByGeometry, context);
    // The label's own fade is multiplied in here; drawLabel() applies the node's alpha, as for the
    // other labels.
    if (const auto* label = enabledComponent<UiTextLabel>(o))
        drawLabel(node, *label, label->text, {}, label->fontSize, label->alignment,
                  label->color.withAlpha(label->color.a * label->fadeAlpha()), false, false, context);
}

void UiPass::drawSplash(const StartupSplash& splash, Vec2 screen, RenderContext& context) {
    // A splash with no duration counts as finished, which also avoids dividing by zero.
    const float progress = splash.duration > 0.0f ? std::clamp(splash.elapsed() / splash.duration, 0.0f, 1.0f) : 1.0f;
    const Vec2 full[4] = {{0, 0}, {screen.x, 0}, {screen.x, screen.y}, {0, screen.y}};
    solidQuad(context, full, splash.paperColor);
    // The mark: a page outline with a corner folded, above a thin progress bar.
    const float u = std::min(screen.x, screen.y) / 100.0f;
    const Vec2 c = screen * 0.5f + Vec2(0.0f, 12.0f * u);
    auto box = [&](Vec2 a, Vec2 b, Color color) {
        const Vec2 q[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        solidQuad(context, q, color);
    };
    // The outline is two filled boxes: 14 x 20 units of ink with 12 x 18 of paper over it leave a
    // border one unit wide.
    box(c + Vec2(-7, -10) * u, c + Vec2(7, 10) * u, splash.inkColor);
    box(c + Vec2(-6, -9) * u, c + Vec2(6, 9) * u, splash.paperColor);
    box(c + Vec2(-4, -2) * u, c + Vec2(4, 4) * u, splash.accentColor);
    const Vec2 bar = screen * 0.5f - Vec2(20.0f * u, 18.0f * u);
    box(bar, bar + Vec2(40.0f * u, 0.8f * u), splash.trackColor);
    // The filled part grows from the left over the whole track: at progress 0.25 it is 10 of 40
    // units.
    box(bar, bar + Vec2(40.0f * u * progress, 0.8f * u), splash.inkColor);
    context.flush(nullptr);
}

void UiPass::clipTo(const UiNode& node, Vec2 screen, RenderContext& context) {
    Clip wanted;
    if (node.clipped) {
        // Whole pixels that the clip covers at least in part, within the screen.
        const Vec2 lo = glm::clamp(glm::floor(node.clipMin), Vec2(0.0f), screen);
        // The upper corner is clamped from `lo`, so sizes are never negative, which glScissor
        // would reject; a clip wholly off the screen becomes empty. A clip from 10.4 to 50.2
        // becomes 10 to 51, 41 pixels.
        const Vec2 hi = glm::clamp(glm::ceil(node.clipMax), lo, screen);
        wanted = {true, static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
                  static_cast<GLsizei>(hi.y - lo.y)};
    }
    // Neighbouring nodes with the same clip go on sharing one batch.
    if (wanted == clip_) return;
    context.flush(nullptr);  // what was queued belongs to the clip in force until now
    if (wanted.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(wanted.x, wanted.y, wanted.width, wanted.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // clip_ mirrors the GL scissor state; anything that changes the scissor directly must reset
    // it, as draw() does.
    clip_ = wanted;
}

void UiPass::draw(Engine& engine, const StartupSplash* splash, RenderContext& context) {
    const Vec2 screen(static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight));
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    // Drawing order alone decides what lies on top, so the UI neither tests nor writes depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
    // Reset together with the scissor, or the first clipTo() would compare against a clip that is
    // no longer set.
    clip_ = {};
    // One unit is one pixel, with the origin at the bottom left and y up as in glScissor, so clip
    // rectangles need no flip.
    const Mat4 pixels = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    // Each program has its own matrix, and setting it affects the program in use, so each is
    // selected in turn. context.program comes last because the drawing code expects it to be in
    // use.
    context.rounded.use();
    context.rounded.setMatrix(pixels);
    context.solid.use();
    context.solid.setMatrix(pixels);
    context.program.use();
    context.program.setMatrix(pixels);
    context.program.setTint(Color::white);
    // The splash is drawn first, so the UI layers come out on top of it.
    if (splash) drawSplash(*splash, screen, context);
    collectUiLayers(engine, layers_);
    for (UiLayer* layer : layers_) {
        walkUiLayer(*layer, screen, [&](const UiNode& node) {
            if (node.alpha <= 0.0f) return false;  // nothing below a transparent fader shows
            clipTo(node, screen, context);
            drawNode(node, context);
            return true;
        });
        // Sends the layer's remaining quads under the clip they were queued for; after the last
        // layer this must happen before the scissor is switched off.
        context.flush(nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    clip_ = {};
    // Depth writes are turned back on because a later depth clear obeys this mask and would
    // otherwise do nothing. The depth test is left off.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
