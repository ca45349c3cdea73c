/*
 * Turns the sample tables into the scene objects of the AR view. buildArContent makes the picker
 * and the object that follows the camera, then one object per printed target, whose children are
 * the page's collider plate and its scenes. buildScene fetches the narration before it builds the
 * annotations, because their key times are fractions of the clip's length. Shapes go through box,
 * which adds a collider on request, and the finished scenes are handed to the picker as pointers.
 */
#include "content/ar_content.h"

#include <map>

#include "ar/annotated_scene.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scene_annotation.h"
#include "content/ar_notes.h"
#include "content/narration.h"
#include "content/paragraph_assets.h"
#include "content/sample_tables.h"
#include "platform/engine/audio.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"

namespace content {

namespace {

using engine::Vec3;

Vec3 vec(sample::Point3 p) { return {p.x, p.y, p.z}; }

// Each clip is read from disk once per process.
engine::AudioClipRef narrationClip(engine::Engine& e, std::string_view language, std::string_view scene) {
    // Keyed by path, so each language and scene pair has its own entry. Whatever the load returns
    // is kept, a null clip included, so a failed load is not tried again in this process.
    static std::map<std::string, engine::AudioClipRef> clips;
    const std::string path = narrationClipPath(language, scene).string();
    auto it = clips.find(path);
    if (it == clips.end()) it = clips.emplace(path, engine::loadAudioClip(path, e.log())).first;
    return it->second;
}

engine::Material borderMaterial() {
    engine::Material m(engine::findShader(plateShaderName));
    m.color = ar::AnnotatedScene::notVisitedColor;
    m.renderQueue = 3000;
    return m;
}

engine::Material pieceMaterial(std::size_t index) {
    static constexpr engine::Color colours[] = {
        {0.85f, 0.72f, 0.52f, 1.0f}, {0.45f, 0.62f, 0.38f, 1.0f}, {0.62f, 0.55f, 0.70f, 1.0f}, {0.93f, 0.93f, 0.90f, 1.0f}};
    engine::Material m(engine::findShader(plateShaderName));
    // The colours repeat after four: index 4 gets the same one as index 0.
    m.color = colours[index % std::size(colours)];
    return m;
}

// The mesh is a unit cube, so size, applied as the local scale, is the box's full extent in the
// parent's units.
engine::SceneObject& box(engine::SceneObject& parent, std::string name, Vec3 position, Vec3 size,
                         const engine::Material& material, bool collider) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshShape>(engine::unitCubeMesh());
    o.addComponent<engine::Renderer>().setMaterial(material);
    if (collider) engine::addBoxCollider(o);
    return o;
}

// Four bars around the footprint (x by z), `thickness` thick, lying on the page.
void buildBorder(engine::SceneObject& border, Vec3 footprint) {
    // The footprint's y is the bars' thickness, not a height above the page.
    const float w = footprint.x, d = footprint.z, t = footprint.y;
    const engine::Material m = borderMaterial();
    // Centres sit half a thickness inside the edge, so the outer faces meet the footprint exactly:
    // with d = 0.06 and t = 0.002 the centre is at z = 0.029 and the outer face at 0.03.
    box(border, "Bar-top", {0, t / 2, d / 2 - t / 2}, {w, t, t}, m, false);
    box(border, "Bar-bottom", {0, t / 2, -(d / 2 - t / 2)}, {w, t, t}, m, false);
    // The side bars are shortened by a thickness at both ends to fit between the other two without
    // overlapping at the corners, which needs d to be greater than 2t.
    box(border, "Bar-left", {-(w / 2 - t / 2), t / 2, 0}, {t, t, d - 2 * t}, m, false);
    box(border, "Bar-right", {w / 2 - t / 2, t / 2, 0}, {t, t, d - 2 * t}, m, false);
}

void buildAnnotation(engine::SceneObject& scene, const sample::Annotation& a, float clipLength) {
    engine::SceneObject& o = scene.createChild(std::string(a.name));
    o.transform().setLocalPosition(vec(a.position));
    o.transform().setLocalScale(Vec3(0.02f));
    o.addComponent<engine::SpriteRenderer>().sprite = std::string(a.sprite);
    auto& annotation = o.addComponent<ar::SceneAnnotation>();
    annotation.animationDirection = static_cast<ar::AnimationDirection>(a.direction);
    // A fraction of 0.25 in a clip of length 40 gives 10. Without a clip the length is 0, and
    // every key falls at the start.
    annotation.audioKeyFrame = a.keyFraction * clipLength;
    annotation.animationDuration = a.duration;
    annotation.audioSync = a.audioSync;
    o.addComponent<AnnotationNote>();
}

ar::AnnotatedScene& buildScene(engine::Engine& e, engine::SceneObject& target, const sample::Scene& s,
                               std::string_view language) {
    engine::SceneObject& o = target.createChild(std::string(s.name));
    o.transform().setLocalPosition(vec(s.position));
    auto& scene = o.addComponent<ar::AnnotatedScene>();
    o.addComponent<engine::AudioSource>();
    scene.sound = narrationClip(e, language, s.name);
    engine::SceneObject& border = o.createChild("Border");
    buildBorder(border, vec(s.borderSize));
    scene.SceneBorder = &border;
    const Vec3 footprint = vec(s.borderSize);
    // Centred at half its own thickness, the slab rests on the page and its top is at 0.002.
    box(o, "Base", {0, 0.001f, 0}, {footprint.x, 0.002f, footprint.z}, pieceMaterial(3), true);
    for (std::size_t i = 0; i < s.pieces.size(); ++i)
        box(o, "Piece-" + std::to_string(i + 1), vec(s.pieces[i].position), vec(s.pieces[i].size), pieceMaterial(i), true);
    const float length = scene.sound ? scene.sound->length : 0.0f;
    for (const sample::Annotation& a : s.annotations) buildAnnotation(o, a, length);
    o.addComponent<SceneNote>();
    return scene;
}

}  // namespace

