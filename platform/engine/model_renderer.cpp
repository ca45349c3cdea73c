#include "platform/engine/model_renderer.h"

#include "platform/engine/physics.h"
#include "platform/engine/scene_object.h"

namespace engine {

LocalBox ModelRenderer::localBounds() const { return model ? model->bounds : LocalBox{}; }

std::size_t ModelRenderer::fitColliders() {
    if (!model || !attached()) return 0;
    std::size_t added = 0;
    for (const ModelNode& node : model->nodes) {
        if (node.mesh < 0) continue;
        // Outside a scene build the box fits itself to the whole model as it is added; its own
        // node's box replaces that at once (and inside a build, before it would fit).
        BoxCollider& box = object().addComponent<BoxCollider>();
        box.setCenter(node.bounds.center());
        box.setSize(node.bounds.size());
        ++added;
    }
    return added;
}

}  // namespace engine
