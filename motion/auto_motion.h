// AutoMotion: the timed routines that carry one property of one object from its current value
// to a target over a duration, shaped by an easing curve, and the clock-driven Loop and Wave.
//
// Every operation returns a lazy routine and has no other effect until a component starts it
// (the From forms are the exception: they jump at the call). Once started, a motion steps:
//   1. Begin, inside the starting call: read the property once (start) and fix range = target
//      - start.
//   2. Held motions (those with a controller parameter) then wait for the next fixed-rate step
//      while the controller is present and paused, and then for the end of the frame; their
//      first step happens there. Immediate motions take their first step inside the starting
//      call with the delta of the frame they were started in.
//   3. Each step: elapsed = min(elapsed + frame delta, duration); property = start + range *
//      curve(elapsed / duration); wait for the next frame. The last eased step therefore uses
//      t = 1 exactly.
//   4. Once elapsed reaches duration (at once for a duration <= 0), the property is set to the
//      target exactly: on the frame after the step with t = 1.
// The controller is looked at only before the first step. Nothing is clamped except the
// rotation blend factor and the vector and rotation forms of Loop and Wave. Motions do not
// know of each other: two motions on one property both write it, and of those started in the
// same frame the one started last writes last (the scheduler's FIFO order).
//
// Failures: a missing target, renderer, material, curve or predicate throws MissingObjectError
// from the step that uses it; the scheduler ends that routine with one log line, values already
// written stay and every other routine goes on. The From forms read and jump inside the call,
// so there a missing transform throws to the caller.
//
// Clock: Loop and Wave take the frame's time (engine.time(), or the FrameTime a wait resumed
// with) as their first parameter; they never read a clock of their own. The routines take
// their deltas from the waits they resume from.
#pragma once

#include <cstddef>

#include "motion/animation_controller.h"
#include "motion/ease.h"
#include "platform/engine/entity.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text_mesh.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/text.h"

namespace motion {

// A weak reference to a scene object's transform: built from a Transform& or Transform*
// (nullptr: absent), it reads as absent once the object is destroyed.
class TransformRef {
public:
    TransformRef(std::nullptr_t) {}
    TransformRef(engine::Transform& t) : object_(&t.object()) {}
    TransformRef(engine::Transform* t) : object_(t ? &t->object() : nullptr) {}

    [[nodiscard]] engine::Transform* get() const {
        engine::SceneObject* o = object_.get();
        return o ? &o->transform() : nullptr;
    }
    // The transform; throws MissingObjectError when it is absent.
    [[nodiscard]] engine::Transform& require() const {
        if (engine::Transform* t = get()) return *t;
        throw engine::MissingObjectError("Transform");
    }

private:
    engine::Ref<engine::SceneObject> object_;
};

using ControllerRef = engine::Ref<AnimationController>;

class AutoMotion {
public:
    AutoMotion() = delete;

    using Routine = engine::Routine;
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Quat = engine::Quat;

    // The library-wide hold read by Wait only; nothing in the library sets it.
    static inline bool _myPauseState = false;

    // --- fades: only alpha moves; the rest of the colour read at the beginning is written back
    // with it at every step --------------------------------------------------------------------
    // Immediate: the group fader's alpha.
    static Routine TransparencyTo(engine::Ref<engine::GroupFader> canvas, float target, float duration, EaseType ease);
    // Held: the sprite's colour.
    static Routine TransparencyTo(engine::Ref<engine::SpriteRenderer> sprite, float target, float duration,
                                  EaseType ease, ControllerRef anim);
    // Immediate: the image's colour.
    static Routine TransparencyTo(engine::Ref<engine::UiImage> img, float target, float duration, EaseType ease);
    // Immediate: the label's colour.
    static Routine TransparencyTo(engine::Ref<engine::UiTextLabel> txt, float target, float duration, EaseType ease);
    // Held: the colour of every material of the object's renderer. The start colour is the
    // first material's; every material gets that colour at each step, the renderer being
    // looked up on the object at each step.
    static Routine TransparencyTo(TransformRef transform, float target, float duration, EaseType ease,
                                  ControllerRef anim);
    // Held: the text mesh's colour.
    static Routine TransparencyTo(engine::Ref<engine::TextMesh> txtMesh, float target, float duration,
                                  EaseType ease, ControllerRef anim);
    // Held: the 3D label's base colour.
    static Routine TransparencyTo(engine::Ref<engine::TextLabel3D> txtMesh, float target, float duration,
                                  EaseType ease, ControllerRef anim);
    // Held: the UI label's base colour.
    static Routine TransparencyTo(engine::Ref<engine::UiRichLabel> uiLabel, float target, float duration,
                                  EaseType ease, ControllerRef anim);
    // Held: the camera's background colour.
    static Routine TransparencyTo(engine::Ref<engine::Camera> camera, float target, float duration, EaseType ease,
                                  ControllerRef anim);

    // --- waits -------------------------------------------------------------------------------
    // Waits for the next fixed-rate step while _myPauseState is set, then for the end of the
    // frame, then counts `duration` down by the frame deltas, one frame at a time. `transform`
    // is not used.
    static Routine Wait(TransformRef transform, float duration);
    // Calls the predicate inside the starting call and then once per frame until it first
    // returns true; never after.
    static Routine WaitUntil(Predicate predicate);

