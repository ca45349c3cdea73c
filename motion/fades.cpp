/*
 * Fades things by easing an alpha value to a target with the shared step rule. Each TransparencyTo
 * form picks a motion for its target (a plain float field, one colour member, or the materials of
 * a renderer) and hands it to runMotion. The colour motions copy the colour when the fade begins
 * and write that copy back whole, so red, green or blue changed elsewhere during the fade is
 * overwritten at the next step. The forms that take a controller start held; the others start
 * immediately.
 */
#include "motion/auto_motion.h"
#include "motion/motion_step.h"

namespace motion {

using engine::Color;
using engine::Ref;
using detail::Start;

namespace {

// The alpha of a colour field: the working colour read at the beginning is written whole at
// every step with only its alpha moved.
template <class T>
struct ColorAlpha {
    Ref<T> target;
    // Picks which colour member of T is faded, so one template serves both `color` and the
    // camera's `backgroundColor`.
    Color T::*field;
    float to;
    Color working{};
    float start = 0.0f;
    float range = 0.0f;

    void begin() {
        working = target.require().*field;
        start = working.a;
        range = to - start;
    }
    void apply(float e) {
        // Worked out from the start, not from the previous step, so rounding does not build up:
        // from 0.2 to 1.0 the range is 0.8, and e = 0.5 gives 0.6. Nothing clamps e here, so a
        // curve that overshoots takes alpha past the target.
        working.a = start + range * e;
        target.require().*field = working;
    }
    void finish() {
        working.a = to;
        target.require().*field = working;
    }
};

// Every material of the object's renderer, found again at each step.
struct RendererAlpha {
    TransformRef object;
    float to;
    Color working{};
    float start = 0.0f;
    float range = 0.0f;

    // Goes from the transform to its object to that object's renderer on each call, so no
    // reference to the list is kept between frames.
    [[nodiscard]] std::vector<engine::Material>& materials() const {
        auto& renderer = engine::require(object.require().object().getComponent<engine::Renderer>());
        return renderer.materials();
    }
    void begin() {
        const auto& ms = materials();
        // front() on an empty list is undefined, so an empty list fails the start here. If the
        // list becomes empty later, the loop in write() simply does nothing.
        if (ms.empty()) throw engine::MissingObjectError("Material");
        // The first material supplies the start alpha and the colour that write() gives to all of
        // them.
        working = ms.front().color;
        start = working.a;
        range = to - start;
    }
    void write() const {
        for (engine::Material& m : materials()) m.color = working;
    }
    void apply(float e) {
        working.a = start + range * e;
        write();
    }
    void finish() {
        working.a = to;
        write();
    }
};

template <class T>
engine::Routine fadeColor(Ref<T> target, Color T::*field, float to, float duration, EaseType ease,
                          ControllerRef anim, Start kind) {
    // Only the first three members are given; begin() fills in the others before any step reads
    // them.
    return detail::runMotion(ColorAlpha<T>{std::move(target), field, to}, duration, detail::NamedCurve{ease},
                             std::move(anim), kind);
}

}  // namespace

engine::Routine AutoMotion::TransparencyTo(Ref<engine::GroupFader> canvas, float target, float duration,
                                           EaseType ease) {
    return detail::runMotion(detail::FloatField<engine::GroupFader, &engine::GroupFader::alpha>{std::move(canvas), target},
                             duration, detail::NamedCurve{ease}, nullptr, Start::immediate);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::SpriteRenderer> sprite, float target, float duration,
                                           EaseType ease, ControllerRef anim) {
    return fadeColor(std::move(sprite), &engine::SpriteRenderer::color, target, duration, ease, std::move(anim),
                     Start::held);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::UiImage> img, float target, float duration, EaseType ease) {
    return fadeColor(std::move(img), &engine::UiImage::color, target, duration, ease, nullptr, Start::immediate);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::UiTextLabel> txt, float target, float duration,
                                           EaseType ease) {
    return fadeColor(std::move(txt), &engine::UiTextLabel::color, target, duration, ease, nullptr, Start::immediate);
}

engine::Routine AutoMotion::TransparencyTo(TransformRef transform, float target, float duration, EaseType ease,
                                           ControllerRef anim) {
    return detail::runMotion(RendererAlpha{std::move(transform), target}, duration, detail::NamedCurve{ease},
                             std::move(anim), Start::held);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::TextMesh> txtMesh, float target, float duration,
                                           EaseType ease, ControllerRef anim) {
    return fadeColor(std::move(txtMesh), &engine::TextMesh::color, target, duration, ease, std::move(anim),
                     Start::held);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::TextLabel3D> txtMesh, float target, float duration,
                                           EaseType ease, ControllerRef anim) {
    // The typed local fixes the class in the pointer's type. Were the field inherited,
    // `&TextLabel3D::color` would have the base's pointer type and T would be deduced in two
    // different ways.
    Color engine::TextLabel3D::*field = &engine::TextLabel3D::color;
    return fadeColor(std::move(txtMesh), field, target, duration, ease, std::move(anim), Start::held);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::UiRichLabel> uiLabel, float target, float duration,
                                           EaseType ease, ControllerRef anim) {
    // Typed for the same deduction reason as the TextLabel3D form.
    Color engine::UiRichLabel::*field = &engine::UiRichLabel::color;
    return fadeColor(std::move(uiLabel), field, target, duration, ease, std::move(anim), Start::held);
}

engine::Routine AutoMotion::TransparencyTo(Ref<engine::Camera> camera, float target, float duration, EaseType ease,
                                           ControllerRef anim) {
    return fadeColor(std::move(camera), &engine::Camera::backgroundColor, target, duration, ease, std::move(anim),
                     Start::held);
}

}  // namespace motion
