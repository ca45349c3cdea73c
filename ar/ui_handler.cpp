/*
 * Runs the intro, the instruction panel and the narration volume from one handler. NoIntro sets
 * the first state; openIntro and CloseIntro then switch between the intro and the AR view,
 * changing the panel, the camera tags and IntroOPened together. repeatIntro goes through both by
 * way of repeatIntroduction, while skipIntro drops whatever is running and closes. Option clicks
 * arrive in OptionMenu, which hands them to the component concerned. ApplyPlayerSettings reads the
 * stored audio option after start-up and again at each opening.
 */
#include "ar/ui_handler.h"

#include <algorithm>
#include <cctype>

#include "ar/annotated_scene.h"
#include "ar/auto_play.h"
#include "ar/book_mode.h"
#include "ar/page_swipe.h"
#include "ar/caption_bar.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/page_bar.h"
#include "ar/scene_scale.h"
#include "motion/auto_motion.h"
#include "platform/engine/audio.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "shell/app_settings.h"

namespace ar {

namespace {
void setActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* obj = o.get()) obj->setActive(active);
}

// Shows or hides the intro panel's first child (`first`), second child (`second`) and the panel.
void setIntroPanel(const engine::Ref<engine::SceneObject>& panel, bool first, bool second, bool self) {
    engine::SceneObject& p = panel.require();
    p.child(0).setActive(first);
    p.child(1).setActive(second);
    p.setActive(self);
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void fixFrameRate() {
    if (shell::AppSettings* settings = shell::AppSettings::instance.get())
        settings->optimizationSettings(shell::AppSettings::targetFrameRate);
}

// In the book without the camera every page counts as in view.
bool noTargetInView() { return CustomTrackableEventHandler::TrackableCount <= 0 && !BookMode::inForce(); }
}  // namespace

void UIHandler::onCreated() {
    instance = this;
    IntroOPened = false;
    shell::ContentLinks::interfaceHandler.set(*this);
    shell::ContentLinks::optionMenu.set(*this);
}

void UIHandler::beforeFirstFrame() { startRoutine(NoIntro()); }

engine::Camera* UIHandler::introCamera() const {
    const paragraph::Pragraph3D* intro = Intro.get();
    return intro ? intro->object().componentInParent<engine::Camera>() : nullptr;
}

void UIHandler::makeMainCamera(bool introIsMain) {
    // In the book without the camera the navigator's camera stands in for the AR camera.
    BookMode* book = BookMode::inForce() ? BookMode::instance.get() : nullptr;
    // At most one of the three cameras is given "MainCamera": the intro's when introIsMain,
    // otherwise the navigator's in the book, otherwise the AR camera.
    if (engine::SceneObject* ar = shell::AppSettings::ARCamera.get()) ar->setTag(introIsMain || book ? "Untagged" : "MainCamera");
    if (book) book->object().setTag(introIsMain ? "Untagged" : "MainCamera");
    if (engine::Camera* intro = introCamera()) intro->object().setTag(introIsMain ? "MainCamera" : "Untagged");
}

engine::Routine UIHandler::NoIntro() {
    const engine::Ref<UIHandler> self(this);
    // A scene may lack an intro, so the panel and the camera are optional here; openIntro and
    // CloseIntro require the panel and the paragraph.
    if (IntroPanel) setIntroPanel(IntroPanel, false, false, false);
    makeMainCamera(false);
    IntroOPened = false;
    setActive(MenuCanvas, true);
    setActive(HomeCanvas, true);
    fixFrameRate();
    if (noTargetInView()) showInstruction(true);
    if (engine::Camera* camera = introCamera()) camera->setEnabled(false);
    // enableAudio passes over a missing picker or audio source, so waiting gives the other
    // components the rest of this frame to set them.
    co_await engine::endOfFrame();
    self->ApplyPlayerSettings();
}

engine::Routine UIHandler::openIntro(float delay) {
    const engine::Ref<UIHandler> self(this);
    // Set before the delay, because ViewCentreRest opens no scene by itself while this is true.
    IntroOPened = true;
    engine::require(introCamera()).setEnabled(true);
    co_await engine::waitSeconds(delay);
    UIHandler& h = self.require();
    h.makeMainCamera(true);
    engine::Camera& camera = engine::require(h.introCamera());
    const engine::AppFacts& facts = h.engine().facts();
    // Half the height of a view one unit wide: 1080 by 1920 pixels give 0.889, 1920 by 1080 give
    // 0.281. The casts come before the division, which would otherwise drop the fraction.
    camera.orthographicSize = static_cast<float>(facts.screenHeight) / static_cast<float>(facts.screenWidth) * 0.5f;
    paragraph::Pragraph3D& intro = h.Intro.require();
    intro.create();
    h.ApplyPlayerSettings();
    intro.show(true);
    setIntroPanel(h.IntroPanel, true, false, true);
    // The wait counts from the moment the paragraph is shown, and back() is the latest time only
    // if the keyframes ascend. Keyframes at 0, 2.5 and 7 swap the children after 7 seconds; an
    // empty list waits 0.
    const float last = intro.SoundKeyframes.empty() ? 0.0f : intro.SoundKeyframes.back();
    co_await engine::waitSeconds(last);
    engine::SceneObject& panel = self->IntroPanel.require();
    panel.child(0).setActive(false);
    panel.child(1).setActive(true);
}

