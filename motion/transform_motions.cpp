/*
 * Moves, scales, rotates, curves and shakes a Transform in local space. The To forms ease from the
 * current value to the given one; the From forms write the given value at once through `jump` and
 * ease back to the value it replaced. Moves, scales and rotations go through `held` and can wait
 * on a controller, curves go through `path` and start immediately, and both end in runMotion.
 * Shake has its own loop of random offsets. The overloads differ mainly in the curve: a caller's
 * Easer, an EaseType, or linear when none is given.
 */
#include <cmath>

#include "motion/auto_motion.h"
#include "motion/blend.h"
#include "motion/motion_step.h"
#include "platform/engine/engine.h"

namespace motion {

using engine::Transform;
using engine::Vec3;
using engine::Quat;
using detail::Start;

namespace {

// A local vector of the transform (position or scale), component by component. The accessors
// are template arguments and the range is worked out at each step (the same float operations as
// keeping it), so the steps object of a move fits one cache line.
template <Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3)>
struct TransformVector {
    TransformRef transform;
    Vec3 to;
    Vec3 start{0.0f};

    void begin() { start = (transform.require().*get)(); }
    // Each step starts again from the captured start, so a value written elsewhere lasts only
    // until the next step. From x = 0 to x = 4, e = 0.25 gives 1.
    void apply(float e) { (transform.require().*set)(start + (to - start) * e); }
    void finish() { (transform.require().*set)(to); }
};
using LocalPosition = TransformVector<&Transform::localPosition, &Transform::setLocalPosition>;
using LocalScale = TransformVector<&Transform::localScale, &Transform::setLocalScale>;

// Rotations go through blendRotation because easing the four components separately would not keep
// the quaternion at unit length. The identity default is replaced in begin().
struct TransformRotation {
    TransformRef transform;
    Quat to;
    Quat start{1.0f, 0.0f, 0.0f, 0.0f};

    void begin() { start = transform.require().localRotation(); }
    void apply(float e) { transform.require().setLocalRotation(detail::blendRotation(start, to, e)); }
    void finish() { transform.require().setLocalRotation(to); }
};

// A quadratic Bezier curve from the position at the start to `to`, pulled towards `control`
// without generally passing through it. With start (0, 0, 0), control (2, 4, 0) and target (4, 0,
// 0), e = 0.5 gives (2, 2, 0).
struct BezierPath {
    TransformRef transform;
    Vec3 control;
    Vec3 to;
    Vec3 start{0.0f};

    void begin() { start = transform.require().localPosition(); }
    void apply(float e) {
        // The weights u*u, 2*u*e and e*e add up to 1 for any e; at e = 0.5 they are 0.25, 0.5 and
        // 0.25. At e = 0 only the start counts, at e = 1 only the target.
        const float u = 1.0f - e;
        transform.require().setLocalPosition(start * (u * u) + control * (2.0f * u * e) + to * (e * e));
    }
    void finish() { transform.require().setLocalPosition(to); }
};

using detail::NamedCurve;
// A NamedCurve rather than an Easer, so the overloads without a curve can step in runs just as the
// EaseType forms do.
constexpr NamedCurve linear{EaseType::Linear};

// The held transform motions: MoveTo, ScaleTo, RotateTo and their From forms.
template <class Motion, class V, class Curve>
engine::Routine held(TransformRef t, V target, float duration, Curve ease, ControllerRef anim) {
    // Relies on the transform and the target being the first two members of every Motion used
    // here; `start` is left for begin() to fill.
    return detail::runMotion(Motion{std::move(t), target}, duration, std::move(ease), std::move(anim), Start::held);
}

// Takes no controller, so a curved motion cannot be held and its first step belongs to the
// starting call.
template <class Curve>
engine::Routine path(TransformRef t, Vec3 control, Vec3 target, float duration, Curve ease) {
    return detail::runMotion(BezierPath{std::move(t), control, target}, duration, std::move(ease), nullptr,
                             Start::immediate);
}

// What the From forms do inside the call: set the local value to `from` and return the value
// it had, the target of the motion back.
template <class V, V (Transform::*get)() const, void (Transform::*set)(V)>
V jump(const TransformRef& t, V from) {
    // The From forms are ordinary functions, not coroutines, so a failure here comes out of the
    // call itself, before any routine exists.
    Transform& transform = t.require();
    // Must be read before the write below, or the motion would ease back to `from` and never move.
    const V back = (transform.*get)();
    (transform.*set)(from);
    return back;
}
constexpr auto jumpPosition = jump<Vec3, &Transform::localPosition, &Transform::setLocalPosition>;
constexpr auto jumpScale = jump<Vec3, &Transform::localScale, &Transform::setLocalScale>;
constexpr auto jumpRotation = jump<Quat, &Transform::localRotation, &Transform::setLocalRotation>;

// A coroutine that takes its parameters by value: its frame then owns them, where references could
// dangle after the first co_await. Offsets are added to the position read at the start, so they do
// not pile up into a drift.
engine::Routine shake(TransformRef t, Vec3 amount, float duration) {
    const Vec3 start = t.require().localPosition();
    engine::FrameTime now = co_await engine::frameTime();
    // A negative amount spans the same interval as its magnitude.
    const Vec3 bound = glm::abs(amount);
    // The time is taken off before the offset is written. With a duration of 1 and deltas of 0.4
    // it goes 0.6, 0.2, -0.2: three offsets, then the restore one frame later. A duration of zero
    // or less skips the loop.
    float remaining = duration;
    while (remaining > 0.0f) {
        remaining -= now.delta;
        // Looked up afresh each frame, since the object may be gone after a co_await.
        Transform& transform = t.require();
        engine::Engine& e = transform.object().engine();
        Vec3 offset;
        // Each axis has its own draw, so a frame takes three numbers from the engine's random
        // source.
        offset.x = e.randomRange(-bound.x, bound.x);
        offset.y = e.randomRange(-bound.y, bound.y);
        offset.z = e.randomRange(-bound.z, bound.z);
        transform.setLocalPosition(start + offset);
        now = co_await engine::nextFrame();
    }
    // Returns to the position from before the shake; local moves made elsewhere in the meantime
    // are lost.
    t.require().setLocalPosition(start);
}

}  // namespace

