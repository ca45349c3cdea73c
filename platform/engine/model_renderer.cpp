#include "platform/engine/model_renderer.h"

#include <algorithm>

#include "platform/engine/engine.h"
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

namespace {

void collectModels(const SceneObject& object, std::vector<const Model*>& out) {
    if (object.destroyed()) return;
    for (const auto& owned : object.components()) {
        const auto* renderer = dynamic_cast<const ModelRenderer*>(owned.get());
        if (!renderer || !renderer->attached() || !renderer->model) continue;
        const Model* model = renderer->model.get();
        if (std::find(out.begin(), out.end(), model) == out.end()) out.push_back(model);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) collectModels(object.child(i), out);
}

}  // namespace

void modelsInUse(const Engine& engine, std::vector<const Model*>& out) {
    out.clear();
    for (const SceneObject* root : engine.allRoots()) collectModels(*root, out);
}

}  // namespace engine
