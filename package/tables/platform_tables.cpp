// The tables of the platform's components that content files use.
#include "package/component_registry.h"
#include "package/table_builder.h"
#include "package/tables/button_bindings.h"
#include "platform/engine/audio.h"
#include "platform/engine/button.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/mesh.h"
#include "platform/engine/model_renderer.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/scene_light.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_column.h"
#include "platform/engine/ui_layer.h"
#include "platform/engine/ui_switch.h"
#include "platform/text.h"
#include "platform/tracking.h"

namespace package {

namespace {

using namespace engine;

// Describes the platform's own components to the registry: rectangles, images, buttons, labels,
// renderers, colliders, cameras, lights and tracking. addPlatformTables builds one table per
// component and adds it, with the helpers above it supplying what several tables share or what
// needs a longer conversion. On loading, JSON passes through a setter into the component; on
// reading back, a getter turns the member into JSON again, so the two must agree on names and
// form. Some fields use what an earlier one has set, so their order in a file matters.
const std::vector<std::string> anchors{"upperLeft",  "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                       "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};

// Each name is paired with a function, not a mesh, so the meshes are fetched on lookup and not
// while static objects are being initialised. The functions return addresses because the lookups
// need the shared mesh itself, to copy its reference or compare with it.
const std::pair<const char*, const MeshRef* (*)()> meshes[] = {
    {"unitCube", [] { return &unitCubeMesh(); }},
    {"flat", [] { return &flatMesh(); }},
    {"unitQuad", [] { return &unitQuadMesh(); }},
};

// Turns a content file's mesh name into the shared mesh. An unknown name gives a null mesh and no
// error, so a misspelt name leaves the component without one.
MeshRef meshNamed(const std::string& name) {
    for (const auto& [n, mesh] : meshes)
        if (name == n) return *mesh();
    return nullptr;
}

// The reverse of meshNamed, used when a field is read back.
Json meshName(const MeshRef& mesh) {
    // Compares references, not geometry: a separate mesh with the same vertices as the unit cube
    // is not reported as "unitCube".
    for (const auto& [n, m] : meshes)
        if (mesh && mesh == *m()) return n;
    // A mesh from outside the list is given by its own name, and no mesh by null.
    return mesh ? Json(mesh->name) : Json();
}

// Returns the builder unfinished, so that a label kind with more fields can chain them on before
// done(), as TextLabel3D does. L must have all the members named here, which is checked when the
// template is instantiated.
template <class L>
TableOf<L> labelFields(const char* name) {
    TableOf<L> table(name);
    // The call to named() belongs to "font", the field just before it, and must stay there. An
    // empty font member means that no face was chosen and reads back as null. The alignment is
    // stored as a position in anchors, which runs row by row: "middleCenter" is row 1, column 1,
    // so 1 * 3 + 1 = 4.
    table.field("text", &L::text)
        // The face: the text face unless it names another; "icons" draws the text as icons.
        .property("font", FieldKind::choice,
                  [](L& l, const Json& j, LoadScope&) { l.font = j.get<std::string>(); },
                  [](const L& l) { return l.font.empty() ? Json() : Json(l.font); })
        .named({std::string(textFace), std::string(iconFace)})
        .field("fontSize", &L::fontSize)
        .choice("alignment", &L::alignment, anchors)
        .field("color", &L::color)
        .field("alignByGeometry", &L::alignByGeometry);
    return table;
}

// For label kinds that have the shared fields and no others.
template <class L>
ComponentTable labelTable(const char* name) {
    return labelFields<L>(name).done();
}

// The material is one field holding an object, with "shader" required and the other keys optional.
// It is built anew on each load, so a key left out falls back to its default and does not keep
// what the renderer had before.
ComponentTable materialOwner() {
    return TableOf<Renderer>("Renderer")
        .property("material", FieldKind::material,
                  [](Renderer& r, const Json& j, LoadScope&) {
                      // The shader is registered under its name first, because the material is
                      // constructed with a pointer to the registered shader.
                      const std::string shader = j["shader"].get<std::string>();
                      Material m(&Shaders::registerShader(shader));
                      // All four components are read, so a colour in the file must include its
                      // alpha. Without the key, the colour a new Material starts with stays.
                      if (j.contains("color")) m.color = {j["color"][0], j["color"][1], j["color"][2], j["color"][3]};
                      m.renderQueue = j.value("renderQueue", Material::defaultRenderQueue);
                      m.texture = j.value("texture", std::string());
                      // Set only once the material is complete, so the renderer never holds a
                      // half-filled one.
                      r.setMaterial(m);
                  },
                  [](const Renderer& r) -> Json {
                      // A renderer without materials reads back as null; front() on an empty list
                      // would be undefined.
                      if (r.materials().empty()) return nullptr;
                      // Only the first material is reported, even if the renderer has several.
                      const Material& m = r.materials().front();
                      // vecJson is given the address of r and a count of 4, so the colour's
                      // components must lie next to each other in memory in the order the setter
                      // reads them.
                      Json out{{"shader", m.shader ? m.shader->name() : ""},
                               {"color", vecJson(&m.color.r, 4)},
                               {"renderQueue", m.renderQueue}};
                      // Left out when empty, matching the setter, which takes a missing key as an
                      // empty name.
                      if (!m.texture.empty()) out["texture"] = m.texture;
                      return out;
                  })
        .done();
}

}  // namespace

// The order of these calls sets the order in which the registry receives the tables. Each table
// stands alone: one that names a base kind, such as "UiGraphic", does not take over that kind's
// fields and must list what it needs itself.
void addPlatformTables(ComponentRegistry& r) {
    r.add(TableOf<UiRect>("UiRect")
              .field("anchoredPosition", &UiRect::anchoredPosition)
              .field("sizeDelta", &UiRect::sizeDelta)
              .field("anchorMin", &UiRect::anchorMin)
              .field("anchorMax", &UiRect::anchorMax)
              .field("pivot", &UiRect::pivot)
              .done());
    // Has the same keys as UiRect but writes to its own members, so an object can carry both sets
    // of values side by side.
    r.add(TableOf<UiLandscapeRect>("UiLandscapeRect")
              .field("anchoredPosition", &UiLandscapeRect::anchoredPosition)
              .field("sizeDelta", &UiLandscapeRect::sizeDelta)
              .field("anchorMin", &UiLandscapeRect::anchorMin)
              .field("anchorMax", &UiLandscapeRect::anchorMax)
              .field("pivot", &UiLandscapeRect::pivot)
              .done());
    r.add(TableOf<UiSwitch>("UiSwitch")
              .field("on", &UiSwitch::on)
              .field("mirrored", &UiSwitch::mirrored)
              .field("trackSize", &UiSwitch::trackSize)
              .field("inset", &UiSwitch::inset)
              .field("rowRadius", &UiSwitch::rowRadius)
              .field("rowColor", &UiSwitch::rowColor)
              .field("onTint", &UiSwitch::onTint)
              .field("offTint", &UiSwitch::offTint)
              .field("knobColor", &UiSwitch::knobColor)
              .done());
    r.add(TableOf<GroupFader>("GroupFader")
              .field("alpha", &GroupFader::alpha)
              .field("blocksInput", &GroupFader::blocksInput)
              .field("interactable", &GroupFader::interactable)
              .done());
    // The extra kind lets a field that refers to a "UiGraphic", such as the toggle button's
    // "graphic", name an image. "fadeAlpha" is apart from the alpha in "color": it goes through
    // crossFadeAlpha and reads back from fadeAlpha(), so setting one key does not write the
    // other's member.
    r.add(TableOf<UiImage>("UiImage", {"UiGraphic"})
              .field("color", &UiImage::color)
              .field("sprite", &UiImage::sprite)
              .field("cornerRadius", &UiImage::cornerRadius)
              .field("outlineWidth", &UiImage::outlineWidth)
              .field("outlineColor", &UiImage::outlineColor)
              .field("shadowColor", &UiImage::shadowColor)
              .field("shadowOffset", &UiImage::shadowOffset)
              .field("shadowSoftness", &UiImage::shadowSoftness)
              .property("fadeAlpha", FieldKind::number,
                        [](UiImage& i, const Json& j, LoadScope&) { i.crossFadeAlpha(j.get<float>(), 0.0f, true); },
                        [](const UiImage& i) { return numberJson(i.fadeAlpha()); })
              .done());
    // The number settings and the whole-number switch go through the slider's setters, so its own
    // code runs on loading, while the colours and the direction are written straight to their
    // members. The value is given through setValueWithoutNotify, not through a plain member.
    r.add(TableOf<Slider>("Slider")
              .field("trackColor", &Slider::trackColor)
              .field("fillColor", &Slider::fillColor)
              .field("handleColor", &Slider::handleColor)
              .field("handleShadowColor", &Slider::handleShadowColor)
              .ref("track", &Slider::track, "UiRect")
              .field("rightToLeft", &Slider::rightToLeft)
              .property("wholeNumbers", FieldKind::boolean,
                        [](Slider& s, const Json& j, LoadScope&) { s.setWholeNumbers(j.get<bool>()); },
                        [](const Slider& s) { return Json(s.wholeNumbers()); })
              .property("minValue", FieldKind::number,
                        [](Slider& s, const Json& j, LoadScope&) { s.setMinValue(j.get<float>()); },
                        [](const Slider& s) { return numberJson(s.minValue()); })
              .property("maxValue", FieldKind::number,
                        [](Slider& s, const Json& j, LoadScope&) { s.setMaxValue(j.get<float>()); },
                        [](const Slider& s) { return numberJson(s.maxValue()); })
              .property("value", FieldKind::number,
                        [](Slider& s, const Json& j, LoadScope&) { s.setValueWithoutNotify(j.get<float>()); },
                        [](const Slider& s) { return numberJson(s.value()); })
              .done());
    // The names follow the enumeration's order, so "worldSpace" stores 2. A new mode must be
    // placed at the same position in both.
    r.add(TableOf<UiLayer>("UiLayer")
              .choice("renderMode", &UiLayer::renderMode, {"screenSpaceOverlay", "screenSpaceCamera", "worldSpace"})
              .field("sortingOrder", &UiLayer::sortingOrder)
              .done());
    // Here too the position counts: "scaleWithScreenSize" stores 1.
    r.add(TableOf<UiLayerScaler>("UiLayerScaler")
              .choice("scaleMode", &UiLayerScaler::scaleMode, {"constantPixelSize", "scaleWithScreenSize", "densityIndependent"})
              .field("referenceResolution", &UiLayerScaler::referenceResolution)
              .field("matchWidthOrHeight", &UiLayerScaler::matchWidthOrHeight)
              .field("minimumCanvas", &UiLayerScaler::minimumCanvas)
              .done());
    {
        // The builder needs a name because withClickBindings takes it by reference, and a
        // temporary cannot bind to that. The braces keep the name local to this table.
        TableOf<Button> button("Button");
        button.field("interactable", &Button::interactable);
        button.field("pressedTint", &Button::pressedTint);
        r.add(withClickBindings(button).done());
    }
    r.add(labelTable<RightToLeftLabel>("RightToLeftLabel"));
    r.add(labelTable<UiRichLabel>("UiRichLabel"));
    // Starts from the shared label fields and adds those that only the label in 3D space has,
    // which is why it calls labelFields and not labelTable.
    r.add(labelFields<TextLabel3D>("TextLabel3D")
              .field("facesCamera", &TextLabel3D::facesCamera)
              .field("rightToLeft", &TextLabel3D::rightToLeft)
              .field("characterSize", &TextLabel3D::characterSize)
              .field("offset", &TextLabel3D::offset)
              .field("plateColor", &TextLabel3D::plateColor)
              .field("plateOutlineColor", &TextLabel3D::plateOutlineColor)
              .field("minCapHeight", &TextLabel3D::minCapHeight)
              .done());
    r.add(TableOf<UiColumn>("UiColumn").field("spacing", &UiColumn::spacing).done());
    r.add(TableOf<ScrollView>("ScrollView")
              .ref("viewport", &ScrollView::viewport, "UiRect")
              .ref("content", &ScrollView::content, "UiRect")
              .field("horizontal", &ScrollView::horizontal)
              .field("vertical", &ScrollView::vertical)
              .done());
    // This table matches only a plain Renderer, since matching is by exact type; classes derived
    // from it, such as ModelRenderer, need tables of their own.
    r.add(materialOwner());
    // A renderer like the others (a componentRef of kind Renderer finds it): its colour tints
    // the whole model. "colliders": "fit" gives the object one box per node of the model, so the
    // field comes after "model".
    r.add(TableOf<ModelRenderer>("ModelRenderer", {"Renderer"})
              .field("model", &ModelRenderer::model)
              .property("colliders", FieldKind::choice,
                        [](ModelRenderer& m, const Json& j, LoadScope&) {
                            // Any value other than "fit" counts as "none", a misspelt one
                            // included.
                            m.colliders = j == "fit" ? ModelColliders::fit : ModelColliders::none;
                            // The boxes are made at once from the model as it stands, so a model
                            // set later is not taken into account. Changing the field back to
                            // "none" makes no call here that would remove boxes already made.
                            if (m.colliders == ModelColliders::fit) m.fitColliders();
                        },
                        [](const ModelRenderer& m) { return Json(m.colliders == ModelColliders::fit ? "fit" : "none"); })
              .named({"none", "fit"})
              .property("color", FieldKind::color,
                        [](ModelRenderer& m, const Json& j, LoadScope& s) { m.material().color = Codec<Color>::read(j, s); },
                        [](const ModelRenderer& m) { return Codec<Color>::write(m.materials().front().color); })
              .done());
    // The constructor is given a mesh, so addedBy supplies a null one for both adding and the
    // default instance; the "mesh" field then fills it in.
    r.add(TableOf<MeshShape>("MeshShape")
              .addedBy([](SceneObject& o) -> MeshShape& { return o.addComponent<MeshShape>(nullptr); },
                       [] { return std::make_unique<MeshShape>(nullptr); })
              .property("mesh", FieldKind::mesh, [](MeshShape& m, const Json& j, LoadScope&) { m.mesh = meshNamed(j); },
                        [](const MeshShape& m) { return meshName(m.mesh); })
              .done());
    // The mesh goes through setMesh, where MeshShape's is a plain member. The kind "Collider" lets
    // references to any collider find it.
    r.add(TableOf<MeshCollider>("MeshCollider", {"Collider"})
              .field("isTrigger", &MeshCollider::isTrigger)
              .property("mesh", FieldKind::mesh, [](MeshCollider& m, const Json& j, LoadScope&) { m.setMesh(meshNamed(j)); },
                        [](const MeshCollider& m) { return meshName(m.mesh()); })
              .done());
    // Added as addBoxCollider does: fitted to the object's mesh as it stands (so a box collider
    // comes after the object's mesh in the file), unless centre and size are given.
    r.add(TableOf<BoxCollider>("BoxCollider", {"Collider"})
              .addedBy([](SceneObject& o) -> BoxCollider& { return addBoxCollider(o); },
                       [] { return std::make_unique<BoxCollider>(); })
              .field("isTrigger", &BoxCollider::isTrigger)
              .property("center", FieldKind::vec3,
                        [](BoxCollider& b, const Json& j, LoadScope& s) { b.setCenter(Codec<Vec3>::read(j, s)); },
                        [](const BoxCollider& b) { return Codec<Vec3>::write(b.center()); })
              .property("size", FieldKind::vec3,
                        [](BoxCollider& b, const Json& j, LoadScope& s) { b.setSize(Codec<Vec3>::read(j, s)); },
                        [](const BoxCollider& b) { return Codec<Vec3>::write(b.size()); })
              .done());
    r.add(TableOf<SpriteRenderer>("SpriteRenderer")
              .field("color", &SpriteRenderer::color)
              .field("sprite", &SpriteRenderer::sprite)
              .done());
    r.add(TableOf<Camera>("Camera")
              .field("backgroundColor", &Camera::backgroundColor)
              .field("orthographic", &Camera::orthographic)
              .field("orthographicSize", &Camera::orthographicSize)
              .field("fieldOfView", &Camera::fieldOfView)
              .field("nearClip", &Camera::nearClip)
              .field("farClip", &Camera::farClip)
              .done());
    r.add(TableOf<SceneLight>("SceneLight")
              .field("direction", &SceneLight::direction)
              .field("color", &SceneLight::color)
              .field("intensity", &SceneLight::intensity)
              .field("skyColor", &SceneLight::skyColor)
              .field("groundColor", &SceneLight::groundColor)
              .field("specular", &SceneLight::specular)
              .done());
    // No fields are offered: a file can add the source, but what it plays is not set through this
    // table.
    r.add(TableOf<AudioSource>("AudioSource").done());
    // The picture's size is read from its header with the file's name, so that the page's
    // height follows the picture (ImageTarget::printedHeight).
    r.add(TableOf<ImageTarget>("ImageTarget")
              .field("targetName", &ImageTarget::targetName)
              .property("imageFile", FieldKind::text,
                        [](ImageTarget& t, const Json& j, LoadScope& s) {
                            // The name passes through the load scope, which may give a different
                            // text from the one in the file. The picture is then looked up by the
                            // resulting name, so this line must come first.
                            t.imageFile = s.text(j);
                            t.pictureSize = s.targetPictureSize(t.imageFile);
                        },
                        [](const ImageTarget& t) { return Json(t.imageFile); })
              .field("printedWidth", &ImageTarget::printedWidth)
              .done());
    r.add(TableOf<PagePlate>("PagePlate").done());
    r.add(TableOf<TrackingCamera>("TrackingCamera").done());
    r.add(TableOf<TrackingInitErrorDisplay>("TrackingInitErrorDisplay").done());
    r.add(TableOf<UiEventSystem>("UiEventSystem").field("pixelDragThreshold", &UiEventSystem::pixelDragThreshold).done());
}

}  // namespace package
