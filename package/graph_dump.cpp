/*
 * Turns a live scene graph into JSON by walking each root depth first. dumpObjects starts every
 * root at depth 1, dumpObject writes an object and recurses into its children, and dumpComponent
 * writes one component from the getters in its registry table. Nothing is changed on the way, and
 * a value equal to its default is left out.
 */
#include "package/graph_dump.h"

#include "package/field_codecs.h"
#include "package/package_caps.h"

namespace package {

namespace {

Json dumpComponent(const engine::Component& c, const ComponentRegistry& registry) {
    const ComponentTable* table = registry.tableOf(c);
    if (!table) return Json{{"component", "?"}};
    Json out{{"component", table->name}};
    if (!c.enabled()) out["enabled"] = false;
    // The baseline for leaving fields out. A table without makeDefault gives no baseline, and then
    // every readable field is written, default or not.
    const std::unique_ptr<engine::Component> fresh = table->makeDefault ? table->makeDefault() : nullptr;
    for (const Field& f : table->fields) {
        if (!f.get) continue;
        Json value = f.get(c);
        // Both sides are compared as JSON, so a field counts as changed exactly when its written
        // form differs.
        if (fresh && f.get(*fresh) == value) continue;
        out[f.name] = std::move(value);
    }
    return out;
}

// `o` at `depth` (1 for a root).
Json dumpObject(const engine::SceneObject& o, const ComponentRegistry& registry, std::size_t depth) {
    Json out{{"name", o.name()}};
    if (o.tag() != "Untagged") out["tag"] = o.tag();
    if (o.layer() != 0) out["layer"] = o.layer();
    if (!o.activeSelf()) out["active"] = false;
    const engine::Transform& t = o.transform();
    if (t.localPosition() != engine::Vec3(0.0f)) out["position"] = Codec<engine::Vec3>::write(t.localPosition());
    if (t.localRotation() != engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) out["rotation"] = Codec<engine::Quat>::write(t.localRotation());
    if (t.localScale() != engine::Vec3(1.0f)) out["scale"] = Codec<engine::Vec3>::write(t.localScale());
    Json components = Json::array();
    // A component still in the list but no longer attached is passed over.
    for (const auto& c : o.components())
        if (c->attached()) components.push_back(dumpComponent(*c, registry));
    if (!components.empty()) out["components"] = std::move(components);
    Json children = Json::array();
    if (depth < maxDepth)
        for (const engine::SceneObject* child : o.children()) children.push_back(dumpObject(*child, registry, depth + 1));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

Json dumpObjects(const std::vector<engine::SceneObject*>& roots, const ComponentRegistry& registry) {
    Json out = Json::array();
    for (const engine::SceneObject* o : roots) out.push_back(dumpObject(*o, registry, 1));
    return out;
}

}  // namespace package
