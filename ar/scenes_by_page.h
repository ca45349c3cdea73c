// The scenes of the picker grouped by the page they stand on: pages in the order their first
// scene comes in the picker, each page's scenes in the picker's order. A scene that is gone, or
// stands on no page, is left out.
#pragma once

#include <vector>

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "platform/engine/entity.h"

namespace ar {

struct PageScenes {
    engine::Ref<CustomTrackableEventHandler> handler;
    std::vector<engine::Ref<AnnotatedScene>> scenes;
};

[[nodiscard]] std::vector<PageScenes> scenesByPage(const MainScript& picker);

}  // namespace ar
