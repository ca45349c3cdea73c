// SceneAnnotation: a flat picture inside an annotated scene (a label, an arrow). Transparent
// until the scene's narration reaches its keyframe, then it slides a short way into place
// while it fades in; it fades out when the scene closes.
//
// Order of things:
//   before the first frame: parentScene is the nearest scene at or above; the sprite is made
//     transparent (a zero-length fade, so from the end of this first frame); targetPos is where
//     it was placed; startPos lies d away against the slide direction (d = animationDuration/10
//     with audioSync, else 0.05), on the parent's local axes; it is moved to startPos.
//   showAnnotation (run on the scene): counts unpaused frame time up to audioKeyFrame, then jumps
//     to startPos and fades in and slides to targetPos over animationDuration (CubeOut). The
//     motions run on the annotation and are not held: once begun they run to their end.
//   hideAnnotation: fades out over 1 s, where it stands.
// A 3D label on the annotation's object (the text of what it points at) takes every fade of the
// sprite with it, from the sprite's alpha: the text shows exactly as much as its sprite.
#pragma once

#include "ar/animation_direction.h"
#include "platform/engine.h"

namespace ar {

class AnnotatedScene;

class SceneAnnotation final : public engine::Component {
public:
    static constexpr float defaultSlideDistance = 0.05f;
    static constexpr float hideSeconds = 1.0f;

    // --- set in the scene ---
    AnimationDirection animationDirection = AnimationDirection::up;
    float audioKeyFrame = 0.0f;
    float animationDuration = 1.0f;
    bool audioSync = false;

    // --- worked out before the first frame ---
    engine::Vec3 targetPos{0.0f};
    engine::Vec3 startPos{0.0f};
    engine::Ref<AnnotatedScene> parentScene;

    engine::Routine showAnnotation();
    void hideAnnotation();

    // The slide distance for a duration and an audioSync setting.
    [[nodiscard]] static float slideDistance(float animationDuration, bool audioSync) {
        return audioSync ? animationDuration / 10.0f : defaultSlideDistance;
    }

protected:
    void beforeFirstFrame() override;

private:
    void Initialize();
    // Fades the sprite, and the label with it, started on this annotation.
    void fadeTo(float alpha, float duration);
};

}  // namespace ar
