// AppSettings: the app's persistent shell component in the master scene. It fixes the frame
// rate, runs the start-up language check once per process, shows the language page or loads
// the chosen language's scene behind the fading loading page, and puts the app back into its
// first-use state on a restart. It owns the app-wide static state the other subsystems read.
//
// Order of things:
//   creation (onCreated, before any frame): the first instance registers itself, sets the
//     frame rate, hides the loading page, finds "ARCamera" and "Canvas-language", keeps its
//     object across scene loads and initialises the tracking package. A later instance (the
//     master scene loaded again) destroys its own object at once, in the same frame, so none
//     of its first-frame work runs.
//   before the first frame: the drag threshold is scaled to the screen density, then, once per
//     process (doOnce), the start-up language check runs. A stored language that names no
//     registered scene counts as none stored: one log line, and the language page is shown.
//   LoadScene waits one frame, stops the content, unloads the active scene, fades the loading
//     page in, loads the scene with its activation held back until progress 0.9, and fades the
//     page out once the load is done.
//
// The language scene's content (scene picker, interface handler, side menu) is reached only
// through shell::ContentLinks; each step that needs one of them is skipped while it is absent.
//
// Static state lives for the process; `instance`, `ARCamera` and the cameras are weak, so they
// read as absent once their engine is gone. resetProcessState() puts every static field back
// to its state at process start (doOnce true), for tests that run several engines in one
// process.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace shell {

class AppSettings final : public engine::Component {
public:
    static constexpr int targetFrameRate = 30;
    static constexpr float pageFadeSeconds = 0.65f;
    static constexpr float activationProgress = 0.9f;
    static constexpr float referenceDpi = 160.0f;
    static constexpr const char* languageKey = "Lang";
    static constexpr const char* audioOptionKey = "setting_Audio";
    // The mode without the camera and the experience choice, as they are stored.
    static constexpr const char* nonARKey = "setting_nonAR";
    static constexpr const char* guidedKey = "setting_Guided";
    static constexpr const char* masterSceneName = "main";
    static constexpr const char* arabicWaitMessage = "انتظر من فضلك ...";
    static constexpr const char* waitMessage = "Please wait ...";

    // --- set in the scene ---
    // The loading page below this component's object: a group fader with a right-to-left label.
    engine::Ref<engine::SceneObject> LoadingPage;
    // Scene-set flags of the content set; nothing in the app reads them.
    bool hasStory = false;
    bool hasTranslation = false;

    // --- app-wide state ---
    static inline engine::Ref<AppSettings> instance;
    static inline std::string language;
    static inline int Guidance = 0;
    static inline bool MenuOpened = false;
    static inline bool nonAR = false;
    static inline engine::Ref<engine::SceneObject> ARCamera;
    static inline engine::Ref<engine::SceneObject> NonARCamera;
    static inline engine::Ref<engine::SceneObject> ActiveCamera;

    // Sets vertical sync off and the target frame rate to `fps`, then logs the values in force:
    // "targetFrameRate: N" and "vSyncCount: N".
    void optimizationSettings(int fps);
    void setGuidance(int guidance);
    // Stores `lang` (without saving), sets Guidance to 1, fades the language page out and loads
    // the language's scene, whether or not the camera permission is granted.
    void setLanguage(const std::string& lang);
    // Starts LoadScene with the scene name, Guidance and language current at the call.
    void loadScene(const std::string& sceneName);
    // Forgets the language, the audio option, the mode without the camera and the experience
    // choice (saved at once), leaves the mode without the camera, stops the content and shows
    // the language page again, fading in: the app as at its first use.
    void ResetApp();
    // Loads the master scene again (activation not held back) and then destroys "Parent".
    engine::Routine ReturnToMaster();
    // Waits `delay` seconds, then activates or deactivates the language page.
    engine::Routine activateLangCanvas(float delay, bool state);

    // The language page found at creation (nullptr once it is gone).
    [[nodiscard]] engine::SceneObject* languagePage() const { return CanvasLang.get(); }
    // The scene load that LoadScene is waiting on; empty before the first.
    [[nodiscard]] const std::shared_ptr<engine::SceneLoad>& pendingLoad() const { return sceneLoad_; }
    // The load ReturnToMaster started; empty before the first.
    [[nodiscard]] static const std::shared_ptr<engine::SceneLoad>& masterLoad() { return asyncLoadLevel; }
    // Whether the start-up language check is still to run in this process.
    [[nodiscard]] static bool startupCheckPending() { return doOnce; }

    // Every static field back to its process-start value (doOnce true, nothing registered).
    static void resetProcessState();

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    void CheckLangPrefrences();
    void SetLangPrefrences(const std::string& lang);
    void Initialize();
    engine::Routine ShowLangPage(bool state, float animDuration);
    engine::Routine ShowLoadingPage(bool state);
    engine::Routine LoadScene(std::string sceneName, int guidance, std::string language);
    // The camera permission; a host without a permission interface counts as granting it.
    [[nodiscard]] bool cameraPermissionGranted() const;

    engine::Ref<engine::SceneObject> CanvasLang;
    std::shared_ptr<engine::SceneLoad> sceneLoad_;

    static inline bool reset = false;
    static inline bool doOnce = true;
    static inline std::shared_ptr<engine::SceneLoad> asyncLoadLevel;
};

}  // namespace shell
