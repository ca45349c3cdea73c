/*
 * Flattens the active scene into one list of draw items and replays that list for each camera.
 * gather() must run before drawCameras(), and the scene must stay unchanged in between, because
 * the items hold raw pointers to components and materials. For each camera the shared list gets
 * new depths and is sorted again, then drawn as opaque items, contact shadows and blended items.
 * Drawing code that turns blending, culling or the depth test on or off puts it back afterwards,
 * since later items rely on the usual state.
 */
#include "platform/backends/desktop/renderer/scene_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene_light.h"
#include "platform/engine/scene_walk.h"
#include "platform/engine/splash.h"
#include "platform/engine/text_plate.h"
#include "platform/engine/text_mesh.h"
#include "platform/text.h"
#include "platform/tracking.h"

namespace engine {

namespace {

// One threshold governs the far-to-near sorting, the depth writes and the point where contact
// shadows are drawn, so these three cannot disagree about what counts as opaque.
constexpr int transparentQueue = 3000;

// Text meshes are rasterised at least this large, and scaled down to their size.
int rasterSizeFor(int fontSize) { return std::clamp(fontSize * 2, 48, GlyphAtlas::maxPixelSize); }

// Builds the inverse of the camera's pose directly from its axes, which must be perpendicular and
// of unit length. Forward is negated because the view looks down negative z: a point 5 units ahead
// of the camera gets z = -5.
Mat4 viewMatrix(Vec3 position, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 v(1.0f);
    const Vec3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        // glm indexes the column first, so v[c][r] writes row r.
        for (int c = 0; c < 3; ++c) v[c][r] = rows[r][c];
        // The translation is the camera position measured along the same axis, negated, so that
        // the camera itself lands on the origin.
        v[3][r] = -glm::dot(rows[r], position);
    }
    return v;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Queues a block's glyphs in the plane z = 0, with `unit` scaling block coordinates to local ones.
// Nothing is drawn here: the caller sets the matrix and flushes the stream.
void emitBlock(const TextBlock& block, float unit, Color color, QuadStream& stream) {
    for (const GlyphQuad& q : block.quads) {
        const Vec3 corners[4] = {{q.min.x * unit, q.min.y * unit, 0.0f},
                                 {q.max.x * unit, q.min.y * unit, 0.0f},
                                 {q.max.x * unit, q.max.y * unit, 0.0f},
                                 {q.min.x * unit, q.max.y * unit, 0.0f}};
        // The lower corners take uvMax.y, because v in the atlas runs opposite to the block's y.
        const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        stream.quad(corners, uv, times(color, q.tint));
    }
}

}  // namespace

// Clearing a vector keeps its capacity, so this room is reused from frame to frame; a larger scene
// still grows the list.
ScenePass::ScenePass() { items_.reserve(4096); }

// A material without a shader counts as lit. The prefix includes the slash and is case-sensitive,
// so "Unlit/Color" is unlit but "UnlitColor" is lit.
bool ScenePass::litMaterial(const Material& m) { return !m.shader || !m.shader->name().starts_with("Unlit/"); }

// Adds one footprint, as strong as the most opaque lit material: alphas 0.3 and 0.8 give 0.8.
// Renderers with no lit material, or with lit ones that are all fully transparent, add none. The
// page is searched for from the renderer's own object upwards.
void ScenePass::gatherShadow(const Renderer& renderer, const LocalBox& bounds) {
    float alpha = 0.0f;
    for (const Material& m : renderer.materials())
        if (litMaterial(m)) alpha = std::max(alpha, m.color.a);
    if (alpha <= 0.0f) return;
    for (const SceneObject* o = &renderer.object(); o; o = o->parent()) {
        const auto* page = o->getComponent<ImageTarget>();
        if (!page) continue;
        if (countsAsFound(page->status()) || everyPageShown_)
            shadows_.add(bounds, renderer.transform().worldMatrix(), alpha, *page);
        // The nearest page decides alone. If it is neither found nor shown by a camera, the search
        // still ends here, and a page further up does not receive the shadow.
        return;
    }
}

void ScenePass::gather(Engine& engine) {
    items_.clear();
    cameraView_.clear();
    shadows_.clear();
    light_ = nullptr;
    splash_ = nullptr;
    everyPageShown_ = false;
    // This has to be settled before the walk below, because gatherShadow reads the flag while
    // objects are being visited.
    for (const Camera* camera : engine.cameras().members())
        if (camera->showsPrintedPages) everyPageShown_ = true;
    // The counter runs across all kinds of items, so no two share a number and walk order can
    // break ties between, say, a sprite and a label on the same object.
    int order = 0;
    forEachActiveObject(engine, [&](SceneObject& o) {
        for (const auto& owned : o.components()) {
            const Component* c = owned.get();
            if (!c->isActiveAndEnabled()) continue;
            // A ModelRenderer is also a Renderer, so it has to be tested first; otherwise the next
            // branch would take it and look for a mesh or text beside it.
            if (const auto* model = dynamic_cast<const ModelRenderer*>(c)) {
                gatherModel(*model, order);
            } else if (const auto* r = dynamic_cast<const Renderer*>(c)) {
                // What a plain renderer draws is decided by the enabled component beside it. Text
                // wins over a mesh shape, and with neither the renderer is skipped.
                const bool text = enabledComponent<TextMesh>(o) != nullptr;
                const MeshShape* shape = text ? nullptr : enabledComponent<MeshShape>(o);
                if (!text && !shape) continue;
                // A mesh with two materials becomes two items, so its whole geometry is drawn
                // twice, and each item sorts by its own material's queue.
                for (const Material& m : r->materials())
                    items_.push_back({text ? Kind::textMesh : Kind::mesh, r, &m, m.renderQueue, order++, 0.0f});
                // A mesh casts a contact shadow if it has one normal per vertex, which lighting
                // needs as well.
                if (shape && shape->mesh && shape->mesh->normals.size() == shape->mesh->vertices.size())
                    gatherShadow(*r, shape->mesh->bounds);
            } else if (const auto* light = dynamic_cast<const SceneLight*>(c)) {
                // The first enabled light in walk order is kept and later ones are ignored. For
                // splashes below it is the reverse: the last one playing stays.
                if (!light_) light_ = light;
            } else if (dynamic_cast<const SpriteRenderer*>(c)) {
                items_.push_back({Kind::sprite, c, nullptr, transparentQueue, order++, 0.0f});
            } else if (dynamic_cast<const TextLabel3D*>(c)) {
                items_.push_back({Kind::label, c, nullptr, transparentQueue, order++, 0.0f});
            } else if (const auto* target = dynamic_cast<const ImageTarget*>(c)) {
                cameraView_.add(*target);
            } else if (const auto* splash = dynamic_cast<const StartupSplash*>(c)) {
                if (splash->playing()) splash_ = splash;
            }
        }
    });
    shadows_.settle();
}

// The renderer's first material supplies the tint and the base queue for the entire model; further
// materials affect neither. Without a model or any material, nothing is queued.
void ScenePass::gatherModel(const ModelRenderer& renderer, int& order) {
    if (!renderer.model || renderer.materials().empty()) return;
    const Model& model = *renderer.model;
    const Material& tint = renderer.materials().front();
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const int mesh = model.nodes[n].mesh;
        // A negative index marks a node that carries no mesh. drawModel relies on this filter when
        // it turns the index into an unsigned one.
        if (mesh < 0) continue;
        const auto& primitives = model.meshes[static_cast<std::size_t>(mesh)].primitives;
        for (std::size_t p = 0; p < primitives.size(); ++p) {
            const int material = primitives[p].material;
            const bool blended = material >= 0 && model.materials[static_cast<std::size_t>(material)].alphaMode ==
                                                      AlphaMode::blend;
            // Blended primitives are lifted into the transparent range but keep a later queue: a
            // tint queue of 2000 becomes 3000, while 3100 stays 3100. Other primitives of the same
            // model stay at the tint's queue.
            const int queue = blended ? std::max(tint.renderQueue, transparentQueue) : tint.renderQueue;
            items_.push_back({Kind::model, &renderer, &tint, queue, order++, 0.0f, static_cast<int>(n),
                              static_cast<int>(p)});
        }
    }
    // Each part casts its own footprint, so that the page shows where the parts stand.
    if (litMaterial(tint))
        for (const ModelNode& node : model.nodes)
            if (node.mesh >= 0) gatherShadow(renderer, node.bounds);
}

