// SideMenu: the side menu of a language scene. It slides its panel in and out over a dimming
// backdrop, shows and hides its five pages, and carries the menu's commands: switch language,
// switch the non-AR mode, restart, exit, launch another app or its store page, write an e-mail.
// While it is open AppSettings::MenuOpened is true, so the AR content ignores taps and stays
// paused.
//
// The slide runs towards the side the language reads from: with s = -1 for "AR" and +1
// otherwise, and w the panel's width, the panel's anchored position goes to (s*w/2, 0) when
// opening and (-s*w/2, 0) when closing, over 0.4 s; the backdrop fades to 0.7 or 0 over the
// same time, and is switched off 0.5 s after a close begins. Pages fade over 0.65 s; a hidden
// page stops taking input at once and is switched off when its fade is over. Every fade and
// slide eases with CubeOut and runs on this component.
//
// Order of things:
//   creation: `instance` is this menu, which registers with the shell (a restart switches its
//     object off).
//   before the first frame: the backdrop turns transparent at once and is switched off on the
//     next frame; every page and then the page layer are switched off; the ResetToggle markers
//     on active objects below the menu are collected.
//   OpenMenu(true): logs "Open side menuTrue", puts Options at world y = z = 0, refreshes the
//     markers, switches the page layer and backdrop on (next frame) and starts the fade and
//     slide. OpenMenu(false): logs "Open side menuFalse", switches the page layer off (next
//     frame) and the backdrop 0.5 s later, and starts the fade and slide back. CloseMenu does
//     the close at once and writes nothing. While the menu's object is inactive (its layer
//     hidden, as while the intro plays again) OpenMenu does nothing at all: MenuOpened is true
//     only while a menu is there to be seen and closed.
//
// Exit ends the app through the engine's quit, which saves the settings store before the host
// ends the runtime and the process, as on every other way out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menu/reset_toggle.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/store_page.h"
#include "shell/content_links.h"

namespace menu {

class SideMenu final : public engine::Component, public shell::SideMenuLink {
public:
    static constexpr float slideSeconds = 0.4f;
    static constexpr float backdropOpenAlpha = 0.7f;
    static constexpr float backdropOffDelay = 0.5f;
    static constexpr float pageFadeSeconds = 0.65f;

    // The pages below PagesCanvas, by position.
    enum class Page : std::size_t { credits = 0, references = 1, settings = 2, externalDialog = 3, help = 4 };
    static constexpr std::size_t pageCount = 5;

    static inline engine::Ref<SideMenu> instance;

    // --- set in the scene ---
    engine::Ref<engine::UiRect> MainMenuPanel;
    engine::Ref<engine::UiImage> BG;
    engine::Ref<engine::SceneObject> PagesCanvas;
    engine::Ref<engine::SceneObject> Options;
    // Where the store's app-details pages are.
    engine::StorePageOptions store;

    void OpenMenu(bool state);
    void ShowCredits(bool state);
    void ShowReferences(bool state);
    void ShowSettings(bool state);
    void ShowExternalDialog(bool state);
    void ShowHelp(bool state);

    // Stores the language and loads its scene, unless it is the language in use.
    void switchLanguage(const std::string& language);
    // Chooses the guided tour (any `guidance` but 0) or free exploration, stores the choice and
    // refreshes the check marks.
    void switchExperience(int guidance);
    // Sets AppSettings::nonAR, stores it under AppSettings::nonARKey and closes the menu, unless
    // the mode is the one in force.
    void switchMode(bool mode);
    void Restart();
    void Exit();
    // Starts the installed app `bundleId`, closing the menu at once; shows the external-app
    // dialog instead in the development environment, when the app is not installed, or when
    // the lookup fails.
    void LaunchExternalApp(const std::string& bundleId);
    // Hides the external-app dialog, closes the menu at once and opens the package's store page.
    void OpenExternalInStore(const std::string& bundleId);
    // Opens "mailto:" followed by the address.
    void SendEmail(const std::string& toEmail);

    // Waits `delay` seconds (0: the next frame), then switches the page layer on or off.
    engine::Routine activateCanvas(float delay, bool state);
    // When `state` is true, puts the page's scrolled content (child 1, its child 0, that one's
    // child 0 of the fader's object) back to anchored position (0, 0).
    void resetScrollPage(bool state, engine::GroupFader& cg);

    // The markers collected before the first frame.
    [[nodiscard]] const std::vector<engine::Ref<ResetToggle>>& markers() const { return toggles; }

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    void CloseMenu();
    void showPage(Page page, bool state);
    // The slide target for opening (+1) or closing (-1), mirrored for Arabic.
    [[nodiscard]] engine::Vec2 slideTarget(float direction) const;
    engine::Routine BGEnable(float delay, bool state);
    engine::Routine ActivatePage(float delay, engine::Ref<engine::SceneObject> page, bool state);

    std::vector<engine::Ref<ResetToggle>> toggles;
};

}  // namespace menu
