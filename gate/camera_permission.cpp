/*
 * Requests the camera permission at scene start and, if a check after a focus change still finds
 * it missing, puts up a dialog. No result of the system prompt is read here: each check asks for
 * the permission state afresh. PermissionDialog is the shared state, set when a dialog is built,
 * tested to keep out a second one, and emptied when closing destroys the UI layer.
 * JustifyPermission and CloseDialogRoutine read it untested, so both need a dialog to exist.
 */
#include "gate/camera_permission.h"

#include <vector>

#include "gate/dialog_panel.h"
#include "platform/android.h"
#include "platform/engine/log_escape.h"

namespace gate {

using engine::Ref;
using engine::Routine;
using engine::SceneObject;

namespace {
constexpr std::int32_t flagActivityNewTask = 0x10000000;
}

bool CameraPermission::granted() const {
    return engine::AndroidServices::require(engine()).permissions().granted(engine::cameraPermissionName);
}

void CameraPermission::beforeFirstFrame() {
    if (!granted()) engine::AndroidServices::require(engine()).permissions().request(engine::cameraPermissionName);
}

void CameraPermission::onFocusChanged(bool) { startRoutine(CheckUserAuthorization()); }

Routine CameraPermission::CheckUserAuthorization() {
    co_await engine::waitSeconds(1.0f);
    // Tested after the wait, with no suspension before PermissionDialog is set. Of two checks
    // started 0.2 s apart, the second wakes to find the first one's dialog and ends.
    if (granted() || PermissionDialog) co_return;
    SceneObject& root = engine().instantiate(PermissionDialogTemplate, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    PermissionDialog = root.getComponent<engine::UiLayer>();
    JustifyPermission();
    co_await engine::nextFrame();
}

DeviceLanguage CameraPermission::GetLanguage() const {
    // Only the stored "Lang" value goes in here; the gate's notifications also weigh a configured
    // language and the system's.
    return permissionDialogLanguage(engine().settings().find("Lang"));
}

void CameraPermission::JustifyPermission() {
    const bool arabic = GetLanguage() == DeviceLanguage::Arabic;
    DialogPanel p = findDialogPanel(PermissionDialog->object(), arabic ? rightToLeftPanel : leftToRightPanel);
    // Position decides the role: the first button found refuses, the second accepts. The size
    // tests turn a missing button into a null for require instead of an index past the end.
    engine::Button& refuse = engine::require(p.buttons.size() > 0 ? p.buttons[0] : nullptr);
    engine::Button& accept = engine::require(p.buttons.size() > 1 ? p.buttons[1] : nullptr);
    if (arabic) {
        setLabelText(*p.title, "السماح باستخدام الكاميرا");
        setLabelText(*p.body, "الرجاء تفعيل إذن استخدام الكاميرا في الإعدادات حتى يمكنكم استخدام خاصية الواقع المعزز.");
        setRowWidth(engine::require(refuse.object().parent()), arabicButtonRowWidth);
        setLabelText(refuse.object(), "رفض");
        setLabelText(accept.object(), "قبول");
    } else {
        // Every language other than Arabic gets the English text and keeps the row width of the
        // template.
        setLabelText(*p.title, "Camera Permission Request");
        setLabelText(*p.body, "To use the augmented reality, please allow the camera permission in settings");
        setLabelText(refuse.object(), "No");
        setLabelText(accept.object(), "Yes");
    }
    bindListeners(refuse, {[this] { CloseDialog(); }, [this] { QuitApp(); }});
    // RerequestPermission quits, which ends the click: CloseDialog never runs.
    bindListeners(accept, {[this] { RerequestPermission(); }, [this] { CloseDialog(); }});
    startRoutine(ActivateObj(Ref<SceneObject>(*p.panel), 0.0f, true));
    startRoutine(fadeGroup(*p.panel, 1.0f, dialogFadeSeconds));
}

void CameraPermission::RerequestPermission() {
    OpenSystemPermission();
    QuitApp();
}

void CameraPermission::OpenSystemPermission() {
    try {
        engine::JavaBridge& java = engine::AndroidServices::require(engine()).java();
        // Every handle below releases its Java reference when this scope ends, also on failure.
        engine::JavaObject activity = java.getStatic(engine::javaPlayerClass, "currentActivity").takeObject();
        const std::string packageName = java.call(activity, "getPackageName", {}).asString();
        // Builds "package:" followed by the package name, for example package:com.example.app,
        // which tells the settings page whose details to open. The null is the URI's fragment.
        engine::JavaObject uri =
            java.callStatic("android.net.Uri", "fromParts", {std::string("package"), packageName, engine::JavaNull{}})
                .takeObject();
        engine::JavaObject intent = java.construct(
            "android.content.Intent",
            {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), engine::javaArg(uri)});
        // addCategory and setFlags change the intent in place and return that same intent. The two
        // results are kept only so that their references are released; startActivity takes the
        // original handle.
        engine::JavaObject withCategory =
            java.call(intent, "addCategory", {std::string("android.intent.category.DEFAULT")}).takeObject();
        engine::JavaObject withFlags = java.call(intent, "setFlags", {flagActivityNewTask}).takeObject();
        (void)java.call(activity, "startActivity", {engine::javaArg(intent)});
    } catch (const std::exception& error) {
        // The failure stops here, so RerequestPermission still goes on to quit when the settings
        // page could not be opened.
        engine().log().write("Exception: " + engine::escapeForLog(error.what()));
    }
}

void CameraPermission::CloseDialog() { startRoutine(CloseDialogRoutine()); }

Routine CameraPermission::CloseDialogRoutine() {
    // Taken before the UI layer is destroyed, because PermissionDialog is empty after that and no
    // longer leads to the object.
    const Ref<SceneObject> root(PermissionDialog->object());
    std::vector<engine::RoutineHandle> fades;
    for (SceneObject* o : activeFaderObjects(*root)) {
        fades.push_back(startRoutine(fadeGroup(*o, 0.0f, dialogFadeSeconds)));
        // The delay equals the fade time, so the object is switched off at the end of its fade and
        // not while still visible.
        startRoutine(ActivateObj(Ref<SceneObject>(o), dialogFadeSeconds, false));
    }
    co_await engine::waitSeconds(dialogFadeSeconds);
    // The UI layer goes now: the dialog is off the screen and PermissionDialog is empty. The
    // objects under it go once the fades have taken their last step, which may come later in
    // this frame or in the next, so that no fade is left with a destroyed fader.
    if (PermissionDialog) engine().destroyNow(*PermissionDialog);
    for (const engine::RoutineHandle& fade : fades) co_await engine::waitFor(fade);
    // Looked up again because the object may have been destroyed elsewhere during the waits.
    if (SceneObject* o = root.get()) engine().destroyNow(*o);
}

void CameraPermission::QuitApp() { engine().quit(); }

Routine CameraPermission::ActivateObj(Ref<SceneObject> obj, float delay, bool state) {
    co_await engine::waitSeconds(delay);
    obj->setActive(state);
}

}  // namespace gate