// The viewport rectangle is given in fractions of the screen: x 0.5, y 0, width 0.5 and height 1
// on 1920 by 1080 give origin (960, 0) and size (960, 1080). The axes are kept for sorting by
// depth and for turning sprites towards the camera.
ScenePass::Frame ScenePass::frameOf(const Camera& camera, Vec2 screen) {
    Frame f;
    f.camera = &camera;
    const Transform& t = camera.transform();
    f.position = t.position();
    f.right = t.right();
    f.up = t.up();
    f.forward = t.forward();
    const Rect& vp = camera.viewportRect;
    f.viewportOrigin = Vec2(vp.x, vp.y) * screen;
    f.viewportSize = Vec2(vp.width, vp.height) * screen;
    // The camera's own projection, the one its rays and screen points follow (its lens's, when
    // it shows a real camera's pictures).
    f.viewProjection = camera.projectionMatrix() * viewMatrix(f.position, f.right, f.up, f.forward);
    return f;
}

void ScenePass::drawCameras(Engine& engine, RenderContext& context) {
    const Vec2 screen(static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight));
    TrackingModule* tracking = TrackingModule::of(engine);
    const WorldLight light = worldLightOf(light_);
    for (Camera* camera : engine.cameras().members()) {
        const bool tracked = enabledComponent<TrackingCamera>(camera->object()) != nullptr;
        // The source stays null for an untracked camera or when the engine has no tracking module.
        const TrackingSource* source = tracked && tracking ? &tracking->source() : nullptr;
        const Frame frame = frameOf(*camera, screen);
        // A viewport under one pixel would truncate to zero width or height below, so the camera
        // is skipped before any GL state changes.
        if (frame.viewportSize.x < 1.0f || frame.viewportSize.y < 1.0f) continue;
        const auto x = static_cast<GLint>(frame.viewportOrigin.x), y = static_cast<GLint>(frame.viewportOrigin.y);
        const auto w = static_cast<GLsizei>(frame.viewportSize.x), h = static_cast<GLsizei>(frame.viewportSize.y);
        glViewport(x, y, w, h);
        // glClear ignores the viewport, so without the scissor this camera would wipe what earlier
        // cameras drew elsewhere on the screen.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        const Color bg = camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        // glClear honours the depth mask: with writes off, the old depth values would survive.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        context.useQuads();
        if (tracked || camera->showsPrintedPages)
            cameraView_.draw(*camera, frame.viewProjection, frame.viewportSize, source, context);

        // Depth is the distance along the view direction, not the straight-line distance. It is
        // taken at the object's position, so all parts of one model share a depth and fall back to
        // gathering order.
        for (Item& item : items_) item.depth = glm::dot(item.component->transform().position() - frame.position, frame.forward);
        // std::sort is not stable, but the unique order value makes the result definite. Opaque
        // items ignore depth. Two blended items in queue 3000 at depths 4 and 9 draw as 9, then 4;
        // at equal depths the one gathered first is drawn first.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.queue >= transparentQueue && a.depth != b.depth) return a.depth > b.depth;
            return a.order < b.order;
        });
        context.useMeshes();
        context.meshProgram.setView(light, frame.position);
        glEnable(GL_DEPTH_TEST);
        // Equal depth has to pass, because a mesh with several materials draws the same triangles
        // again at the same depth.
        glDepthFunc(GL_LEQUAL);
        // The contact shadows come after the opaque things, which hide them where they stand,
        // and before everything blended.
        const auto firstBlended = std::find_if(items_.begin(), items_.end(),
                                               [](const Item& i) { return i.queue >= transparentQueue; });
        for (auto it = items_.begin(); it != firstBlended; ++it) drawItem(*it, frame, context);
        // Drawing the opaque items may have left the mesh program bound, so the quad state is
        // restored before the shadows. With no blended items the loop after them is simply empty.
        context.useQuads();
        shadows_.draw(frame.viewProjection, context);
        for (auto it = firstBlended; it != items_.end(); ++it) drawItem(*it, frame, context);
        context.useQuads();
        glDisable(GL_DEPTH_TEST);
        // Blended items leave depth writes off, so they are turned on again here.
        glDepthMask(GL_TRUE);
        if (tracked) drawReticle(frame, screen, context);
    }
    // Later drawing gets the whole screen again instead of the last camera's rectangle.
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
}

