/*
 * Builds a paragraph's plates, moves and fades them in or out, and drives its narration. init
 * saves the wanted alpha and the starting position and makes the colours transparent; create then
 * builds pairs of plate and text through createPanel, which carries the stacking position from one
 * call to the next. show works out a delay for each plate number and starts an animateLine routine
 * that finds its pair by that number, so create and show must number the plates alike. Delays stop
 * counting while the controller is paused.
 */
#include "paragraph/pragraph3d.h"

#include <algorithm>

#include "platform/arabic.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/text_mesh.h"

namespace paragraph {

using engine::Vec3;

void Pragraph3D::init() {
    PragraphSize = 0.0f;
    VAlignment = 0.0f;
    if (!fontMaterial) fontMaterial = std::make_shared<engine::Material>();
    fontMaterial->renderQueue = renderQueue;
    isOpened = false;
    pauseFlag = false;

    const engine::Shader* shader = engine::findShader(shaderName);
    if (!shader)
        engine().log().write(describe() + ": shader '" + shaderName +
                             "' is not registered; the plates are drawn with the default shader");
    mat = engine::Material(shader);
    mat.renderQueue = renderQueue;
    // The plates' alpha is saved before it is zeroed; a second init would save 0 unless BGColor is
    // set again first. The alpha of textColor is not kept, as texts fade in to 1.
    targetAlpha = BGColor.a;
    textColor.a = 0.0f;
    BGColor.a = 0.0f;
    mat.color = BGColor;

    mat2 = engine::Material(shader);
    mat2.color = ButtonColor;
    mat2.renderQueue = renderQueue;
    mat2.color.a = 0.0f;

    mat3 = engine::Material(shader);
    mat3.color = engine::Color::red;
    mat3.renderQueue = renderQueue;
    mat3.color.a = 0.0f;

    initpos = transform().localPosition();
    createdObjs.reset();
    if (HasAudio) {
        audioSource = getComponent<engine::AudioSource>();
        if (audioSource) audioSource->setEnabled(false);
    }
    animationController = getComponent<motion::AnimationController>();
}

float Pragraph3D::shownFontScale() const {
    const engine::AppFacts& facts = engine().facts();
    return facts.screenWidth > facts.screenHeight && landscapeFontScale > 0.0f ? landscapeFontScale : fontScale;
}

void Pragraph3D::create() {
    int n = static_cast<int>(lines.size());
    if (!createdObjs) createdObjs.emplace();
    if (!createdObjs->empty()) resetPosition();
    // destroy leaves the volume at 0, so a rebuilt paragraph needs it raised again.
    if (HasAudio && audioSource) audioSource->setVolume(1.0f);

    if (close) {
        createPanel("Close_Button", "x", 0, mat3, true, language, Alignment::Right);
        n += 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With a close plate, three lines and a button, the ids are 0, then 1 to 3, then 4; n has
        // reached 4 by then and serves as the button's id.
        const int id = close ? static_cast<int>(i) + 1 : static_cast<int>(i);
        createPanel(std::to_string(i), lines[i], id, mat, false, language, PragraphAlignment);
    }
    if (ok) createPanel("OK_Button", ButtonTxt, n, mat2, true, language, OKButtonAlignment);

    // The start is measured from the position saved by init, since entrance moves change the
    // current one. Two lines of depth 1 with a lineSpace of 0.2 start 2.2 behind it in z, and each
    // entrance moves the whole paragraph forward.
    if (animationType == AnimationType::downUp)
        transform().setLocalPosition(
            {initpos.x, initpos.y, initpos.z - PragraphSize - lineSpace * static_cast<float>(n - 1)});
}

void Pragraph3D::createPanel(const std::string& objname, const std::string& text, int id,
                             const engine::Material& material, bool collision,
                             Language lang, Alignment HAlignment) {
    engine::Engine& e = engine();

    engine::SceneObject& plate = engine::createFlatMesh(e, objname);
    createdObjs->emplace_back(plate);
    // The plate's own mesh collider goes, so that a plate built without `collision` is left
    // without it.
    if (auto* meshCollider = plate.getComponent<engine::MeshCollider>()) e.destroyNow(*meshCollider);
    plate.setTag(tag);
    plate.addComponent<Renderable>().render = true;
    engine::require(plate.getComponent<engine::Renderer>()).setMaterial(material);
    plate.transform().setLocalPosition(Vec3(0.0f));
    plate.transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));

    engine::SceneObject& textObj = e.createObject(objname);
    textObj.setTag(tag);
    createdObjs->emplace_back(textObj);
    textObj.addComponent<Renderable>().render = true;
    textObj.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});

    auto& mesh = textObj.addComponent<engine::TextMesh>();
    const float textScale = shownFontScale();
    textObj.transform().setLocalScale(Vec3(textScale));
    mesh.font = font;
    mesh.text = text;
    mesh.color = textColor;
    if (fontMaterial) mesh.renderer().setMaterial(*fontMaterial);
    mesh.fontSize = fontSize;
    mesh.lineSpacing = innerLineSpace;
    mesh.anchor = engine::TextAnchor::middleCenter;
    if (lang == Language::AR) {
        mesh.text = engine::shapeArabic(text, {.keepDiacritics = true, .hinduDigits = true});
        mesh.alignment = engine::TextAlignment::right;
        mesh.anchor = engine::TextAnchor::middleCenter;
    }

    // This box is a ruler: its x and y sizes are the text's width and height before textScale. It
    // is added once the text, font, size and spacing are set, and removed after the plate has been
    // sized.
    engine::BoxCollider& measure = engine::addBoxCollider(textObj);
    const float w = measure.size().x;
    const float h = measure.size().y;

    // The flat mesh is 10 units wide at scale 1, hence the division. With textScale 0.01, w 90, h
    // 16 and textMargin 4, the scale is 0.095 by 0.02, a plate 0.95 wide and 0.2 deep.
    plate.transform().setLocalScale(
        {textScale * (w + textMargin + 1.0f) / 10.0f, 1.0f, textScale * (h + textMargin) / 10.0f});

    textObj.setParent(&plate, true);
    // The small lift keeps the text out of the plate's own plane.
    textObj.transform().setLocalPosition({0.0f, 0.001f, 0.0f});
    plate.setParent(&object(), true);
    plate.transform().setLocalPosition(Vec3(0.0f));

    const Vec3 scale = plate.transform().localScale();
    const float D = 10.0f * scale.z;
    if (id == 0) {
        PragraphSize = 0.0f;
        refPosx = HAlignment == Alignment::center ? 0.0f : -scale.x;
        VAlignment = D / 2.0f;
    } else {
        // VAlignment holds the far edge of the plate before, so plates must be built in id order.
        // After a first depth of 0.2, a plate of depth 0.4 with lineSpace 0.1 is centred at 0.4
        // and leaves the edge at 0.6.
        VAlignment += lineSpace + D / 2.0f;
        float x = 0.0f;
        // Unless the first plate is centred, refPosx is its negated scale, and x comes to half the
        // difference in width. A first scale of 0.10 and a later one of 0.06 give x -0.2, which
        // puts both left edges at -0.5.
        if (HAlignment == Alignment::left) x = 5.0f * (scale.x + refPosx);
        if (HAlignment == Alignment::Right) x = -5.0f * (scale.x + refPosx);
        plate.transform().setLocalPosition({x, plate.transform().localPosition().y, -VAlignment});
        VAlignment += D / 2.0f;
    }

    e.destroyNow(measure);
    if (collision) {
        engine::BoxCollider& box = engine::addBoxCollider(plate);
        box.setSize(box.size() + Vec3(0.0f, 0.01f, 0.0f));
    }
    PragraphSize += D;
    plate.transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Pragraph3D::resetPosition() {
    if (!createdObjs) return;
    for (std::size_t i = 0; i < lines.size() && 2 * i < createdObjs->size(); ++i) {
        engine::SceneObject* plate = (*createdObjs)[2 * i].get();
        if (!plate) continue;
        const float depth = 10.0f * plate->transform().localScale().z;
        if (animationType == AnimationType::downUp) {
            const Vec3 p = transform().localPosition();
            startRoutine(motion::AutoMotion::MoveTo(transform(), {p.x, p.y, p.z - depth - lineSpace}, lineStep,
                                                    motion::EaseType::CubeInOut, animationController));
        } else {
            const Vec3 p = plate->transform().localPosition();
            plate->transform().setLocalPosition({p.x, p.y, p.z - 0.0125f});
        }
    }
}