    // --- transform motions (held; local values). The EaseType forms look the curve up once,
    // the forms without a curve are linear, those without a controller have none ----------------
    static Routine MoveTo(TransformRef transform, Vec3 target, float duration, Easer ease, ControllerRef anim);
    static Routine MoveTo(TransformRef transform, Vec3 target, float duration);
    static Routine MoveTo(TransformRef transform, Vec3 target, float duration, ControllerRef anim);
    static Routine MoveTo(TransformRef transform, Vec3 target, float duration, EaseType ease, ControllerRef anim);

    // The From forms jump to `target` inside the call (started or not) and return the motion
    // back to where the object was.
    static Routine MoveFrom(TransformRef transform, Vec3 target, float duration, Easer ease, ControllerRef anim);
    static Routine MoveFrom(TransformRef transform, Vec3 target, float duration, ControllerRef anim);
    static Routine MoveFrom(TransformRef transform, Vec3 target, float duration, EaseType ease, ControllerRef anim);

    static Routine ScaleTo(TransformRef transform, Vec3 target, float duration, Easer ease, ControllerRef anim);
    static Routine ScaleTo(TransformRef transform, Vec3 target, float duration, ControllerRef anim);
    static Routine ScaleTo(TransformRef transform, Vec3 target, float duration, EaseType ease, ControllerRef anim);

    static Routine ScaleFrom(TransformRef transform, Vec3 target, float duration, Easer ease, ControllerRef anim);
    static Routine ScaleFrom(TransformRef transform, Vec3 target, float duration, ControllerRef anim);
    static Routine ScaleFrom(TransformRef transform, Vec3 target, float duration, EaseType ease, ControllerRef anim);

    // Each step sets the normalised linear blend of start and target, the factor clamped to
    // 0..1 (blending towards whichever sign of the target is nearer).
    static Routine RotateTo(TransformRef transform, Quat target, float duration, Easer ease, ControllerRef anim);
    static Routine RotateTo(TransformRef transform, Quat target, float duration, ControllerRef anim);
    static Routine RotateTo(TransformRef transform, Quat target, float duration, EaseType ease, ControllerRef anim);

    static Routine RotateFrom(TransformRef transform, Quat target, float duration, Easer ease, ControllerRef anim);
    static Routine RotateFrom(TransformRef transform, Quat target, float duration, ControllerRef anim);
    static Routine RotateFrom(TransformRef transform, Quat target, float duration, EaseType ease, ControllerRef anim);

    // Immediate: the quadratic Bezier path from the start through the pull of `control` to
    // `target` (it does not pass through `control`).
    static Routine CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration, Easer ease);
    static Routine CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration);
    static Routine CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration, EaseType ease);

    // Jumps to `start` inside the call and returns the CurveTo back to where the object was.
    static Routine CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration, Easer ease);
    static Routine CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration);
    static Routine CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration, EaseType ease);

    // Immediate: each frame while time remains, the position is the start plus a fresh offset
    // drawn uniformly within +-amount per axis (x, then y, then z, from the engine's random
    // source); at the end it is the start again. A duration <= 0 restores at once.
    static Routine Shake(TransformRef transform, Vec3 amount, float duration);
    static Routine Shake(TransformRef transform, float amount, float duration);

    // --- clock-driven values, from the frame's clock time (see the header comment) ----------
    // A sawtooth from `from` towards `to` over `duration` seconds, again and again.
    [[nodiscard]] static float Loop(const engine::FrameTime& now, float duration, float from, float to,
                                    float offsetPercent = 0.0f);
    [[nodiscard]] static Vec3 Loop(const engine::FrameTime& now, float duration, Vec3 from, Vec3 to,
                                   float offsetPercent = 0.0f);
    [[nodiscard]] static Quat Loop(const engine::FrameTime& now, float duration, Quat from, Quat to,
                                   float offsetPercent = 0.0f);
    // A sine swing between `from` and `to` with a period of `duration` seconds, at the
    // midpoint and rising whenever the clock is a whole multiple of `duration`.
    [[nodiscard]] static float Wave(const engine::FrameTime& now, float duration, float from, float to,
                                    float offsetPercent = 0.0f);
    [[nodiscard]] static Vec3 Wave(const engine::FrameTime& now, float duration, Vec3 from, Vec3 to,
                                   float offsetPercent = 0.0f);
    [[nodiscard]] static Quat Wave(const engine::FrameTime& now, float duration, Quat from, Quat to,
                                   float offsetPercent = 0.0f);

    // --- UI rectangle and camera motions; the curve is Ease::FromType(ease) ------------------
    // Immediate: the anchored position, x and y with the same curve value.
    static Routine MoveUIRectTo(engine::Ref<engine::UiRect> transform, Vec2 target, float duration, EaseType ease);
    // Immediate: the laid-out width, then height, each resized keeping the anchors (so about
    // the pivot).
    static Routine ResizeUIRectTo(engine::Ref<engine::UiRect> transform, Vec2 target, float duration, EaseType ease);
    // Held: the local scale of the rectangle's transform.
    static Routine ScaleTo(engine::Ref<engine::UiRect> uiRect, Vec3 target, float duration, EaseType ease,
                           ControllerRef anim);
    // Immediate: the viewport rectangle, written as a whole at each step.
    static Routine ScaleCameraRectTo(engine::Ref<engine::Camera> camera, engine::Rect target, float duration,
                                     EaseType ease);
    // Immediate: the orthographic size.
    static Routine CameraOrthoSize(engine::Ref<engine::Camera> orthoCamera, float target, float duration,
                                   EaseType ease);
    // Immediate: the slider's value, always written through its clamping setter.
    static Routine ProgressTo(engine::Ref<engine::Slider> progress, float target, float duration, EaseType ease);
};

}  // namespace motion
