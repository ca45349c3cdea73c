// A small AR world for tests: a camera "ARCamera" at the origin looking along +z (tagged
// "MainCamera", with the view-centre watcher on it), a scripted input source, a simulated
// tracking source, and builders for targets, annotated scenes and annotations. Frames run at a
// fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ar/annotated_scene.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scene_annotation.h"
#include "ar/ui_handler.h"
#include "app/demo_script.h"
#include "platform/engine/audio.h"
#include "platform/engine/input.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "shell/app_settings.h"
#include "shell/content_links.h"
#include "support/test_engine.h"

namespace ar_testing {

using namespace engine;

class ArWorld : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override {
        shell::AppSettings::resetProcessState();
        shell::ContentLinks::clearAll();
        InputModule::attach(*t, inputModule);
        TrackingModule::attach(*t, trackingModule);
        TrackingPackage::initialise(*t);
        camera = &t->createObject("ARCamera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>().nearClip = 0.05f;
        camera->addComponent<TrackingCamera>();
        shell::AppSettings::ARCamera = camera;
        picker = &t->createObject("MainScript").addComponent<ar::MainScript>();
    }
    void TearDown() override { shell::AppSettings::resetProcessState(); }

    // The cursor goes on the camera; tests that look at pausing add it.
    void addCursor() { camera->addComponent<ar::cursor>(); }

    // A target 1 m in front of the camera, its page (local x-z) turned to face it.
    SceneObject& addTarget(const std::string& name, Vec3 position = {0, 0, 1}) {
        SceneObject& target = t->createObject(name);
        target.transform().setLocalPosition(position);
        target.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
        target.addComponent<ImageTarget>();
        target.addComponent<ar::CustomTrackableEventHandler>();
        return target;
    }

    // A scene with a two-bar border, a box with a collider and an audio source; `clip` seconds
    // of narration (0: no clip).
    ar::AnnotatedScene& addScene(SceneObject& target, const std::string& name, Vec3 local, float clip) {
        SceneObject& o = target.createChild(name);
        o.transform().setLocalPosition(local);
        auto& scene = o.addComponent<ar::AnnotatedScene>();
        o.addComponent<AudioSource>();
        if (clip > 0) scene.sound = makeAudioClip(name + "-narration", clip);
        SceneObject& border = o.createChild("Border");
        for (const char* bar : {"Bar-1", "Bar-2"}) {
            SceneObject& b = border.createChild(bar);
            b.addComponent<MeshShape>(unitCubeMesh());
            b.addComponent<Renderer>().material().color = ar::AnnotatedScene::notVisitedColor;
        }
        scene.SceneBorder = &border;
        SceneObject& piece = o.createChild("Piece");
        piece.transform().setLocalScale({0.08f, 0.04f, 0.06f});
        piece.transform().setLocalPosition({0, 0.02f, 0});
        piece.addComponent<MeshShape>(unitCubeMesh());
        piece.addComponent<Renderer>();
        addBoxCollider(piece);
        picker->scenes.emplace_back(&scene);
        return scene;
    }

    ar::SceneAnnotation& addAnnotation(ar::AnnotatedScene& scene, const std::string& name, float keyframe,
                                       ar::AnimationDirection direction = ar::AnimationDirection::up,
                                       float duration = 0.5f, bool audioSync = false, Vec3 local = {0, 0.05f, 0}) {
        SceneObject& o = scene.object().createChild(name);
        o.transform().setLocalPosition(local);
        o.addComponent<SpriteRenderer>();
        auto& a = o.addComponent<ar::SceneAnnotation>();
        a.audioKeyFrame = keyframe;
        a.animationDirection = direction;
        a.animationDuration = duration;
        a.audioSync = audioSync;
        return a;
    }

    void found(const std::string& target, TrackingStatus s = TrackingStatus::tracked) {
        tracking.setStatus(target, s);
        t.step();
    }
    void lost(const std::string& target, TrackingStatus s = TrackingStatus::noPose) { found(target, s); }

    // Points the camera at the centre of the object's colliders.
    void aimAt(const SceneObject& o) {
        const Vec3 centre = app::colliderCentre(o).value();
        const Vec3 z = glm::normalize(centre - camera->transform().position());
        const Vec3 x = glm::normalize(glm::cross(Vec3(0, 1, 0), z));
        camera->transform().setRotation(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
    }
    void aimAway() { camera->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0))); }

    // Presses the pointer over the object's collider centre in one frame and releases it in the
    // next; the picker sees the release in that second frame.
    void tap(const SceneObject& o) {
        const Vec3 screen = camera->getComponent<Camera>()->worldToScreenPoint(app::colliderCentre(o).value());
        tapPixel({screen.x, screen.y});
    }
    void tapPixel(Vec2 p) {
        input.pointerDown(p);
        t.step();
        input.pointerUp(p);
        t.step();
    }

    [[nodiscard]] static float borderAlpha(const ar::AnnotatedScene& s) {
        return s.SceneBorder->child(0).getComponent<Renderer>()->material().color.a;
    }
    [[nodiscard]] static Color borderColour(const ar::AnnotatedScene& s) {
        return s.SceneBorder->child(0).getComponent<Renderer>()->material().color;
    }
    [[nodiscard]] static float spriteAlpha(const ar::SceneAnnotation& a) { return a.getComponent<SpriteRenderer>()->color.a; }

    static testing_support::TestEngineOptions atFrameRate() {
        testing_support::TestEngineOptions o;
        o.delta = frame;
        return o;
    }
    testing_support::TestEngine t{atFrameRate()};
    ScriptedInputSource input;
    InputModule inputModule{input};
    SimulatedTrackingSource tracking;
    TrackingModule trackingModule{tracking};
    SceneObject* camera = nullptr;
    ar::MainScript* picker = nullptr;
};

}  // namespace ar_testing