float Pragraph3D::keyframe(std::size_t entry, float fallback) const {
    return entry < SoundKeyframes.size() ? SoundKeyframes[entry] : fallback;
}

void Pragraph3D::show(bool state) {
    // isOpened changes as soon as the routines are started, not when they finish, so asking for
    // the same state during the motion does nothing.
    if (isOpened == state) return;
    const float a = state ? 1.0f : 0.0f;
    const std::size_t L = lines.size();
    if (state && HasAudio) {
        if (SoundKeyframes.size() < L || (ok && L == 0))
            engine().log().write(describe() + ": SoundKeyframes has " + std::to_string(SoundKeyframes.size()) +
                                 " entries for " + std::to_string(L) +
                                 " lines; lines without a keyframe follow at 0.8 s steps");
        startRoutine(playSound(0.0f, sound));
    }

    int n = static_cast<int>(L);
    int first = 0;
    if (close) {
        startRoutine(animateLine(0, 0.0f, state));
        n += 1;
        first = 1;
    }
    // b is the entrance time of the next line, and a is 0 on hiding, so the plates leave together.
    // Three lines without narration enter at 0, 0.8 and 1.6 s and the button at 3.2 s; with
    // keyframes 2, 5 and 6.5 the lines enter at 0, 2 and 5 s and the button at 6.6 s.
    float b = 0.0f;
    for (int i = first; i < n; ++i) {
        startRoutine(animateLine(i, a * b, state));
        if (state) b = HasAudio ? keyframe(static_cast<std::size_t>(i - first), b + lineStep) : b + lineStep;
    }
    if (ok) {
        const float c = HasAudio && L > 0 ? keyframe(L - 1, b) + 0.1f : b + lineStep;
        startRoutine(animateLine(n, a * c, state));
    }
    isOpened = state;
}

