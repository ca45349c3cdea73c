/*
 * Walks the picker's scenes once and looks up each one's page among the groups made so far, so
 * both orders come from the picker.
 */
#include "ar/scenes_by_page.h"

#include <algorithm>

namespace ar {

std::vector<PageScenes> scenesByPage(const MainScript& picker) {
    std::vector<PageScenes> pages;
    for (const auto& ref : picker.scenes) {
        AnnotatedScene* scene = ref.get();
        if (!scene) continue;
        CustomTrackableEventHandler* handler = scene->object().componentInParent<CustomTrackableEventHandler>();
        if (!handler) continue;
        auto it = std::find_if(pages.begin(), pages.end(), [&](const PageScenes& p) { return p.handler.get() == handler; });
        if (it == pages.end()) {
            pages.push_back({handler, {}});
            // push_back may move the vector's storage, which invalidates iterators.
            it = pages.end() - 1;
        }
        it->scenes.emplace_back(scene);
    }
    return pages;
}

}  // namespace ar
