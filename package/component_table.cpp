/*
 * Holds the wording for field kinds, the lookups within a component's table and the helpers that
 * turn object paths and floats into what content files hold. The lookups are linear and return the
 * first match, or nullptr when the name is unknown.
 */
#include "package/component_table.h"

#include <algorithm>
#include <charconv>

#include "package/field_codecs.h"

namespace package {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::boolean: return "a bool";
        case FieldKind::integer: return "a whole number";
        case FieldKind::number: return "a number";
        case FieldKind::text: return "a text (a string, or {\"string\": key})";
        case FieldKind::vec2: return "an array of 2 numbers";
        case FieldKind::vec3: return "an array of 3 numbers";
        case FieldKind::quat: return "an array of 4 numbers (x, y, z, w)";
        case FieldKind::color: return "an array of 4 numbers (r, g, b, a)";
        case FieldKind::choice: return "one of the field's names";
        case FieldKind::objectRef: return "an object reference ({\"object\": path})";
        case FieldKind::componentRef: return "a component reference ({\"object\": path})";
        case FieldKind::componentRefList: return "an array of component references";
        case FieldKind::textList: return "an array of texts";
        case FieldKind::numberList: return "an array of numbers";
        case FieldKind::audioClip: return "an audio asset ({\"audio\": path})";
        case FieldKind::audioClipList: return "an array of audio assets";
        case FieldKind::material: return "a material ({\"shader\", \"color\", \"renderQueue\", \"texture\"})";
        case FieldKind::mesh: return "a mesh name";
        case FieldKind::font: return "a font name";
        case FieldKind::bindings: return "an array of bindings";
        case FieldKind::objectTemplate: return "an object template ({\"template\": name})";
        case FieldKind::model: return "a model file of the package (.glb or .gltf)";
    }
    // Reached only by a value outside the enumeration; a new kind needs its own case above to be
    // described properly.
    return "a value";
}

const std::vector<std::string>& meshNames() {
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const std::vector<std::string> names{"unitCube", "flat", "unitQuad"};
    return names;
}

const std::vector<std::string>& fontNames() {
    static const std::vector<std::string> names{"paragraph"};
    return names;
}

std::string objectPath(const engine::SceneObject& object) {
    std::string path = object.name();
    // Built from the object upwards, each parent put in front: C under B under A goes from "C" to
    // "B/C" to "A/B/C". An object without a parent gives just its name.
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

const Field* ComponentTable::field(std::string_view fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const Operation* ComponentTable::operation(std::string_view operationName) const {
    for (const Operation& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

bool ComponentTable::answersTo(std::string_view kind) const {
    // Only the kinds list is consulted, so the component's own name matches only if it is listed
    // there.
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

Json numberJson(float value) {
    char buffer[32];
    // Gives the shortest digits that read back as the same float. Widening 0.1f directly would put
    // 0.10000000149011612 into the JSON; going through the text "0.1" gives the double 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the digits are cut at result.ptr and copied into a
    // string before strtod reads them.
    return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

Json vecJson(const float* values, int count) {
    Json out = Json::array();
    // The caller must supply at least count floats; a count of zero gives an empty array, not
    // null.
    for (int i = 0; i < count; ++i) out.push_back(numberJson(values[i]));
    return out;
}

}  // namespace package