engine::Routine Pragraph3D::waitDelay(float delay) {
    float counter = 0.0f;
    while (counter < delay) {
        const engine::FrameTime t = co_await engine::frameTime();
        counter = std::min(counter + t.delta, delay);
        while (controllerPaused()) co_await engine::nextFixedStep();
        // Waiting for the end of this frame and then for the next lets a frame's delta count once,
        // even after a pause has resumed the routine at a fixed step.
        co_await engine::endOfFrame();
        co_await engine::nextFrame();
    }
}

engine::Routine Pragraph3D::animateLine(int index, float delay, bool state) {
    co_await waitDelay(delay);
    // The pair is looked up after the wait, since it may have been removed meanwhile; createdAt
    // then throws.
    engine::SceneObject& plate = createdAt(2 * static_cast<std::size_t>(index));
    engine::SceneObject& text = createdAt(2 * static_cast<std::size_t>(index) + 1);
    const float D = 10.0f * plate.transform().localScale().z;
    const motion::ControllerRef anim = animationController;
    const auto ease = motion::EaseType::CubeInOut;

    float alpha = 0.0f;
    if (state) {
        alpha = targetAlpha;
        if (animationType == AnimationType::downUp) {
            // Read after the delay, so the shift starts from where earlier entrances have brought
            // the paragraph.
            const Vec3 p = transform().localPosition();
            startRoutine(motion::AutoMotion::MoveTo(transform(), {p.x, p.y, p.z + D + lineSpace}, lineStep, ease, anim));
        } else {
            const Vec3 p = plate.transform().localPosition();
            startRoutine(motion::AutoMotion::MoveTo(plate.transform(), {p.x, p.y, p.z + 0.0125f}, lineStep, ease, anim));
        }
    } else if (animationType == AnimationType::downUp) {
        const Vec3 p = transform().localPosition();
        startRoutine(motion::AutoMotion::MoveTo(transform(), {p.x, p.y, p.z - D - lineSpace}, lineStep, ease, anim));
    }
    startRoutine(motion::AutoMotion::TransparencyTo(plate.transform(), alpha, lineStep, ease, anim));
    startRoutine(motion::AutoMotion::TransparencyTo(engine::Ref<engine::TextMesh>(text.getComponent<engine::TextMesh>()),
                                                    state ? 1.0f : 0.0f, lineStep, ease, anim));
}

