/*
 * Runs the app's start, language choice and scene changes. The first object created claims
 * instance and stays across scene loads; its first frame leads to CheckLangPrefrences, which
 * either shows the language page or goes on to the scene named by the stored language. setLanguage
 * stores a choice and takes the same loading route, and ResetApp erases the stored choices and
 * goes back through the same check. Fades and loads are routines, so the methods that start them
 * do not wait for them to finish.
 */
#include "shell/app_settings.h"

#include <string>

#include "motion/auto_motion.h"
#include "platform/android.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/content_links.h"
#include "shell/experience_choice.h"

namespace shell {

using engine::Routine;

// Clearing instance lets the next object created claim it, and setting doOnce lets that object run
// the language check again.
void AppSettings::resetProcessState() {
    instance.reset();
    language.clear();
    Guidance = 0;
    MenuOpened = false;
    nonAR = false;
    ExperienceChoice::guided = false;
    ARCamera.reset();
    NonARCamera.reset();
    ActiveCamera.reset();
    reset = false;
    doOnce = true;
    asyncLoadLevel.reset();
}

void AppSettings::onCreated() {
    if (!instance) {
        optimizationSettings(targetFrameRate);
        MenuOpened = false;
        // The app starts in the mode it was left in.
        nonAR = engine().settings().getString(nonARKey, "") == "True";
        reset = false;
        instance = this;
        if (engine::SceneObject* page = LoadingPage.get()) page->setActive(false);
        ARCamera = engine().find("ARCamera");
        ActiveCamera = ARCamera;
        // LoadScene runs as a routine of this object while it unloads the active scene, so the
        // object has to outlive that scene.
        engine().scenes().keepAcrossLoads(object());
        engine::TrackingPackage::initialise(engine());
        if (engine::SceneObject* camera = ARCamera.get())
            if (auto* display = camera->getComponent<engine::TrackingInitErrorDisplay>()) display->setEnabled(false);
        CanvasLang = engine().find("Canvas-language");
    } else if (instance.get() != this) {
        engine().destroyNow(object());
    }
}

void AppSettings::beforeFirstFrame() {
    Initialize();
    if (doOnce) {
        doOnce = false;
        Guidance = 0;
        CheckLangPrefrences();
    }
}

void AppSettings::Initialize() {
    // A scene without an event system has no drag threshold to adjust.
    if (auto* events = engine::UiEventSystem::current(engine()))
        events->pixelDragThreshold = engine::dragThresholdForDensity(events->pixelDragThreshold, engine::screenDpi(engine()));
}

void AppSettings::optimizationSettings(int fps) {
    engine().setVSyncCount(0);
    engine().setTargetFrameRate(fps);
    engine().log().write("targetFrameRate: " + std::to_string(engine().targetFrameRate()));
    engine().log().write("vSyncCount: " + std::to_string(engine().vSyncCount()));
}

// Zero makes LoadScene load the scene name it is given; another value makes it load the language's
// scene.
void AppSettings::setGuidance(int guidance) { Guidance = guidance; }

void AppSettings::setLanguage(const std::string& lang) {
    // Must come before loadScene, which reads language. The code doubles as the scene's name, so
    // "AR" loads the scene "AR".
    SetLangPrefrences(lang);
    Guidance = 1;
    startRoutine(ShowLangPage(false, pageFadeSeconds));
    loadScene(language);
}

void AppSettings::SetLangPrefrences(const std::string& lang) {
    language = lang;
    engine().settings().setString(languageKey, lang);
}

void AppSettings::loadScene(const std::string& sceneName) { startRoutine(LoadScene(sceneName, Guidance, language)); }

bool AppSettings::cameraPermissionGranted() const {
    const engine::AndroidServices* android = engine::AndroidServices::of(engine());
    // Where there are no Android services there is nothing to ask, so the permission counts as
    // granted.
    return android == nullptr || android->permissions().granted(engine::cameraPermissionName);
}

void AppSettings::CheckLangPrefrences() {
    language = engine().settings().getString(languageKey, "");
    // A stored code that names no scene (a damaged settings file, or a build without that
    // language) would unload the master scene and load nothing, leaving no way back to the
    // language page. It counts as no choice; the stored value stays until a new choice
    // replaces it.
    if (!language.empty() && !engine().scenes().hasScene(language)) {
        engine().log().write("Stored language '" + engine::escapeForLog(language) +
                             "' has no scene; showing the language page.");
        language.clear();
    }
    if (language.empty()) {
        // At a normal start the page appears at once; after ResetApp it fades in. The flag is then
        // cleared, so it serves one reset only.
        const float fade = reset ? pageFadeSeconds : 0.0f;
        reset = false;
        startRoutine(ShowLangPage(true, fade));
        return;
    }
    startRoutine(ShowLangPage(false, pageFadeSeconds));
    Guidance = 1;
    // Without the permission nothing loads: the camera-permission flow takes the user from here.
    if (cameraPermissionGranted()) loadScene(language);
}

Routine AppSettings::ShowLangPage(bool state, float animDuration) {
    engine::SceneObject& page = CanvasLang.require();
    auto faders = page.componentsInChildren<engine::GroupFader>(true);
    engine::GroupFader& fader = engine::require(faders.empty() ? nullptr : faders.front());
    // Showing switches the canvas on without delay so that the fade can be seen; hiding waits out
    // the fade first. With a duration of 0.5 the delay is 0.5 x 0 = 0 for showing and 0.5 x 1 =
    // 0.5 for hiding.
    startRoutine(activateLangCanvas(animDuration * (state ? 0.0f : 1.0f), state));
    // Set ahead of the fade, so a page on its way out stops blocking input at once.
    fader.blocksInput = state;
    startRoutine(motion::AutoMotion::TransparencyTo(engine::Ref<engine::GroupFader>(fader), state ? 1.0f : 0.0f, animDuration, motion::EaseType::CubeOut));
    co_await engine::waitSeconds(animDuration);
}

Routine AppSettings::activateLangCanvas(float delay, bool state) {
    co_await engine::waitSeconds(delay);
    CanvasLang->setActive(state);
}

Routine AppSettings::ShowLoadingPage(bool state) {
    // Switching the page on and off is left to the caller: LoadScene activates it before the fade
    // in and deactivates it after the fade out.
    engine::SceneObject& page = LoadingPage.require();
    auto faders = page.componentsInChildren<engine::GroupFader>(true);
    engine::GroupFader& fader = engine::require(faders.empty() ? nullptr : faders.front());
    auto labels = fader.object().componentsInChildren<engine::RightToLeftLabel>(true);
    engine::RightToLeftLabel& label = engine::require(labels.empty() ? nullptr : labels.front());
    label.text = language == "AR" ? arabicWaitMessage : waitMessage;
    fader.blocksInput = state;
    startRoutine(motion::AutoMotion::TransparencyTo(engine::Ref<engine::GroupFader>(fader), state ? 1.0f : 0.0f, pageFadeSeconds, motion::EaseType::CubeOut));
    co_await engine::waitSeconds(pageFadeSeconds);
}

// The strings are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
Routine AppSettings::LoadScene(std::string sceneName, int guidance, std::string lang) {
    co_await engine::nextFrame();
    MenuOpened = false;
    if (engine::Component* picker = ContentLinks::scenePicker.component()) picker->stopAllRoutines();
    if (engine::Scene* active = engine().scenes().activeScene()) (void)engine().scenes().unloadSceneAsync(active->name());
    LoadingPage->setActive(true);
    co_await ShowLoadingPage(true);
    std::shared_ptr<engine::SceneLoad> load = engine().scenes().loadSceneAsync(guidance == 0 ? sceneName : lang);
    // Holds the new scene back until the loop below sees enough progress. The loading page has
    // already faded in by now, so the change happens behind it.
    load->allowSceneActivation = false;
    sceneLoad_ = load;
    for (;;) {
        if (load->isDone) {
            co_await ShowLoadingPage(false);
            LoadingPage->setActive(false);
            co_return;
        }
        if (load->progress >= activationProgress) load->allowSceneActivation = true;
        co_await engine::nextFrame();
    }
}

void AppSettings::ResetApp() {
    reset = true;
    engine::SettingsStore& store = engine().settings();
    store.deleteKey(languageKey);
    store.deleteKey(audioOptionKey);
    store.deleteKey(nonARKey);
    store.deleteKey(guidedKey);
    store.save();
    MenuOpened = false;
    nonAR = false;
    ExperienceChoice::guided = false;
    if (ScenePickerLink* picker = ContentLinks::scenePicker.get()) {
        engine::Component& pickerComponent = *ContentLinks::scenePicker.component();
        pickerComponent.stopAllRoutines();
        for (PickedSceneLink* scene : picker->linkedScenes()) {
            if (!scene) continue;
            scene->stopAudio();
            scene->sceneComponent().stopAllRoutines();
        }
        if (PickedSceneLink* current = picker->linkedCurrentScene()) current->closeScene();
        pickerComponent.setEnabled(false);
    }
    if (engine::Component* menu = ContentLinks::sideMenu.component()) menu->object().setActive(false);
    if (InterfaceHandlerLink* handler = ContentLinks::interfaceHandler.get()) {
        if (engine::SceneObject* home = handler->homeCanvas()) home->setActive(false);
        handler->showInstruction(false);
    }
    // Comes last because it reads the language key deleted above: it finds "", and with reset set
    // it fades the language page in.
    CheckLangPrefrences();
}

Routine AppSettings::ReturnToMaster() {
    asyncLoadLevel = engine().scenes().loadSceneAsync(masterSceneName);
    while (!asyncLoadLevel->isDone) co_await engine::nextFrame();
    // Reached only when the load is done, so the object is destroyed after the master scene has
    // come up, not before.
    if (engine::SceneObject* parent = engine().find("Parent")) engine().destroyNow(*parent);
}

}  // namespace shell