void FollowsCamera::everyFrame() {
    // Copies position, rotation and scale together. With nothing to follow, the transform stays as
    // it was.
    if (engine::SceneObject* f = followed.get()) transform().setWorldMatrix(f->transform().worldMatrix());
}

void buildArContent(engine::Engine& e, int languageIndex) {
    // The index is not checked here: the caller must pass one that lies within languageCodes.
    const std::string_view language = sample::languageCodes[static_cast<std::size_t>(languageIndex)];
    auto& picker = e.createObject("MainScript").addComponent<ar::MainScript>();

    engine::SceneObject& view = e.createObject("ViewCentre");
    // ARCamera is read at this point, so it has to be set before this function runs.
    view.addComponent<FollowsCamera>().followed = shell::AppSettings::ARCamera;
    view.addComponent<ar::cursor>();

    // The page's normal (local +y) towards the camera, the top of the page (local +z) up.
    const engine::Quat facingCamera = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    for (const sample::Target& t : sample::targets) {
        engine::SceneObject& target = e.createObject(std::string(t.name));
        target.transform().setLocalPosition(vec(t.worldPosition));
        target.transform().setLocalRotation(facingCamera);
        auto& image = target.addComponent<engine::ImageTarget>();
        image.imageFile = std::string(t.name) + ".png";
        image.printedWidth = t.width;
        target.addComponent<ar::CustomTrackableEventHandler>();
        engine::SceneObject& page = engine::createFlatMesh(e, "Page", &target);
        // A tenth of the printed size, to suit a flat mesh 10 units on a side: a width of 0.21
        // gives 0.021. Only the plate is scaled; the scenes are its siblings under the target, so
        // their measures are not stretched.
        page.transform().setLocalScale({t.width / 10.0f, 1.0f, t.height / 10.0f});
        // The print itself is what the camera sees; the plate only carries the page's collider.
        engine::Material print(engine::findShader(plateShaderName));
        print.color = engine::Color::clear;
        page.getComponent<engine::Renderer>()->setMaterial(print);
        // The picker's order is the table's: target by target, and within a target scene by scene.
        for (const sample::Scene& s : t.scenes) picker.scenes.emplace_back(&buildScene(e, target, s, language));
    }
}

}  // namespace content
