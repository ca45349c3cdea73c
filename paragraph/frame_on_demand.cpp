/*
 * Sizes the bars and the collider from the size fields, which are read when create and fitCollider
 * run, so a later change of size shows once both are called again.
 */
#include "paragraph/frame_on_demand.h"

#include "platform/engine/physics.h"

namespace paragraph {

using engine::Vec3;

void FrameOnDemand::create() {
    // With Width 10, Height 6 and Thickness 1, the bottom and top bars are 8 wide at y -2.5 and
    // 2.5, and the side bars are 6 high at x -4.5 and 4.5. Width must exceed twice Thickness to
    // keep the horizontal bars' scale positive.
    const float W = Width, H = Height, t = Thickness;
    B->transform().setLocalScale({W - 2.0f * t, t, 1.0f});
    B->transform().setLocalPosition({0.0f, -(H / 2.0f - t / 2.0f), 0.0f});
    T->transform().setLocalScale({W - 2.0f * t, t, 1.0f});
    T->transform().setLocalPosition({0.0f, H / 2.0f - t / 2.0f, 0.0f});
    L->transform().setLocalScale({t, H, 1.0f});
    L->transform().setLocalPosition({-(W / 2.0f - t / 2.0f), 0.0f, 0.0f});
    R->transform().setLocalScale({t, H, 1.0f});
    R->transform().setLocalPosition({W / 2.0f - t / 2.0f, 0.0f, 0.0f});
    for (const engine::Ref<engine::SceneObject>* bar : {&B, &T, &L, &R})
        engine::require((*bar)->getComponent<engine::Renderer>()).setMaterial(mat);
}

void FrameOnDemand::fitCollider() {
    engine::BoxCollider& box = engine::require(getComponent<engine::BoxCollider>());
    box.setCenter(Vec3(0.0f));
    box.setSize({Width, Height, 1.0f});
}

void FrameOnDemand::showHide(bool state) {
    enableCollider(state);
    for (engine::Renderer* r : object().componentsInChildren<engine::Renderer>()) r->setEnabled(state);
}

void FrameOnDemand::enableCollider(bool state) {
    engine::require(getComponent<engine::BoxCollider>()).setEnabled(state);
}

}  // namespace paragraph