// Draws one item with its own program, matrix and depth mask, so neighbours in the sorted list can
// be of different kinds. Early returns for invisible or missing content come before blending,
// culling or the depth test is changed, so they have nothing to restore.
void ScenePass::drawItem(const Item& item, const Frame& frame, RenderContext& context) {
    glDepthMask(item.queue < transparentQueue ? GL_TRUE : GL_FALSE);
    const Transform& t = item.component->transform();
    if (item.kind == Kind::mesh || item.kind == Kind::model) context.useMeshes();
    else context.useQuads();
    switch (item.kind) {
        case Kind::model:
            drawModel(item, frame, context);
            return;
        case Kind::mesh: {
            const Material& m = *item.material;
            if (m.color.a <= 0.0f) return;
            // The item stores the renderer, not the shape, so the shape is looked up again and its
            // mesh checked before use.
            const MeshShape* shape = enabledComponent<MeshShape>(item.component->object());
            if (!shape || !shape->mesh) return;
            const GpuMesh& gpu = context.meshes.get(shape->mesh);
            const GpuTexture* texture = context.sprite(m.texture);
            const Mat4 world = t.worldMatrix();
            context.meshProgram.setMesh(world, frame.viewProjection, m.color,
                                        {texture != nullptr, gpu.hasNormals && litMaterial(m)});
            if (texture) glBindTexture(GL_TEXTURE_2D, texture->id);
            glBindVertexArray(gpu.vertexArray);
            // An opaque colour without a texture covers what lies behind it: blending would only
            // cost a read of every pixel it covers. A closed mesh's far side is hidden by its
            // near side (and by depth), so it is left out instead of being shaded and then
            // covered. The view (x right, y up, z forward) mirrors the mesh's axes, so a
            // triangle counter-clockwise from outside is clockwise on the screen, unless a
            // mirroring transform turns it round once more.
            const bool covers = item.queue < transparentQueue && m.color.a >= 1.0f && !texture;
            // Culling needs a closed mesh and an opaque colour, but unlike `covers` it does not
            // depend on texture or queue. A closed, textured, opaque mesh is therefore culled and
            // still blended.
            const bool opaqueSolid = gpu.closed && m.color.a >= 1.0f;
            if (covers) glDisable(GL_BLEND);
            if (opaqueSolid) {
                glEnable(GL_CULL_FACE);
                // A scale of (-1, 1, 1) has determinant -1 and reverses the winding on screen, so
                // the front face switches to counter-clockwise.
                glFrontFace(glm::determinant(glm::mat3(world)) < 0.0f ? GL_CCW : GL_CW);
            }
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            context.triangles += gpu.indexCount / 3;
            if (opaqueSolid) glDisable(GL_CULL_FACE);
            if (covers) glEnable(GL_BLEND);
            ++context.drawCalls;
            return;
        }
        case Kind::textMesh: {
            const TextMesh* mesh = enabledComponent<TextMesh>(item.component->object());
            if (!mesh) return;
            const Color color = times(mesh->color, item.material->color);
            if (color.a <= 0.0f) return;
            // An explicit size wins, then the font's own pixel size, then 16. Small text is
            // rasterised larger: 16 doubles to 32 and is raised to 48.
            const int size = mesh->fontSize > 0 ? mesh->fontSize : (mesh->font ? mesh->font->pixelSize() : 16);
            const TextBlock& block = context.texts.textMesh(*mesh, rasterSizeFor(size), context.atlas, context.frame);
            context.program.setMatrix(frame.viewProjection * t.worldMatrix());
            context.program.setTint(Color::white);
            emitBlock(block, 1.0f, color, context.stream);
            // The matrix is a uniform shared by all queued quads, so this text must be drawn
            // before the next item replaces it.
            context.flush(nullptr);
            return;
        }
        case Kind::label: {
            const auto& label = static_cast<const TextLabel3D&>(*item.component);
            const Font* face = context.face(label.font);
            if (label.color.a <= 0.0f || !face) return;
            // The block is laid out in font pixels; this factor converts both its glyphs and its
            // plate to the units of the label's plane.
            const float unit = label.unitsPerFontPixel();
            const LabelRequest r = labelRequest(label, *face);
            const TextBlock& block = context.texts.label(label, r, context.atlas, context.frame);
            const Mat4 plane = frame.viewProjection * labelPlane(label, *frame.camera, labelCapHeight(label, *face));
            // A label that faces the camera is read, not placed among the things of the scene:
            // nothing it stands in or behind hides it.
            if (label.facesCamera) glDisable(GL_DEPTH_TEST);
            // The plate is drawn first so that the glyphs blend over it. A label without glyphs
            // gets no plate.
            if (label.plateColor.a > 0.0f && !block.quads.empty()) drawPlate(label, block.lineBox, plane, unit, context);
            // This follows drawPlate, which binds another program and then returns to this one.
            context.program.setMatrix(plane);
            context.program.setTint(Color::white);
            emitBlock(block, unit, label.color, context.stream);
            context.flush(nullptr);
            // Items after this label still need to be hidden by the opaque things.
            if (label.facesCamera) glEnable(GL_DEPTH_TEST);
            return;
        }
        case Kind::sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(*item.component);
            if (sprite.color.a <= 0.0f) return;
            const GpuTexture* texture = context.sprite(sprite.sprite);
            // The height sets the size and the texture's shape sets the width: 200 by 100 pixels
            // at scale 1 gives a quad 2 wide and 1 high. Without a usable texture the sprite is
            // square.
            const float aspect = texture && texture->height > 0
                                     ? static_cast<float>(texture->width) / static_cast<float>(texture->height)
                                     : 1.0f;
            const Vec3 scale = t.lossyScale();
            const Vec3 c = t.position();
            // The corners are built from the camera's axes, so the object's rotation has no effect
            // and just its position and scale count.
            const Vec3 right = frame.right * (0.5f * aspect * scale.x), up = frame.up * (0.5f * scale.y);
            const Vec3 corners[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
            const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            context.program.setMatrix(frame.viewProjection);
            context.program.setTint(Color::white);
            context.stream.quad(corners, uv, sprite.color);
            // The white texture stands in for a missing one, which leaves a quad in the sprite's
            // plain colour.
            context.flush(texture ? texture : &context.white);
            return;
        }
    }
}

