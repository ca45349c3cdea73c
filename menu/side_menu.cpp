/*
 * Runs the side menu as a set of short routines started together: one group switches objects on or
 * off after a delay, the other fades and slides them. Opening and closing start these routines and
 * set AppSettings::MenuOpened at once, without waiting for the motion to end. Pages live on a
 * layer of their own, so a page is seen only while both it and the layer are on. Commands that
 * change the language or mode, restart, or leave for another app close the menu on their way.
 */
#include "menu/side_menu.h"

#include "motion/auto_motion.h"
#include "platform/android.h"
#include "shell/app_settings.h"
#include "shell/experience_choice.h"

namespace menu {

namespace {

using motion::AutoMotion;
using motion::EaseType;
using shell::AppSettings;

constexpr EaseType menuEase = EaseType::CubeOut;

// The Java calls that find and start another app's launcher activity.
constexpr const char* currentActivityField = "currentActivity";
constexpr const char* getPackageManagerMethod = "getPackageManager";
constexpr const char* getLaunchIntentMethod = "getLaunchIntentForPackage";
constexpr const char* startActivityMethod = "startActivity";

// Does nothing when the object is gone, which matters to the routines below: they call this after
// a wait.
void setActive(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* o = object.get()) o->setActive(state);
}

}  // namespace

void SideMenu::onCreated() {
    // Each menu created replaces the previous one here.
    instance = this;
    shell::ContentLinks::sideMenu.set(*this);
}

void SideMenu::beforeFirstFrame() {
    startRoutine(AutoMotion::TransparencyTo(BG, 0.0f, 0.0f, menuEase));
    startRoutine(BGEnable(0.0f, false));
    engine::SceneObject& pages = PagesCanvas.require();
    // Pages are switched off one by one as well as through their layer, so that switching the
    // layer on later shows no page until showPage turns one on.
    for (engine::SceneObject* page : pages.children()) page->setActive(false);
    pages.setActive(false);
    toggles.clear();
    for (ResetToggle* marker : object().componentsInChildren<ResetToggle>()) toggles.emplace_back(marker);
}

// With a panel 600 wide, opening gives x = 300 and closing x = -300; for "AR" the two are swapped.
engine::Vec2 SideMenu::slideTarget(float direction) const {
    const float side = AppSettings::language == "AR" ? -1.0f : 1.0f;
    const float width = MainMenuPanel.require().rectSize().x;
    return {side * width * 0.5f * direction, 0.0f};
}

void SideMenu::OpenMenu(bool state) {
    // A hidden menu layer (the intro being played again hides it) can show nothing: opening it
    // then would leave MenuOpened true, and the AR content paused, with no menu to close.
    if (!isActiveAndEnabled()) return;
    engine().log().write(std::string("Open side menu") + (state ? "True" : "False"));
    if (state) {
        const engine::Vec2 target = slideTarget(1.0f);
        engine::Transform& options = Options.require().transform();
        options.setPosition({options.position().x, 0.0f, 0.0f});
        for (const engine::Ref<ResetToggle>& marker : toggles)
            if (ResetToggle* m = marker.get()) m->updateToggle();
        startRoutine(activateCanvas(0.0f, true));
        startRoutine(BGEnable(0.0f, true));
        startRoutine(AutoMotion::TransparencyTo(BG, backdropOpenAlpha, slideSeconds, menuEase));
        startRoutine(AutoMotion::MoveUIRectTo(MainMenuPanel, target, slideSeconds, menuEase));
    } else {
        const engine::Vec2 target = slideTarget(-1.0f);
        startRoutine(activateCanvas(0.0f, false));
        // The delay of 0.5 s outlasts the 0.4 s fade, so the backdrop is already transparent when
        // it is switched off.
        startRoutine(BGEnable(backdropOffDelay, false));
        startRoutine(AutoMotion::TransparencyTo(BG, 0.0f, slideSeconds, menuEase));
        startRoutine(AutoMotion::MoveUIRectTo(MainMenuPanel, target, slideSeconds, menuEase));
    }
    AppSettings::MenuOpened = state;
}

// Unlike OpenMenu(false), this has no check for an active menu, and its zero durations skip the
// visible slide.
void SideMenu::CloseMenu() {
    const engine::Vec2 target = slideTarget(-1.0f);
    startRoutine(activateCanvas(0.0f, false));
    startRoutine(BGEnable(0.0f, false));
    startRoutine(AutoMotion::TransparencyTo(BG, 0.0f, 0.0f, menuEase));
    startRoutine(AutoMotion::MoveUIRectTo(MainMenuPanel, target, 0.0f, menuEase));
    AppSettings::MenuOpened = false;
}

void SideMenu::ShowCredits(bool state) { showPage(Page::credits, state); }
void SideMenu::ShowReferences(bool state) { showPage(Page::references, state); }
void SideMenu::ShowSettings(bool state) { showPage(Page::settings, state); }
void SideMenu::ShowExternalDialog(bool state) { showPage(Page::externalDialog, state); }
void SideMenu::ShowHelp(bool state) { showPage(Page::help, state); }

