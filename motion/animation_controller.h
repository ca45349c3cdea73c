// The hold shared by the motions of one piece of content. A held motion (one given a
// controller) waits before its first step while the controller is present and `pause` is
// true; once stepping, it no longer looks. Present means a live component attached to a scene
// object: a destroyed controller, or one never attached, never holds anything.
//
// Before its first frame the controller clears `pause`; nothing else happens here.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

namespace motion {

// A function without arguments that returns bool.
using Predicate = engine::Predicate;

class AnimationController final : public engine::Component {
public:
    bool pause = false;

    // True while `controller` is present and paused.
    [[nodiscard]] static bool holds(const engine::Ref<AnimationController>& controller) {
        const AnimationController* c = controller.get();
        return c && c->attached() && c->pause;
    }

protected:
    void beforeFirstFrame() override { pause = false; }
};

}  // namespace motion
