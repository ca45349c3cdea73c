/*
 * Moves, resizes and scales UI rectangles, and eases a camera's viewport and orthographic size and
 * a slider's value. Each form wraps its target in a small motion that captures the start value in
 * begin() and looks the target up again at every write, then passes it to runMotion with a named
 * curve. Only the rectangle's ScaleTo takes a controller and starts held; the others start
 * immediately. SliderValue is the one motion here that stays out of the shared runs.
 */
#include "motion/auto_motion.h"
#include "motion/motion_step.h"

namespace motion {

using engine::Ref;
using engine::Vec2;
using detail::Start;

namespace {

// Start and range are fixed in begin(), so a position written elsewhere lasts only until the next
// step. From (10, 0) to (30, 40) the range is (20, 40), and e = 0.25 gives (15, 10).
struct AnchoredPosition {
    Ref<engine::UiRect> rect;
    Vec2 to;
    Vec2 start{0.0f};
    Vec2 range{0.0f};

    void begin() {
        start = rect.require().anchoredPosition;
        range = to - start;
    }
    void apply(float e) { rect.require().anchoredPosition = start + range * e; }
    // start + (to - start) can round to a neighbour of `to`, so the last step writes the target
    // itself.
    void finish() { rect.require().anchoredPosition = to; }
};

// Width first, then height, each resized keeping the current anchors.
struct RectSize {
    Ref<engine::UiRect> rect;
    Vec2 to;
    Vec2 start{0.0f};
    Vec2 range{0.0f};

    void begin() {
        start = rect.require().rectSize();
        range = to - start;
    }
    void write(Vec2 size) const {
        // One lookup serves both axes, so a missing rectangle fails before either size is written.
        engine::UiRect& r = rect.require();
        r.setSizeWithCurrentAnchors(engine::UiRect::Axis::horizontal, size.x);
        r.setSizeWithCurrentAnchors(engine::UiRect::Axis::vertical, size.y);
    }
    void apply(float e) { write({start.x + range.x * e, start.y + range.y * e}); }
    void finish() { write(to); }
};

// The local scale of the rectangle's transform, reached through the rectangle at every step so
// that a rectangle removed from its object fails the step like any other missing target.
struct RectScale {
    Ref<engine::UiRect> rect;
    engine::Vec3 to;
    engine::Vec3 start{0.0f};
    engine::Vec3 range{0.0f};

    [[nodiscard]] engine::Transform& transform() const { return rect.require().transform(); }
    void begin() {
        start = transform().localScale();
        range = to - start;
    }
    void apply(float e) { transform().setLocalScale(start + range * e); }
    void finish() { transform().setLocalScale(to); }
};

// The four numbers are blended separately but assigned as one rectangle. A width going from 1 to
// 0.5 has a range of -0.5, so e = 0.5 gives 0.75.
struct ViewportRect {
    Ref<engine::Camera> camera;
    engine::Rect to;
    engine::Rect start{};
    engine::Rect range{};

    void begin() {
        start = camera.require().viewportRect;
        range = {to.x - start.x, to.y - start.y, to.width - start.width, to.height - start.height};
    }
    void apply(float e) {
        const engine::Rect working{start.x + range.x * e, start.y + range.y * e, start.width + range.width * e,
                                   start.height + range.height * e};
        camera.require().viewportRect = working;
    }
    void finish() { camera.require().viewportRect = to; }
};

// The slider's listeners run at every write.
struct SliderValue {
    // stepsInRuns reads this and sends the slider to stepEachFrame. Without it the motion would
    // join a run, and a listener could execute in the middle of the loop that steps the other
    // motions.
    static constexpr bool callsOut = true;

    Ref<engine::Slider> slider;
    float to;
    float start = 0.0f;
    float range = 0.0f;

    void begin() {
        start = slider.require().value();
        range = to - start;
    }
    void apply(float e) { slider.require().setValue(start + range * e); }
    void finish() { slider.require().setValue(to); }
};

}  // namespace

engine::Routine AutoMotion::MoveUIRectTo(Ref<engine::UiRect> transform, Vec2 target, float duration, EaseType ease) {
    return detail::runMotion(AnchoredPosition{std::move(transform), target}, duration, detail::NamedCurve{ease}, nullptr,
                             Start::immediate);
}

engine::Routine AutoMotion::ResizeUIRectTo(Ref<engine::UiRect> transform, Vec2 target, float duration,
                                           EaseType ease) {
    return detail::runMotion(RectSize{std::move(transform), target}, duration, detail::NamedCurve{ease}, nullptr,
                             Start::immediate);
}

engine::Routine AutoMotion::ScaleTo(Ref<engine::UiRect> uiRect, Vec3 target, float duration, EaseType ease,
                                    ControllerRef anim) {
    // begin() reads the start scale before the hold, so a scale changed while the controller holds
    // the motion does not move its starting point; the first step overwrites that change.
    return detail::runMotion(RectScale{std::move(uiRect), target}, duration, detail::NamedCurve{ease}, std::move(anim),
                             Start::held);
}

engine::Routine AutoMotion::ScaleCameraRectTo(Ref<engine::Camera> camera, engine::Rect target, float duration,
                                              EaseType ease) {
    return detail::runMotion(ViewportRect{std::move(camera), target}, duration, detail::NamedCurve{ease}, nullptr,
                             Start::immediate);
}

engine::Routine AutoMotion::CameraOrthoSize(Ref<engine::Camera> orthoCamera, float target, float duration,
                                            EaseType ease) {
    // The size is a plain float, so the shared FloatField does the work with the member given as a
    // template argument.
    return detail::runMotion(
        detail::FloatField<engine::Camera, &engine::Camera::orthographicSize>{std::move(orthoCamera), target}, duration,
        detail::NamedCurve{ease}, nullptr, Start::immediate);
}

engine::Routine AutoMotion::ProgressTo(Ref<engine::Slider> progress, float target, float duration, EaseType ease) {
    // With a duration of zero or less the slider is written once, with the target, and the curve
    // is not evaluated.
    return detail::runMotion(SliderValue{std::move(progress), target}, duration, detail::NamedCurve{ease}, nullptr,
                             Start::immediate);
}

}  // namespace motion