void SideMenu::showPage(Page which, bool state) {
    // The enumerator's value is the child index, so the pages below PagesCanvas must stand in the
    // order of Page.
    engine::SceneObject& page = PagesCanvas.require().child(static_cast<std::size_t>(which));
    engine::GroupFader& cg = engine::require(page.getComponent<engine::GroupFader>());
    // A page listed here must have the nested children that resetScrollPage walks through; the
    // settings page and the external dialog are left out and are never scrolled back.
    const bool scrolls = which == Page::credits || which == Page::references || which == Page::help;
    if (scrolls) resetScrollPage(state, cg);
    // A page being hidden stays on for the 0.65 s of its fade, otherwise it would vanish at once;
    // a page being shown is switched on by the next frame.
    startRoutine(ActivatePage(state ? 0.0f : pageFadeSeconds, page, state));
    cg.blocksInput = state;
    startRoutine(AutoMotion::TransparencyTo(cg, state ? 1.0f : 0.0f, pageFadeSeconds, menuEase));
}

void SideMenu::resetScrollPage(bool state, engine::GroupFader& cg) {
    // Skipped on hiding, so the content does not jump to the top while the page is still fading
    // out.
    if (!state) return;
    engine::SceneObject& scrolled = cg.object().child(1).child(0).child(0);
    engine::require(scrolled.getComponent<engine::UiRect>()).anchoredPosition = {0.0f, 0.0f};
}

void SideMenu::switchLanguage(const std::string& language) {
    if (language == AppSettings::language) return;
    // Closing comes first, so an open menu clears MenuOpened before the language change loads a
    // scene.
    OpenMenu(false);
    if (AppSettings* settings = AppSettings::instance.get()) settings->setLanguage(language);
}

void SideMenu::switchExperience(int guidance) {
    // Any number but 0 is guided, so 2 and -1 choose the same as 1. The choice is made before the
    // loop because updateToggle reads it.
    shell::ExperienceChoice::choose(engine().settings(), guidance != 0);
    for (const engine::Ref<ResetToggle>& marker : toggles)
        if (ResetToggle* m = marker.get()) m->updateToggle();
}

void ResetToggle::updateToggle() {
    // With guided false, a marker of choice 0 is shown and one of choice 1 hidden; with guided
    // true it is the reverse.
    const bool shown = (choice != 0) == shell::ExperienceChoice::guided;
    if (object().activeSelf() != shown) object().setActive(shown);
}

void SideMenu::switchMode(bool mode) {
    if (AppSettings::nonAR == mode) return;
    AppSettings::nonAR = mode;
    engine().settings().setString(AppSettings::nonARKey, mode ? "True" : "False");
    OpenMenu(false);
}

void SideMenu::Restart() {
    OpenMenu(false);
    if (AppSettings* settings = AppSettings::instance.get()) settings->ResetApp();
}

void SideMenu::Exit() { engine().quit(); }

void SideMenu::LaunchExternalApp(const std::string& bundleId) {
    if (engine().facts().developmentEnvironment) {
        ShowExternalDialog(true);
        return;
    }
    engine::AndroidServices* android = engine::AndroidServices::of(engine());
    // Without Android services there is no way to look up the app, so the dialog stands in for the
    // launch.
    if (!android) {
        ShowExternalDialog(true);
        return;
    }
    engine::JavaBridge& java = android->java();
    // Every handle releases its Java reference when it goes, on every path out of this block.
    try {
        engine::JavaObject activity = java.getStatic(engine::javaPlayerClass, currentActivityField).takeObject();
        engine::JavaObject packageManager = java.call(activity, getPackageManagerMethod, {}).takeObject();
        const std::vector<engine::JavaArg> lookup{engine::JavaArg(bundleId)};
        engine::JavaObject intent = java.call(packageManager, getLaunchIntentMethod, lookup).takeObject();
        // Android returns null, not an exception, when the package is not found or has no activity
        // to launch.
        if (intent.isNull()) {
            ShowExternalDialog(true);
            return;
        }
        // Closed only once there is an intent to start: CloseMenu also switches off the page
        // layer, which the dialog shown above needs.
        CloseMenu();
        const std::vector<engine::JavaArg> start{engine::javaArg(intent)};
        (void)java.call(activity, startActivityMethod, start);
    } catch (const engine::JavaException&) {
        ShowExternalDialog(true);
    }
}

void SideMenu::OpenExternalInStore(const std::string& bundleId) {
    // The dialog's page is hidden in its own right; closing only the layer would leave it on, to
    // reappear at the next opening.
    ShowExternalDialog(false);
    CloseMenu();
    (void)engine().openUrl(engine::storePageAddress(bundleId, store));
}

void SideMenu::SendEmail(const std::string& toEmail) { (void)engine().openUrl("mailto:" + toEmail); }

engine::Routine SideMenu::activateCanvas(float delay, bool state) {
    co_await engine::waitSeconds(delay);
    setActive(PagesCanvas, state);
}

engine::Routine SideMenu::BGEnable(float delay, bool state) {
    co_await engine::waitSeconds(delay);
    if (engine::UiImage* backdrop = BG.get()) backdrop->object().setActive(state);
}

// The page is held as a Ref, copied into the routine, so it can be checked again after the wait in
// case the object has gone meanwhile.
engine::Routine SideMenu::ActivatePage(float delay, engine::Ref<engine::SceneObject> page, bool state) {
    co_await engine::waitSeconds(delay);
    setActive(page, state);
}

}  // namespace menu