// Draws one primitive of one node. The item's indices were taken from the model in gatherModel, so
// the model's nodes and meshes must not change between gathering and drawing.
void ScenePass::drawModel(const Item& item, const Frame& frame, RenderContext& context) {
    // Primitives without a material share this default one, built on first use.
    static const ModelMaterial defaultMaterial;
    const auto& renderer = static_cast<const ModelRenderer&>(*item.component);
    const Color tint = item.material->color;
    if (tint.a <= 0.0f || !renderer.model) return;
    const Model& model = *renderer.model;
    const ModelNode& node = model.nodes[static_cast<std::size_t>(item.node)];
    const auto mesh = static_cast<std::size_t>(node.mesh);
    const ModelPrimitive& primitive = model.meshes[mesh].primitives[static_cast<std::size_t>(item.primitive)];
    const ModelMaterial& m =
        primitive.material >= 0 ? model.materials[static_cast<std::size_t>(primitive.material)] : defaultMaterial;
    const GpuModel& gpu = context.models.get(renderer.model);
    const GpuPrimitive& drawn = gpu.meshes[mesh][static_cast<std::size_t>(item.primitive)];
    const GpuTexture* texture = nullptr;
    // A texture whose GL id is zero is treated as absent, so the primitive falls back to its base
    // colour.
    if (m.baseColorTexture >= 0 && gpu.textures[static_cast<std::size_t>(m.baseColorTexture)].id)
        texture = &gpu.textures[static_cast<std::size_t>(m.baseColorTexture)];
    // The renderer's colour tints the material's; its alpha fades whatever the alpha mode leaves.
    const Color base{m.baseColor.r * tint.r, m.baseColor.g * tint.g, m.baseColor.b * tint.b, m.baseColor.a};
    // The node's matrix applies first, placing the part within the model, and the object's
    // transform then places the model in the world.
    const Mat4 world = item.component->transform().worldMatrix() * node.model;
    // Light needs three things at once: normals, a material not marked unlit, and a lit shader on
    // the renderer. The tint's alpha travels separately from the base colour's.
    context.meshProgram.setMesh(world, frame.viewProjection, base,
                                {texture != nullptr, drawn.hasNormals && !m.unlit && litMaterial(*item.material),
                                 m.alphaMode, m.alphaCutoff, tint.a});
    if (texture) glBindTexture(GL_TEXTURE_2D, texture->id);
    glBindVertexArray(drawn.vertexArray);
    // As for meshes: what comes out opaque needs no blending, and a one-sided material's far
    // faces (counter-clockwise from outside, as the format winds them) are left out.
    const bool covers = item.queue < transparentQueue && tint.a >= 1.0f && m.alphaMode != AlphaMode::blend;
    if (covers) glDisable(GL_BLEND);
    if (!m.doubleSided) {
        glEnable(GL_CULL_FACE);
        // The determinant covers node and object together: if both mirror x, the two cancel out
        // and the winding stays clockwise.
        glFrontFace(glm::determinant(glm::mat3(world)) < 0.0f ? GL_CCW : GL_CW);
    }
    glDrawElements(GL_TRIANGLES, drawn.indexCount, GL_UNSIGNED_INT, nullptr);
    if (!m.doubleSided) glDisable(GL_CULL_FACE);
    if (covers) glEnable(GL_BLEND);
    ++context.drawCalls;
    context.triangles += drawn.indexCount / 3;
}

