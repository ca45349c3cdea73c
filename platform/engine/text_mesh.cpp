/*
 * Each query lays the text out anew from the current public fields, so a changed text, font or
 * size shows in the next result and no cache needs invalidating.
 */
#include "platform/engine/text_mesh.h"

#include "platform/engine/render.h"
#include "platform/engine/scene_object.h"

namespace engine {

TextBounds TextMesh::localBounds() const {
    if (!font) return {};
    return layoutText(text, *font, layoutSettings()).bounds;
}

LocalBox TextMesh::localBox() const {
    const TextBounds b = localBounds();
    return {Vec3(b.minX, b.minY, 0.0f), Vec3(b.maxX, b.maxY, 0.0f)};
}

Renderer& TextMesh::renderer() {
    if (auto* r = object().getComponent<Renderer>()) return *r;
    return object().addComponent<Renderer>();
}

}  // namespace engine
