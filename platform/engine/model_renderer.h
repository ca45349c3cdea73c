// Draws a model (model.h) at its object, while enabled.
//
// A model renderer is a Renderer, so that whatever enables, disables, fades or colours the
// renderers of a subtree (a target found or lost, a border fading, a scene marked visited) does
// the same to models without knowing them. Its materials are not the model's: it holds one
// material, white unless set, whose colour tints every material of the model (their colours and
// alphas are multiplied by it). A fade of the renderer therefore fades the whole model, and
// recolouring it tints the model, whatever materials the file gives.
//
// Its bounds (localBounds, and the box a BoxCollider added to its object fits to) are the
// model's. fitColliders adds one box collider per node of the model that has a mesh, each fitted
// to that node's bounds, so that a ray hits the object where the model is drawn; the colliders
// are components of the renderer's own object.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/model.h"
#include "platform/engine/render.h"

namespace engine {

// Which colliders a model renderer gives its object.
enum class ModelColliders { none, fit };

class ModelRenderer final : public Renderer {
public:
    ModelRenderer() { materials().emplace_back(); }

    ModelRef model;
    ModelColliders colliders = ModelColliders::none;

    // The model's bounds; an empty box at the origin without a model.
    [[nodiscard]] LocalBox localBounds() const override;

    // Adds the fitted box colliders (see above) to the object; the number added. Nothing without
    // a model or on a renderer that is not attached.
    std::size_t fitColliders();
};

// Every model that a model renderer of a loaded scene (the active one and the kept one) holds,
// once each, in the order first met: objects inactive and renderers disabled count (a lost
// target's models are still in use), destroyed ones do not. `out` is cleared first.
void modelsInUse(const Engine& engine, std::vector<const Model*>& out);

}  // namespace engine
