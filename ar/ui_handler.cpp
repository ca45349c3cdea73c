#include "ar/ui_handler.h"

#include <algorithm>
#include <cctype>

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "motion/auto_motion.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "shell/app_settings.h"

namespace ar {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* obj = o.get()) obj->setActive(active);
}

void hideIntroPanel(const engine::Ref<engine::SceneObject>& panel) {
    engine::SceneObject* p = panel.get();
    if (!p) return;
    for (std::size_t i = 0; i < 2 && i < p->childCount(); ++i) p->child(i).setActive(false);
    p->setActive(false);
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void UIHandler::onCreated() {
    instance = this;
    IntroOPened = false;
    shell::ContentLinks::interfaceHandler.set(*this);
}

void UIHandler::beforeFirstFrame() { startRoutine(NoIntro()); }

engine::Routine UIHandler::NoIntro() {
    const engine::Ref<UIHandler> self(this);
    hideIntroPanel(IntroPanel);
    if (engine::SceneObject* ar = shell::AppSettings::ARCamera.get()) ar->setTag("MainCamera");
    if (engine::SceneObject* intro = IntroCamera.get()) intro->setTag("Untagged");
    IntroOPened = false;
    setActive(MenuCanvas, true);
    setActive(HomeCanvas, true);
    if (shell::AppSettings* settings = shell::AppSettings::instance.get())
        settings->optimizationSettings(shell::AppSettings::targetFrameRate);
    if (CustomTrackableEventHandler::TrackableCount <= 0) showInstruction(true);
    if (engine::SceneObject* intro = IntroCamera.get())
        if (auto* camera = intro->getComponent<engine::Camera>()) camera->setEnabled(false);
    co_await engine::endOfFrame();
    self->ApplyPlayerSettings();
}

void UIHandler::showInstruction(bool state) {
    engine().log().write("----------showInstruction------------");
    engine::SceneObject& panel = InstructionPanel.require();
    const engine::Ref<engine::GroupFader> fader(panel.getComponent<engine::GroupFader>());
    startRoutine(motion::AutoMotion::TransparencyTo(fader, state ? 1.0f : 0.0f, instructionFadeSeconds,
                                                    motion::EaseType::CubeOut));
}

void UIHandler::enableAudio(bool state) {
    MainScript* picker = MainScript::instance.get();
    if (!picker) return;
    for (const auto& scene : picker->scenes)
        if (AnnotatedScene* s = scene.get())
            if (engine::AudioSource* source = s->audioSource.get()) source->setVolume(state ? 1.0f : 0.0f);
}

void UIHandler::ApplyPlayerSettings() {
    const std::string value = lowered(engine().settings().getString(audioOptionKey, "true"));
    enableAudio(value != "false");
}

}  // namespace ar
