// SceneScale: the large-scenes and raised-scenes options, for every annotated scene of the
// picker. Each scene stands directly under its page's target, whose origin is the page's centre
// and whose up axis is the page's normal (the way the tracker places a printed page):
//   large (ScaleSlider) draws the scene largeFactor times as large about the page's centre: its
//     position on the page and its scale are both multiplied;
//   raised (HeightSlider) stands it raisedMetres above the page along the normal (metres of the
//     world, whatever the target's own scale);
//   both compose. Set pieces, border, annotations and their colliders are the scene object's
//     subtree and move with it, so a tap or the view centre finds each piece where it is drawn;
//     the page picture is the target's own child and keeps its size. Annotations slide in their
//     scene's own space, so their entrances are unchanged.
//
// Order of things:
//   creation: both options are read from the settings store ("setting_ScaleSlider",
//     "setting_HeightSlider", "True" or "False" in any letter case; absent or unreadable: off).
//   before the first frame: each scene's pose as the content placed it is kept as its rest pose,
//     and the scenes take the pose of the options at once (a scene loads as it was left).
//   setLarge, setRaised (the option menu, on every click of either option): every motion of an
//     earlier change stops where it stands, and each scene moves and scales from there to the
//     pose of both options in changeSeconds, eased (CubeInOut), held by no controller, so a
//     paused scene moves with the rest.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace ar {

class AnnotatedScene;

class SceneScale final : public engine::Component {
public:
    static constexpr const char* largeKey = "setting_ScaleSlider";
    static constexpr const char* largeType = "ScaleSlider";
    static constexpr const char* raisedKey = "setting_HeightSlider";
    static constexpr const char* raisedType = "HeightSlider";
    static constexpr float largeFactor = 1.5f;
    static constexpr float raisedMetres = 0.05f;
    static constexpr float changeSeconds = 0.4f;

    static inline engine::Ref<SceneScale> instance;

    void setLarge(bool on);
    void setRaised(bool on);
    [[nodiscard]] bool large() const { return large_; }
    [[nodiscard]] bool raised() const { return raised_; }

    // Where a scene stands for the options as they are now: its local position and scale.
    struct Pose {
        engine::Vec3 position{0.0f};
        engine::Vec3 scale{1.0f};
    };
    [[nodiscard]] static Pose poseFor(const Pose& rest, bool large, bool raised, float targetUpScale);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    struct Placed {
        engine::Ref<AnnotatedScene> scene;
        Pose rest;
    };
    void moveAll(float seconds);

    bool large_ = false;
    bool raised_ = false;
    std::vector<Placed> placed_;
};

}  // namespace ar
