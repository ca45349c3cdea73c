// cursor: the view-centre watcher, on an object that follows the viewing camera. Each frame it
// casts a thin sphere along its forward direction; the open scene's narration and waits run
// only while that centre rests on the scene and the side menu is closed. The decision is made
// anew every frame and overrides what the tracking handler set. The last one created is the
// view centre that the guided tour rests on (instance).
#pragma once

#include "platform/engine.h"

namespace ar {

class AnnotatedScene;

class cursor final : public engine::Component {
public:
    static constexpr float sphereRadius = 0.000005f;
    static constexpr float maxDistance = 10000.0f;

    // The scene under the view centre in the last frame; none when nothing was hit.
    static inline engine::Ref<AnnotatedScene> pickedObject;
    static inline engine::Ref<cursor> instance;

protected:
    void onCreated() override { instance = this; }
    void onDestroyed() override {
        if (instance.get() == this) instance.reset();
    }
    void everyFrame() override;
};

}  // namespace ar