// Draws the plate with the rounded rectangle program in place of the usual quad program. Its shape
// stays in the block's font pixels, while the corner positions are scaled to the label's plane.
void ScenePass::drawPlate(const TextLabel3D& label, const TextBounds& lineBox, const Mat4& plane, float unit,
                          RenderContext& context) {
    const TextPlate plate = plateAround(lineBox, label.fontSize);
    const Vec2 centre((plate.box.minX + plate.box.maxX) * 0.5f, (plate.box.minY + plate.box.maxY) * 0.5f);
    const Vec2 half(plate.box.width() * 0.5f, plate.box.height() * 0.5f);
    RoundedShape shape;
    shape.halfSize = half;
    shape.radius = std::min(plate.radius, std::min(half.x, half.y));
    shape.outlineWidth = plate.outlineWidth;
    // Plate and outline fade with the text: an outline alpha of 0.8 under a label alpha of 0.5
    // gives 0.4.
    shape.outlineColor = label.plateOutlineColor.withAlpha(label.plateOutlineColor.a * label.color.a);
    const Vec2 local[4] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
    Vec3 corners[4];
    // Just the position is scaled by `unit`. The unscaled `local` values go in as texture
    // coordinates, because the shader compares them with halfSize and radius: with unit 0.01, a
    // half width of 50 spans 0.5 in the plane but stays 50 in the shader.
    for (int i = 0; i < 4; ++i) corners[i] = Vec3((centre + local[i]) * unit, 0.0f);
    context.flush(nullptr);  // what was queued lies below the plate
    context.rounded.use();
    context.rounded.setMatrix(plane);
    context.rounded.setShape(shape);
    context.stream.quad(corners, local, label.plateColor.withAlpha(label.plateColor.a * label.color.a));
    // The stream is flushed directly while the rounded program is bound, and a draw call is
    // counted if the flush reports one.
    if (context.stream.flush()) ++context.drawCalls;
    // The caller goes on to set the matrix and tint of this program for the glyphs, so it has to
    // be current again.
    context.program.use();
}

