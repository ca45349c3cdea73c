// CameraPermission: asks for the camera permission when its scene starts and, while the
// permission is missing, explains it in a dialog whose buttons both end the app (accept first
// opens the app's page in the system settings).
//
// Order of events:
//   beforeFirstFrame   a missing permission is requested (the system prompt comes up; the app
//                      loses focus while it is in front and regains it afterwards).
//   onFocusChanged     every gain or loss of focus starts its own CheckUserAuthorization, which
//                      waits 1 s, then builds the dialog unless the permission is granted or a
//                      dialog exists; overlapping checks therefore build at most one dialog.
//   CloseDialogRoutine fades every active group fader of the dialog out over 1 s, then
//                      destroys the dialog's UI layer, so PermissionDialog is empty and a later
//                      check may build a new dialog; the dialog's objects follow as soon as the
//                      fades have ended (never under a running fade).
//   the buttons        refuse: CloseDialog, then QuitApp; accept: RerequestPermission, then
//                      CloseDialog. Each is a listener of its own, so accept's quit ends the
//                      click and the dialog is never closed (nothing acts after a quit).
// The services come from AndroidServices::of(engine); without them a step fails with one log line.
#pragma once

#include "gate/language.h"
#include "platform/engine.h"
#include "platform/engine/ui_layer.h"

namespace gate {

class CameraPermission : public engine::Component {
public:
    engine::ObjectTemplate PermissionDialogTemplate;
    engine::Ref<engine::UiLayer> PermissionDialog;

    engine::Routine CheckUserAuthorization();
    void RerequestPermission();
    void OpenSystemPermission();
    void CloseDialog();
    engine::Routine CloseDialogRoutine();
    void QuitApp();

protected:
    void beforeFirstFrame() override;
    void onFocusChanged(bool focused) override;

private:
    void JustifyPermission();
    [[nodiscard]] DeviceLanguage GetLanguage() const;
    engine::Routine ActivateObj(engine::Ref<engine::SceneObject> obj, float delay, bool state);
    [[nodiscard]] bool granted() const;
};

}  // namespace gate
