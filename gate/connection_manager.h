// ConnectionManager: the start-up gate. At every start it decides whether the user may go on to
// the app scene, and otherwise shows one of four notifications whose buttons call back into it.
//
// Order of events:
//   onCreated          appInfo cleared; the notification instance is built from
//                      NotificationsTemplate at the origin (its panels transparent).
//   beforeFirstFrame   the waiting message goes into WaitingMsg, then PassCheck starts.
//   everyFrame         the D key released in this frame deletes every settings key.
//   PassCheck          online: "ConnectionTime" and "Offline"="False" are stored, the version
//                      file is fetched (polled once a frame, sent with services.versionRequest,
//                      so it ends within its total limit), "Update" stores the code, and the
//                      code's outcome follows. Offline: the offline grace decides. The routine
//                      ends with its outcome; it never waits for a load or a button.
//
// Every routine (the check, the fades, the delayed hides) runs on this component, so
// RetryConnection, which stops them all, cuts a fade short and never lets two checks run.
// A version file that cannot be read or used gives code -1 (the connection-error notification).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gate/app_info.h"
#include "gate/app_info_store.h"
#include "gate/dialog_panel.h"
#include "gate/gate_services.h"
#include "gate/language.h"
#include "gate/notification_texts.h"
#include "platform/engine.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace gate {

class ConnectionManager : public engine::Component {
public:
    using Language = gate::Language;

    // Configuration, set where the gate is placed.
    std::int32_t OffilePeriod = 1;
    std::int32_t PermittedPeriod = 7;
    std::string jsonFileURL;
    engine::ObjectTemplate NotificationsTemplate;
    std::string AppSceneName;
    Language DisplayLanguage = Language::EN;
    engine::Ref<engine::RightToLeftLabel> WaitingMsg;

    // Worked out at run time.
    AppInfo appInfo;
    engine::Ref<engine::UiLayer> CurrentNotification;

    // The platform pieces, handed over by the scene that places the gate.
    GateServices services;

    engine::Routine PassCheck();
    [[nodiscard]] bool IsConnected();
    // Calls `result` with the body, or with nullptr after a transport failure.
    engine::Routine ReadFile(std::string url, std::function<void(const std::string*)> result);
    engine::Routine CheckForUpdates(std::function<void(std::int32_t)> result);
    [[nodiscard]] bool IsLastConnectionValid();

    void SetTime();
    void getLastConnectionTime();
    void SetOfflineState(bool state);
    void GetOfflineState();
    void SaveUpdateState(std::int32_t index);
    void GetLastUpdateState();

    // Bound to notification buttons.
    void RetryConnection();
    void OpenApp();
    void UpdateApp();
    void QuitApp();
    void CloseAllNotifications();

    // The notifications.
    [[nodiscard]] DeviceLanguage GetLanguage() const;
    void DisplayPlsWait();
    void ShowUpdateNotification(bool forceUpdate);
    void ShowOfflineAcessNotification();
    void ShowConnectionErrorNotification();
    void ShowAppNotAvailableNotification();
    engine::Routine ActivateObj(engine::Ref<engine::SceneObject> obj, float delay, bool state);

    // The app's version name as the gate compares it.
    [[nodiscard]] std::string versionName() const;

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    void createNotification();
    [[nodiscard]] AppInfoStore& store();
    // Steps 1 to 5 of showing a two-button notification; each button's operations are bound
    // one listener each, in the order given.
    void showTwoButtons(NotificationKind kind, Listeners button1, Listeners button2, bool arabicWideRow);
    void fadeIn(engine::SceneObject& panel);
    [[nodiscard]] engine::SceneObject& notificationRoot() const;

    std::optional<AppInfoStore> store_;
    engine::SystemWallClock ownClock_;
};

}  // namespace gate