void ScenePass::drawReticle(const Frame& frame, Vec2 screen, RenderContext& context) {
    context.program.setMatrix(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
    context.program.setTint(Color::white);
    const Vec2 c = frame.viewportOrigin + frame.viewportSize * 0.5f;
    // The reticle grows in whole steps with the viewport's shorter side: 1080 gives 3, and small
    // viewports keep at least 1.
    const float unit = std::max(1.0f, std::round(std::min(frame.viewportSize.x, frame.viewportSize.y) / 360.0f));
    // All four corners share one texture coordinate, so a bar shows a single flat colour.
    const Vec2 uv[4] = {RenderContext::solidUv(), RenderContext::solidUv(), RenderContext::solidUv(),
                        RenderContext::solidUv()};
    auto bar = [&](Vec2 min, Vec2 max, Color color) {
        const Vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
        context.stream.quad(corners, uv, color);
    };
    // Four short arms around a gap, white on a dark outline, so it reads on any background.
    const float gap = 3 * unit, arm = 7 * unit, half = 0.5f * unit;
    // The first pass queues the dark bars, widened by `unit` on all sides, and the second lays the
    // white ones over them. With unit 3 a white arm is 3 by 21 and its dark backing 9 by 27. Both
    // passes share one flush, so queue order is what keeps white on top.
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? unit : 0.0f;
        const Color color = pass == 0 ? Color{0.0f, 0.0f, 0.0f, 0.6f} : Color::white;
        bar({c.x - half - o, c.y + gap - o}, {c.x + half + o, c.y + gap + arm + o}, color);
        bar({c.x - half - o, c.y - gap - arm - o}, {c.x + half + o, c.y - gap + o}, color);
        bar({c.x + gap - o, c.y - half - o}, {c.x + gap + arm + o, c.y + half + o}, color);
        bar({c.x - gap - arm - o, c.y - half - o}, {c.x - gap + o, c.y + half + o}, color);
    }
    context.flush(nullptr);
}

}  // namespace engine
