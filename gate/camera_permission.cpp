#include "gate/camera_permission.h"

#include "gate/dialog_panel.h"
#include "platform/android.h"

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
    if (granted() || PermissionDialog) co_return;
    SceneObject& root = engine().instantiate(PermissionDialogTemplate, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    PermissionDialog = root.getComponent<engine::UiLayer>();
    JustifyPermission();
    co_await engine::nextFrame();
}

DeviceLanguage CameraPermission::GetLanguage() const {
    return permissionDialogLanguage(engine().settings().find("Lang"));
}

void CameraPermission::JustifyPermission() {
    const bool arabic = GetLanguage() == DeviceLanguage::Arabic;
    DialogPanel p = findDialogPanel(PermissionDialog->object(), arabic ? rightToLeftPanel : leftToRightPanel);
    engine::Button& refuse = engine::require(p.buttons.size() > 0 ? p.buttons[0] : nullptr);
    engine::Button& accept = engine::require(p.buttons.size() > 1 ? p.buttons[1] : nullptr);
    if (arabic) {
        setLabelText(*p.title, "السماح باستخدام الكاميرا");
        setLabelText(*p.body, "الرجاء تفعيل إذن استخدام الكاميرا في الإعدادات حتى يمكنكم استخدام خاصية الواقع المعزز.");
        setRowWidth(engine::require(refuse.object().parent()), arabicButtonRowWidth);
        setLabelText(refuse.object(), "رفض");
        setLabelText(accept.object(), "قبول");
    } else {
        setLabelText(*p.title, "Camera Permission Request");
        setLabelText(*p.body, "To use the augmented reality, please allow the camera permission in settings");
        setLabelText(refuse.object(), "No");
        setLabelText(accept.object(), "Yes");
    }
    refuse.removeAllListeners();
    accept.removeAllListeners();
    refuse.addListener([this] {
        CloseDialog();
        QuitApp();
    });
    accept.addListener([this] {
        RerequestPermission();
        CloseDialog();
    });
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
        engine::JavaObject uri =
            java.callStatic("android.net.Uri", "fromParts", {std::string("package"), packageName, engine::JavaNull{}})
                .takeObject();
        engine::JavaObject intent = java.construct(
            "android.content.Intent",
            {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), engine::javaArg(uri)});
        engine::JavaObject withCategory =
            java.call(intent, "addCategory", {std::string("android.intent.category.DEFAULT")}).takeObject();
        engine::JavaObject withFlags = java.call(intent, "setFlags", {flagActivityNewTask}).takeObject();
        (void)java.call(activity, "startActivity", {engine::javaArg(intent)});
    } catch (const std::exception& error) {
        engine().log().write(std::string("Exception: ") + error.what());
    }
}

void CameraPermission::CloseDialog() { startRoutine(CloseDialogRoutine()); }

Routine CameraPermission::CloseDialogRoutine() {
    SceneObject& root = PermissionDialog->object();
    for (SceneObject* o : activeFaderObjects(root)) {
        startRoutine(fadeGroup(*o, 0.0f, dialogFadeSeconds));
        startRoutine(ActivateObj(Ref<SceneObject>(o), dialogFadeSeconds, false));
    }
    co_await engine::waitSeconds(dialogFadeSeconds);
    engine().destroyNow(PermissionDialog->object());
}

void CameraPermission::QuitApp() { engine().quit(); }

Routine CameraPermission::ActivateObj(Ref<SceneObject> obj, float delay, bool state) {
    co_await engine::waitSeconds(delay);
    obj->setActive(state);
}

}  // namespace gate
