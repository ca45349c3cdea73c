// The UI half of dialog_panel.h: labels, the button row's width and the group faders. A label
// or rectangle that a dialog needs and lacks throws MissingObjectError, which ends the calling
// step with one log line.
#include "gate/dialog_panel.h"

#include "motion/auto_motion.h"
#include "platform/engine/entity.h"
#include "platform/engine/ui.h"
#include "platform/text.h"

namespace gate {

namespace {
// The text renderer's label on `object`: the left-to-right panel's rich label, else the
// right-to-left label; callers fall back to a plain UI text label.
engine::LabelText* labelOn(const engine::SceneObject& object) {
    if (auto* rich = object.getComponent<engine::UiRichLabel>()) return rich;
    if (auto* rtl = object.getComponent<engine::RightToLeftLabel>()) return rtl;
    return nullptr;
}
}  // namespace

void setLabelText(engine::SceneObject& object, const std::string& text) {
    if (engine::LabelText* label = labelOn(object)) {
        label->text = text;
        return;
    }
    engine::require(object.getComponent<engine::UiTextLabel>()).text = text;
}

std::string labelText(const engine::SceneObject& object) {
    if (const engine::LabelText* label = labelOn(object)) return label->text;
    return engine::require(object.getComponent<engine::UiTextLabel>()).text;
}

void setRowWidth(engine::SceneObject& row, float width) {
    engine::require(row.getComponent<engine::UiRect>())
        .setSizeWithCurrentAnchors(engine::UiRect::Axis::horizontal, width);
}

float rowWidth(const engine::SceneObject& row) { return engine::require(row.getComponent<engine::UiRect>()).rectSize().x; }

float faderAlpha(const engine::SceneObject& object) {
    const auto* fader = object.getComponent<engine::GroupFader>();
    return fader ? fader->alpha : 1.0f;
}

namespace {
void collectFaders(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<engine::GroupFader>()) out.push_back(&o);
    for (engine::SceneObject* child : o.children()) collectFaders(*child, out);
}
}  // namespace

std::vector<engine::SceneObject*> activeFaderObjects(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> out;
    collectFaders(root, out);
    return out;
}

// A missing fader is seen by the motion's first step, which ends that routine with one log line.
engine::Routine fadeGroup(engine::SceneObject& object, float target, float duration) {
    return motion::AutoMotion::TransparencyTo(engine::Ref<engine::GroupFader>(object.getComponent<engine::GroupFader>()),
                                              target, duration, motion::EaseType::CubeOut);
}

}  // namespace gate