engine::Routine UIHandler::CloseIntro(bool enableMenu) {
    const engine::Ref<UIHandler> self(this);
    setIntroPanel(IntroPanel, false, false, false);
    makeMainCamera(false);
    IntroOPened = false;
    paragraph::Pragraph3D& intro = Intro.require();
    intro.stopAllRoutines();
    intro.show(false);
    startRoutine(intro.destroy(introCloseSeconds));
    setActive(MenuCanvas, enableMenu);
    fixFrameRate();
    // With no page in view, closing for good (true) fades the instruction in, and closing for a
    // repeat (false) fades it out ahead of the intro. With a page in view the panel is left as it
    // is.
    if (noTargetInView()) showInstruction(enableMenu);
    co_await engine::waitSeconds(introCloseSeconds);
    if (engine::Camera* camera = self->introCamera()) camera->setEnabled(false);
}

void UIHandler::skipIntro() {
    // Has to come before startRoutine: the other way round it would also end the new CloseIntro,
    // and the intro camera would stay enabled.
    stopAllRoutines();
    startRoutine(CloseIntro(true));
    IntroOPened = false;
    setActive(IntroPanel, false);
}

void UIHandler::repeatIntro() {
    stopRoutine(repeating_);
    stopRoutine(opening_);
    repeating_ = startRoutine(repeatIntroduction());
}

engine::Routine UIHandler::repeatIntroduction() {
    const engine::Ref<UIHandler> self(this);
    startRoutine(CloseIntro(false));
    // CloseIntro waits equally long before it disables the intro camera, which openIntro enables.
    // CloseIntro is therefore started first: if it resumed after openIntro, the intro would play
    // with its camera off.
    co_await engine::waitSeconds(introCloseSeconds);
    UIHandler& h = self.require();
    h.opening_ = h.startRoutine(h.openIntro(0.0f));
}

void UIHandler::showInstruction(bool state) {
    engine().log().write("----------showInstruction------------");
    engine::SceneObject& panel = InstructionPanel.require();
    const engine::Ref<engine::GroupFader> fader(panel.getComponent<engine::GroupFader>());
    startRoutine(motion::AutoMotion::TransparencyTo(fader, state ? 1.0f : 0.0f, instructionFadeSeconds,
                                                    motion::EaseType::CubeOut));
}

// Changes the volume alone, so a narration that is playing runs on silently and, once switched on
// again, is heard from the point it has reached.
void UIHandler::enableAudio(bool state) {
    MainScript* picker = MainScript::instance.get();
    if (!picker) return;
    for (const auto& scene : picker->scenes)
        if (AnnotatedScene* s = scene.get())
            if (engine::AudioSource* source = s->audioSource.get()) source->setVolume(state ? 1.0f : 0.0f);
}

void UIHandler::OptionMenu(const shell::OptionButtonLink& btn) {
    if (btn.optionType() == audioOptionType) enableAudio(btn.optionIsOn());
    if (btn.optionType() == CaptionBar::optionType)
        if (CaptionBar* captions = CaptionBar::instance.get()) captions->showCaptions(btn.optionIsOn());
    if (btn.optionType() == AutoPlay::optionType)
        if (AutoPlay* autoPlay = AutoPlay::instance.get()) autoPlay->setOn(btn.optionIsOn());
    if (btn.optionType() == PageSwipe::optionType)
        if (PageSwipe* swipe = PageSwipe::instance.get()) swipe->setOn(btn.optionIsOn());
    if (btn.optionType() == SceneScale::largeType)
        if (SceneScale* scale = SceneScale::instance.get()) scale->setLarge(btn.optionIsOn());
    if (btn.optionType() == SceneScale::raisedType)
        if (SceneScale* scale = SceneScale::instance.get()) scale->setRaised(btn.optionIsOn());
    if (btn.optionType() == PageBar::optionType)
        if (PageBar* bar = PageBar::instance.get()) bar->showBar(btn.optionIsOn());
}

// Any value other than "false" counts as on.
void UIHandler::ApplyPlayerSettings() {
    const std::string value = lowered(engine().settings().getString(audioOptionKey, "true"));
    enableAudio(value != "false");
}

}  // namespace ar