// --- MoveTo / MoveFrom ------------------------------------------------------------------------

engine::Routine AutoMotion::MoveTo(TransformRef transform, Vec3 target, float duration, Easer ease,
                                   ControllerRef anim) {
    // An Easer motion is stepped on its own, not in a run. An empty Easer is not noticed here: it
    // fails the first step that evaluates the curve.
    return held<LocalPosition>(std::move(transform), target, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::MoveTo(TransformRef transform, Vec3 target, float duration) {
    // Still a held start, so the first eased write comes at the end of a frame and not inside the
    // call.
    return held<LocalPosition>(std::move(transform), target, duration, linear, nullptr);
}
engine::Routine AutoMotion::MoveTo(TransformRef transform, Vec3 target, float duration, ControllerRef anim) {
    return held<LocalPosition>(std::move(transform), target, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::MoveTo(TransformRef transform, Vec3 target, float duration, EaseType ease,
                                   ControllerRef anim) {
    // NamedCurve turns a value outside the EaseType range into Linear.
    return held<LocalPosition>(std::move(transform), target, duration, NamedCurve{ease}, std::move(anim));
}

engine::Routine AutoMotion::MoveFrom(TransformRef transform, Vec3 target, float duration, Easer ease,
                                     ControllerRef anim) {
    // `target` is where the motion begins, not where it ends: an object at x = 5 given x = 0 jumps
    // to 0 and eases back to 5. The jump must come before `held`, whose begin() reads the jumped
    // position as its start, and before the transform reference is moved away.
    const Vec3 back = jumpPosition(transform, target);
    return held<LocalPosition>(std::move(transform), back, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::MoveFrom(TransformRef transform, Vec3 target, float duration, ControllerRef anim) {
    const Vec3 back = jumpPosition(transform, target);
    return held<LocalPosition>(std::move(transform), back, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::MoveFrom(TransformRef transform, Vec3 target, float duration, EaseType ease,
                                     ControllerRef anim) {
    const Vec3 back = jumpPosition(transform, target);
    return held<LocalPosition>(std::move(transform), back, duration, NamedCurve{ease}, std::move(anim));
}

// --- ScaleTo / ScaleFrom ----------------------------------------------------------------------

engine::Routine AutoMotion::ScaleTo(TransformRef transform, Vec3 target, float duration, Easer ease,
                                    ControllerRef anim) {
    return held<LocalScale>(std::move(transform), target, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::ScaleTo(TransformRef transform, Vec3 target, float duration, ControllerRef anim) {
    return held<LocalScale>(std::move(transform), target, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::ScaleTo(TransformRef transform, Vec3 target, float duration, EaseType ease,
                                    ControllerRef anim) {
    return held<LocalScale>(std::move(transform), target, duration, NamedCurve{ease}, std::move(anim));
}

engine::Routine AutoMotion::ScaleFrom(TransformRef transform, Vec3 target, float duration, Easer ease,
                                      ControllerRef anim) {
    // The old scale becomes the target, so the transform ends with exactly the scale it had before
    // the call.
    const Vec3 back = jumpScale(transform, target);
    return held<LocalScale>(std::move(transform), back, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::ScaleFrom(TransformRef transform, Vec3 target, float duration, ControllerRef anim) {
    // With a duration of zero or less the given scale stays only until the first step, which
    // writes the old one back.
    const Vec3 back = jumpScale(transform, target);
    return held<LocalScale>(std::move(transform), back, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::ScaleFrom(TransformRef transform, Vec3 target, float duration, EaseType ease,
                                      ControllerRef anim) {
    const Vec3 back = jumpScale(transform, target);
    return held<LocalScale>(std::move(transform), back, duration, NamedCurve{ease}, std::move(anim));
}

// --- RotateTo / RotateFrom --------------------------------------------------------------------

engine::Routine AutoMotion::RotateTo(TransformRef transform, Quat target, float duration, Easer ease,
                                     ControllerRef anim) {
    // The last step writes `target` itself, whatever blendRotation returned at the end of the
    // curve.
    return held<TransformRotation>(std::move(transform), target, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::RotateTo(TransformRef transform, Quat target, float duration, ControllerRef anim) {
    return held<TransformRotation>(std::move(transform), target, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::RotateTo(TransformRef transform, Quat target, float duration, EaseType ease,
                                     ControllerRef anim) {
    return held<TransformRotation>(std::move(transform), target, duration, NamedCurve{ease}, std::move(anim));
}

engine::Routine AutoMotion::RotateFrom(TransformRef transform, Quat target, float duration, Easer ease,
                                       ControllerRef anim) {
    // The rotation returned to is the one at the moment of the call. Called while another motion
    // is still turning the transform, this ends at that in-between rotation.
    const Quat back = jumpRotation(transform, target);
    return held<TransformRotation>(std::move(transform), back, duration, std::move(ease), std::move(anim));
}
engine::Routine AutoMotion::RotateFrom(TransformRef transform, Quat target, float duration, ControllerRef anim) {
    const Quat back = jumpRotation(transform, target);
    return held<TransformRotation>(std::move(transform), back, duration, linear, std::move(anim));
}
engine::Routine AutoMotion::RotateFrom(TransformRef transform, Quat target, float duration, EaseType ease,
                                       ControllerRef anim) {
    const Quat back = jumpRotation(transform, target);
    return held<TransformRotation>(std::move(transform), back, duration, NamedCurve{ease}, std::move(anim));
}

// --- CurveTo / CurveFrom ----------------------------------------------------------------------

engine::Routine AutoMotion::CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration, Easer ease) {
    // `control` and `target` are local positions, like the start that begin() reads.
    return path(std::move(transform), control, target, duration, std::move(ease));
}
engine::Routine AutoMotion::CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration) {
    return path(std::move(transform), control, target, duration, linear);
}
engine::Routine AutoMotion::CurveTo(TransformRef transform, Vec3 control, Vec3 target, float duration,
                                    EaseType ease) {
    return path(std::move(transform), control, target, duration, NamedCurve{ease});
}

engine::Routine AutoMotion::CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration, Easer ease) {
    // Here the parameter `start` is the jump destination, and the path runs from it past `control`
    // back to the old position.
    const Vec3 back = jumpPosition(transform, start);
    return path(std::move(transform), control, back, duration, std::move(ease));
}
engine::Routine AutoMotion::CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration) {
    const Vec3 back = jumpPosition(transform, start);
    return path(std::move(transform), control, back, duration, linear);
}
engine::Routine AutoMotion::CurveFrom(TransformRef transform, Vec3 control, Vec3 start, float duration,
                                      EaseType ease) {
    const Vec3 back = jumpPosition(transform, start);
    return path(std::move(transform), control, back, duration, NamedCurve{ease});
}

// --- Shake ------------------------------------------------------------------------------------

engine::Routine AutoMotion::Shake(TransformRef transform, Vec3 amount, float duration) {
    return shake(std::move(transform), amount, duration);
}
engine::Routine AutoMotion::Shake(TransformRef transform, float amount, float duration) {
    // The same bound on all three axes: an amount of 0.2 moves each one by up to 0.2 either way.
    return shake(std::move(transform), Vec3(amount), duration);
}

}  // namespace motion
