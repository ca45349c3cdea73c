// The structural half of dialog_panel.h: finding a panel's parts and its buttons. The label,
// width and fader operations live beside the UI components they drive.
#include "gate/dialog_panel.h"

#include "platform/engine/entity.h"

namespace gate {

namespace {
void collectButtons(engine::SceneObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeInHierarchy()) return;
    for (engine::Button* b : o.getComponents<engine::Button>()) out.push_back(b);
    for (engine::SceneObject* child : o.children()) collectButtons(*child, out);
}
}  // namespace

std::vector<engine::Button*> buttonsDepthFirst(engine::SceneObject& panel) {
    std::vector<engine::Button*> out;
    collectButtons(panel, out);
    return out;
}

void bindListeners(engine::Button& button, Listeners listeners) {
    button.removeAllListeners();
    for (auto& listener : listeners) button.addListener(std::move(listener));
}

DialogPanel findDialogPanel(engine::SceneObject& root, std::size_t panelIndex) {
    DialogPanel p;
    p.panel = &root.child(panelIndex);
    p.content = &p.panel->child(1);
    p.title = &engine::require(p.content->findChild("Title"));
    p.body = &engine::require(p.content->findChild("Body"));
    p.buttons = buttonsDepthFirst(*p.panel);
    return p;
}

}  // namespace gate
