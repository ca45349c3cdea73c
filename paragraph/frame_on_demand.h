// FrameOnDemand: a rectangular frame of a given outer size built from four bar objects, with a
// box collider over the whole frame. The frame lies in the object's local x-y plane, centred
// on its origin; the side bars run the full height and the top and bottom bars fit between
// them. Each bar is expected to measure one unit along x and y at scale 1 (a unit quad or cube).
//
// Before its first frame: create(), then fitCollider(). A missing bar or collider ends that
// step with one log line (the frame loop writes it).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/scene_object.h"

namespace paragraph {

class FrameOnDemand final : public engine::Component {
public:
    float Width = 0.0f;
    float Height = 0.0f;
    float Thickness = 0.0f;
    engine::Ref<engine::SceneObject> B;  // bottom
    engine::Ref<engine::SceneObject> T;  // top
    engine::Ref<engine::SceneObject> L;  // left
    engine::Ref<engine::SceneObject> R;  // right
    engine::Material mat;

    // Sizes and places the four bars and gives each bar's renderer `mat`.
    void create();
    // The frame object's box collider becomes Width x Height x 1, centred.
    void fitCollider();
    // Switches the collider and every renderer on an active object of the subtree.
    void showHide(bool state);
    // Switches the collider alone.
    void enableCollider(bool state);

protected:
    void beforeFirstFrame() override {
        create();
        fitCollider();
    }
};

}  // namespace paragraph
