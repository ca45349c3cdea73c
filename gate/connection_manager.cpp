/*
 * Runs the start-up check and turns its result into either a load of the app scene or one panel of
 * the notification instance, filled with text and faded in. PassCheck gets its code from the
 * version file when online, and otherwise judges the stored keys, which are read into appInfo. The
 * show methods write into the instance behind CurrentNotification, so it must exist before they
 * run: onCreated builds it and RetryConnection replaces it. Button listeners lead back into the
 * same methods, and their order within a click matters.
 */
#include "gate/connection_manager.h"

#include "gate/app_versions.h"
#include "gate/dialog_panel.h"
#include "gate/version_check.h"
#include "platform/engine/input.h"

namespace gate {

using engine::Ref;
using engine::Routine;
using engine::SceneObject;

void ConnectionManager::onCreated() {
    appInfo = AppInfo{};
    createNotification();
}

void ConnectionManager::beforeFirstFrame() {
    DisplayPlsWait();
    startRoutine(PassCheck());
}

void ConnectionManager::everyFrame() {
    // The whole settings store is emptied, so a stored "Lang" goes along with the gate's own keys
    // and later language choices do without it.
    if (engine::keyReleasedThisFrame(engine(), engine::Key::D)) engine().settings().deleteAll();
}

void ConnectionManager::createNotification() {
    SceneObject& root = engine().instantiate(NotificationsTemplate, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    CurrentNotification = root.getComponent<engine::UiLayer>();
}

SceneObject& ConnectionManager::notificationRoot() const { return CurrentNotification->object(); }

// Built on first use, once the scene has handed over its services. The clock is held by reference
// and the culture is fixed at that moment, so a clock from services must outlive this component,
// and changing either service later has no effect.
AppInfoStore& ConnectionManager::store() {
    if (!store_) {
        const engine::WallClock& clock = services.clock ? *services.clock : ownClock_;
        store_.emplace(engine().settings(), engine().log(), clock,
                       services.culture.empty() ? engine::currentCulture() : services.culture);
    }
    return *store_;
}

// A name set in services wins over the engine's. It is compared as text: a file entry of 1.10 is
// written as "1.1", so a version name of "1.10" does not match it.
std::string ConnectionManager::versionName() const {
    return services.versionName ? *services.versionName : engine().facts().versionName;
}

// ---- the check ---------------------------------------------------------------------------------

Routine ConnectionManager::PassCheck() {
    if (IsConnected()) {
        // Both keys are written before the fetch, so being online renews the connection time even
        // if the version file then cannot be read.
        SetTime();
        SetOfflineState(false);
        // Lives in the routine's frame, so the callback's reference stays good across the wait. It
        // starts at -1, so a callback that never comes counts as a failed check.
        std::int32_t holder = -1;
        co_await CheckForUpdates([&holder](std::int32_t code) { holder = code; });
        // Stored before the outcome is acted on, so that a later offline start can judge this code
        // whatever the user does with the notification.
        SaveUpdateState(holder);
        switch (holder) {
            case 0:
                engine().log().write("App is uptodate");
                OpenApp();
                break;
            case 1:
                engine().log().write("new update (update, continue to app)");
                ShowUpdateNotification(false);
                break;
            case 2:
                engine().log().write("new update (update, Quit App)");
                ShowUpdateNotification(true);
                break;
            case 3:
                engine().log().write("App is not  available (Quit App)");
                ShowAppNotAvailableNotification();
                break;
            case -1:
                ShowConnectionErrorNotification();
                break;
            default:
                // NOTE: a code outside -1..3 is stored as it came, so offline use is refused
                // later; the user gets the retry-or-exit choice of a failed check.
                engine().log().write("Unknown update state " + std::to_string(holder) + " (retry, Quit App)");
                ShowConnectionErrorNotification();
                break;
        }
    } else if (IsLastConnectionValid()) {
        engine().log().write("Last Connection is still valid-> open App");
        // Set if the user accepted offline use earlier. The first offline start asks, accepting
        // stores "True", and the next offline start goes straight to the app; any online start
        // stores "False" and brings the question back.
        if (appInfo.wasOffline)
            OpenApp();
        else
            ShowOfflineAcessNotification();
    } else {
        engine().log().write("Last Connection is not valid-> please open connection");
        ShowConnectionErrorNotification();
    }
}

bool ConnectionManager::IsConnected() {
    // Having no network service counts as being offline.
    if (services.network && services.network->isReachable()) return true;
    engine().log().write("Error. Check internet connection!");
    return false;
}

Routine ConnectionManager::ReadFile(std::string url, std::function<void(const std::string*)> result) {
    return readVersionFile(engine().log(), engine::require(services.http), services.versionRequest, std::move(url),
                           std::move(result));
}

// Not a coroutine itself: the address, the version name and the request settings are read at the
// call, before the returned routine is awaited.
Routine ConnectionManager::CheckForUpdates(std::function<void(std::int32_t)> result) {
    return checkForUpdates(engine().log(), engine::require(services.http), services.versionRequest, jsonFileURL,
                           versionName(), std::move(result));
}

bool ConnectionManager::IsLastConnectionValid() {
    // The test fills appInfo only as far as the first failing step, so its fields are complete
    // only when this returns true.
    return store().IsLastConnectionValid(appInfo, PermittedPeriod, OffilePeriod);
}

void ConnectionManager::SetTime() { store().SetTime(); }
void ConnectionManager::getLastConnectionTime() { store().getLastConnectionTime(appInfo); }
void ConnectionManager::SetOfflineState(bool state) { store().SetOfflineState(state); }
void ConnectionManager::GetOfflineState() { store().GetOfflineState(appInfo); }
void ConnectionManager::SaveUpdateState(std::int32_t index) { store().SaveUpdateState(appInfo, index); }
void ConnectionManager::GetLastUpdateState() { store().GetLastUpdateState(appInfo); }

// ---- button operations -------------------------------------------------------------------------

void ConnectionManager::RetryConnection() {
    // Must come first: it ends fades that would otherwise run on the destroyed panels, and placed
    // after startRoutine it would stop the new check too. It also stops the fade that
    // CloseAllNotifications began in the same click, so the old notification vanishes at once.
    stopAllRoutines();
    if (CurrentNotification) engine().destroyNow(notificationRoot());
    createNotification();
    startRoutine(PassCheck());
}

void ConnectionManager::OpenApp() { (void)engine().scenes().loadSceneAsync(AppSceneName); }

void ConnectionManager::UpdateApp() {
    (void)engine().openUrl(engine::storePageAddress(engine().facts().packageIdentifier, services.store));
}

// The desktop and test hosts end through Engine::quit, which saves the settings first; on a
// phone the host's quit unloads the runtime and ends the process.
void ConnectionManager::QuitApp() { engine().quit(); }

// Only hides the panels: the instance stays alive and CurrentNotification stays set, unlike in
// RetryConnection.
void ConnectionManager::CloseAllNotifications() {
    for (SceneObject* o : activeFaderObjects(notificationRoot())) {
        startRoutine(fadeGroup(*o, 0.0f, dialogFadeSeconds));
        startRoutine(ActivateObj(Ref<SceneObject>(o), dialogFadeSeconds, false));
    }
}

Routine ConnectionManager::ActivateObj(Ref<SceneObject> obj, float delay, bool state) {
    // The object reference and the delay are taken by value, so they live in the routine's frame
    // and outlast the caller.
    co_await engine::waitSeconds(delay);
    obj->setActive(state);
}

// ---- notifications -----------------------------------------------------------------------------

DeviceLanguage ConnectionManager::GetLanguage() const {
    // The language is worked out afresh on each call, so a changed "Lang" shows in the next
    // notification.
    const std::string system = services.systemLanguage ? services.systemLanguage->languageName()
                                                       : engine::IcuSystemLanguage().languageName();
    return displayLanguage(DisplayLanguage, engine().settings().find("Lang"), system);
}

void ConnectionManager::DisplayPlsWait() { WaitingMsg->text = waitingMessage(GetLanguage()); }

void ConnectionManager::fadeIn(SceneObject& panel) {
    startRoutine(ActivateObj(Ref<SceneObject>(panel), 0.0f, true));
    startRoutine(fadeGroup(panel, 1.0f, dialogFadeSeconds));
}

// Fills the panel for the current language, binds both buttons and fades it in. Buttons are found
// among active objects only, in depth-first order, so the first two active ones in the panel take
// button1 and button2.
void ConnectionManager::showTwoButtons(NotificationKind kind, Listeners button1, Listeners button2,
                                       bool arabicWideRow) {
    const DeviceLanguage language = GetLanguage();
    const bool arabic = language == DeviceLanguage::Arabic;
    DialogPanel p = findDialogPanel(notificationRoot(), arabic ? rightToLeftPanel : leftToRightPanel);
    engine::Button& b1 = engine::require(p.buttons.size() > 0 ? p.buttons[0] : nullptr);
    engine::Button& b2 = engine::require(p.buttons.size() > 1 ? p.buttons[1] : nullptr);
    if (arabic && arabicWideRow) setRowWidth(engine::require(b1.object().parent()), arabicButtonRowWidth);
    const NotificationTexts texts = notificationTexts(kind, language);
    setLabelText(*p.title, texts.title);
    setLabelText(*p.body, texts.body);
    setLabelText(b1.object(), texts.button1);
    setLabelText(b2.object(), texts.button2);
    // Binding removes earlier listeners, so showing a second notification on the same panel does
    // not leave the first one's operations attached.
    bindListeners(b1, std::move(button1));
    bindListeners(b2, std::move(button2));
    fadeIn(*p.panel);
}

void ConnectionManager::ShowUpdateNotification(bool forceUpdate) {
    const NotificationKind kind = forceUpdate ? NotificationKind::UpdateRequired : NotificationKind::UpdateOffered;
    // The update button has no closing listener, so the notification is still there when the user
    // comes back from the store page.
    showTwoButtons(kind, {[this] { UpdateApp(); }},
                   {[this, forceUpdate] {
                        // When forced, QuitApp ends the click and the closing listener after it
                        // does not run. Otherwise the app scene starts loading while the
                        // notification fades out.
                        if (forceUpdate)
                            QuitApp();
                        else
                            OpenApp();
                    },
                    [this] { CloseAllNotifications(); }},
                   false);
}

void ConnectionManager::ShowOfflineAcessNotification() {
    showTwoButtons(NotificationKind::OfflineAccess,
                   {[this] { CloseAllNotifications(); }, [this] { RetryConnection(); }},
                   {[this] { CloseAllNotifications(); }, [this] { SetOfflineState(true); }, [this] { OpenApp(); }},
                   true);
}

void ConnectionManager::ShowConnectionErrorNotification() {
    showTwoButtons(NotificationKind::ConnectionError,
                   {[this] { CloseAllNotifications(); }, [this] { RetryConnection(); }}, {[this] { QuitApp(); }},
                   true);
}

// Needs its own path because it offers a single button, the third in the row, which showTwoButtons
// does not handle.
void ConnectionManager::ShowAppNotAvailableNotification() {
    const DeviceLanguage language = GetLanguage();
    const bool arabic = language == DeviceLanguage::Arabic;
    SceneObject& panel = notificationRoot().child(arabic ? rightToLeftPanel : leftToRightPanel);
    startRoutine(ActivateObj(Ref<SceneObject>(panel), 0.0f, true));
    DialogPanel p = findDialogPanel(notificationRoot(), arabic ? rightToLeftPanel : leftToRightPanel);
    const NotificationTexts texts = notificationTexts(NotificationKind::AppNotAvailable, language);
    setLabelText(*p.title, texts.title);
    setLabelText(*p.body, texts.body);
    // The lookup goes by this exact spelling, which has to match the object's name in the
    // template.
    SceneObject& row = engine::require(p.content->findChild("BottonsPanel"));
    row.child(0).setActive(false);
    row.child(1).setActive(false);
    SceneObject& only = row.child(2);
    only.setActive(true);
    setLabelText(only, texts.button1);
    // Taken from the row's child and not from p.buttons: that list was gathered before the switch
    // above and holds only buttons that were active then.
    engine::Button& button = engine::require(only.getComponent<engine::Button>());
    bindListeners(button, {[this] { QuitApp(); }});
    startRoutine(fadeGroup(panel, 1.0f, dialogFadeSeconds));
}

}  // namespace gate