engine::Routine Pragraph3D::playSound(float delay, engine::AudioClipRef audio) {
    co_await waitDelay(delay);
    engine::AudioSource& source = audioSource.require();
    source.setClip(std::move(audio));
    // init disabled the source, so it has to be enabled before play.
    source.setEnabled(true);
    source.play();
}

engine::Routine Pragraph3D::destroy(float delay) {
    // The routine runs on another component, so the paragraph can vanish during the wait and is
    // checked again afterwards. For the same reason, stopAllRoutines on the paragraph does not end
    // this routine.
    const engine::Ref<Pragraph3D> self(this);
    if (HasAudio && audioSource) {
        audioSource->stop();
        audioSource->setVolume(0.0f);
        audioSource->setEnabled(false);
    }
    co_await engine::waitSeconds(delay);
    Pragraph3D& p = self.require();
    // Pending entrances stop first, so none of them reaches for an object removed below.
    p.stopAllRoutines();
    engine::Engine& e = p.engine();
    if (p.createdObjs) {
        // Removing a plate can take its child text along, so each reference is checked when its
        // turn comes.
        for (const engine::Ref<engine::SceneObject>& o : *p.createdObjs)
            if (engine::SceneObject* obj = o.get()) e.destroyNow(*obj);
        p.createdObjs->clear();
    }
    engine::releaseUnusedAssets(e);
}

bool Pragraph3D::controllerPaused() const {
    return motion::AnimationController::holds(animationController);
}

namespace {

// The first renderer of the subtree, depth first in child order with the object itself first,
// inactive objects included; walked without building a list, since a paragraph held by a lost
// target asks this every frame.
const engine::Renderer* firstRendererIn(const engine::SceneObject& o) {
    if (o.destroyed()) return nullptr;
    if (const auto* r = o.getComponent<engine::Renderer>()) return r;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (const auto* r = firstRendererIn(o.child(i))) return r;
    return nullptr;
}

}  // namespace

bool Pragraph3D::firstRendererEnabled() const {
    const engine::Renderer* first = firstRendererIn(object());
    return first && first->enabled();
}

void Pragraph3D::everyFrame() {
    if (controllerPaused()) {
        // pauseFlag marks a hold made here, so pause and unPause are each called once per hold,
        // not every frame.
        if (!pauseFlag && isOpened) {
            if (HasAudio && audioSource) audioSource->pause();
            pauseFlag = true;
        }
    } else if (pauseFlag && isOpened && firstRendererEnabled()) {
        if (HasAudio && audioSource) audioSource->unPause();
        pauseFlag = false;
    }
}

engine::SceneObject& Pragraph3D::createdAt(std::size_t position) const {
    if (!createdObjs || position >= createdObjs->size()) throw engine::MissingObjectError("SceneObject");
    return (*createdObjs)[position].require();
}

}  // namespace paragraph
