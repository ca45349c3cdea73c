/*
 * Sets up an orbit camera, its pivot and the trigger boxes from one constant table, so that
 * positions which depend on each other stay side by side. The camera's start pose is computed from
 * the table once and given to both its transform and the navigator. The note on the same object
 * then compares the pose frame by frame and logs where each move ended.
 */
#include "content/navigator_content.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "content/sample_tables.h"
#include "navigation/camera_navigator.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"

namespace content {

namespace {

using engine::Vec3;

struct TriggerVolume {
    std::string_view name;
    sample::Point3 centre;
    sample::Point3 size;
};

struct NavigatorTable {
    // naviagtionEnabled per language, in the order of the language codes.
    std::array<bool, sample::languageCount> enabled;
    sample::Point3 cameraStart;
    float cameraColliderSize;
    sample::Point3 pivot;
    std::array<TriggerVolume, 1> volumes;
};

// The pages lie at z = 1 with their set pieces up to 0.06 in front; the near zone ends 0.04
// before the nearest piece.
constexpr NavigatorTable navigatorTable{
    {true, true, true, true},
    {0.0f, 0.25f, -0.6f},
    0.05f,
    {0.0f, 0.0f, 1.0f},
    {{{"NavigatorNearZone", {0.0f, 0.0f, 0.8f}, {2.0f, 0.5f, 0.2f}}}},
};

Vec3 vec(sample::Point3 p) { return {p.x, p.y, p.z}; }

}  // namespace

void NavigatorNote::beforeFirstFrame() { remember(); }

// Compares with the pose of the frame before, exactly and without a tolerance. If the pose changes
// in frames 5 to 8, each of them stores it and frame 9, the first unchanged one, writes the line;
// later still frames stop at the moving_ test.
void NavigatorNote::everyFrame() {
    const bool changed = transform().position() != position_ || transform().rotation() != rotation_;
    if (changed) {
        moving_ = true;
        remember();
        return;
    }
    if (!moving_) return;
    moving_ = false;
    const Vec3 p = position_;
    const Vec3 f = transform().forward();
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(), "Navigator camera at (%.3f, %.3f, %.3f), looking along (%.3f, %.3f, %.3f).",
                  p.x, p.y, p.z, f.x, f.y, f.z);
    engine().log().write(line.data());
}

void NavigatorNote::remember() {
    position_ = transform().position();
    rotation_ = transform().rotation();
}

void buildNavigator(engine::Engine& e, int languageIndex) {
    engine::SceneObject& pivot = e.createObject("NavigatorPivot");
    pivot.transform().setLocalPosition(vec(navigatorTable.pivot));

    for (const TriggerVolume& v : navigatorTable.volumes) {
        engine::SceneObject& volume = e.createObject(std::string(v.name));
        volume.transform().setLocalPosition(vec(v.centre));
        engine::BoxCollider& box = engine::addBoxCollider(volume);
        // The near zone is centred at z = 0.8 and 0.2 deep, so it spans 0.7 to 0.9; the camera
        // starts well outside it at z = -0.6.
        box.setSize(vec(v.size));
        box.isTrigger = true;
    }

    engine::SceneObject& camera = e.createObject("NavigatorCamera");
    const Vec3 start = vec(navigatorTable.cameraStart);
    // From the start (0, 0.25, -0.6) to the pivot (0, 0, 1) the direction is (0, -0.25, 1.6),
    // about (0, -0.154, 0.988) at unit length: slightly downwards. The start must not coincide
    // with the pivot or lie straight above or below it, or the direction or its up axis is
    // undefined.
    const engine::Quat facingPivot = glm::quatLookAtLH(glm::normalize(vec(navigatorTable.pivot) - start), Vec3(0, 1, 0));
    camera.transform().setLocalPosition(start);
    camera.transform().setLocalRotation(facingPivot);
    camera.addComponent<engine::Camera>().setEnabled(false);
    engine::addBoxCollider(camera).setSize(Vec3(navigatorTable.cameraColliderSize));
    auto& navigator = camera.addComponent<navigation::CameraNavigator>();
    navigator.naviagtionEnabled = navigatorTable.enabled[static_cast<std::size_t>(languageIndex)];
    navigator.currentObj = &pivot;
    navigator.camStartPos = start;
    navigator.camStartRot = facingPivot;
    camera.addComponent<NavigatorNote>();
}

}  // namespace content
