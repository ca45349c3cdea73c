// A component's table: its name in content files, the kinds it can stand in for, how to add it
// to an object, its fields and its bindable operations. The loader, the validator, the schema
// and the scene graph dump read nothing of a component but its table.
//
// A field has a kind that fixes the JSON form of its value (see FieldKind), a setter and, when
// the value can be read back, a getter. A derived field (one whose value the loader turns into
// other fields, like a key fraction of a narration's length) has no getter. Fields are applied
// in table order, after every object and component of the scene exists, parents before
// children, so a setter may read the fields before it and anything in its parents.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "package/cue_list.h"
#include "platform/engine/audio.h"
#include "platform/engine/color.h"
#include "platform/engine/model.h"
#include "platform/engine/png_header.h"

namespace package {

using Json = nlohmann::json;

// The JSON form of each kind of value.
enum class FieldKind {
    boolean,           // true / false
    integer,           // a whole number
    number,            // a number
    text,              // "literal", or {"string": "key"} from the scene's language table
    vec2,              // [x, y]
    vec3,              // [x, y, z]
    quat,              // [x, y, z, w]
    color,             // [r, g, b, a]
    choice,            // one of the field's choice names
    objectRef,         // {"object": "path/from/scene/root"}
    componentRef,      // {"object": "path"}; the object holds a component of the field's refType
    componentRefList,  // [componentRef, ...]
    textList,          // [text, ...]
    numberList,        // [number, ...]
    audioClip,         // {"audio": "asset/path.wav"}; "{language}" stands for the scene's language
    audioClipList,     // [audioClip, ...]
    material,          // {"shader": name, "color": color, "renderQueue": integer, "texture": name}; shader only is required
    mesh,              // one of the mesh names ("unitCube", "flat", "unitQuad")
    font,              // one of the font names ("paragraph")
    bindings,          // [{"object": path, "component": type, "operation": name, "argument": value}]
    objectTemplate,    // {"template": name}: templates/<name>.json, one root object
    model,             // "models/name.glb": a model file of the package (.glb, or .gltf)
};

[[nodiscard]] const char* fieldKindName(FieldKind kind);

// The names a mesh field and a font field may take (the checker's and the schema's lists).
[[nodiscard]] const std::vector<std::string>& meshNames();
[[nodiscard]] const std::vector<std::string>& fontNames();

class ComponentRegistry;

// What a setter may ask of the loader: referenced objects and components, texts of the scene's
// language and assets. Every reference has been validated before a setter runs; a lookup that
// still finds nothing (an asset that failed to read) returns nullptr or an empty value.
struct Theme;

class LoadScope {
public:
    virtual ~LoadScope() = default;
    [[nodiscard]] virtual engine::Engine& engine() = 0;
    [[nodiscard]] virtual const ComponentRegistry& registry() = 0;
    [[nodiscard]] virtual engine::SceneObject* object(const Json& reference) = 0;
    [[nodiscard]] virtual engine::Component* component(const Json& reference, const std::string& type) = 0;
    [[nodiscard]] virtual std::string text(const Json& value) = 0;
    [[nodiscard]] virtual engine::AudioClipRef audio(const Json& reference) = 0;
    // The cue list beside that audio asset (package/cue_list_file.h); nullptr when it has none.
    [[nodiscard]] virtual std::shared_ptr<const CueList> captions(const Json& reference) = 0;
    // The object template a {"template": name} reference names; instantiating it builds the
    // template file's root object with the texts of the scene's language.
    [[nodiscard]] virtual engine::ObjectTemplate objectTemplate(const Json& reference) = 0;
    // The package's theme, which a "theme:..." value of a colour or size field names.
    [[nodiscard]] virtual const Theme& theme() = 0;
    // The model a model field names, read once per package; nullptr when it was refused.
    [[nodiscard]] virtual engine::ModelRef model(const Json& path) = 0;
    // The size an image target's picture (targets/<imageFile>) states in its header; zero when
    // the package holds no such picture.
    [[nodiscard]] virtual engine::PictureSize targetPictureSize(const std::string& imageFile) = 0;
};

// What a getter needs to write references: the path of an object from its scene's root.
[[nodiscard]] std::string objectPath(const engine::SceneObject& object);

// A fault in the structure of an object template that the component relies on: where in the
// template's root object (a JSON pointer below it) and what is wrong.
struct ShapeProblem {
    std::string pointer;
    std::string message;
};
using ShapeCheck = std::function<std::vector<ShapeProblem>(const Json& root)>;

struct Field {
    std::string name;
    FieldKind kind = FieldKind::number;
    std::string refType;               // componentRef(List): the component type referred to
    std::vector<std::string> choices;  // choice: the names, in the enumeration's order
    ShapeCheck shape;                  // objectTemplate: the structure the component needs, if any
    std::function<void(engine::Component&, const Json&, LoadScope&)> set;
    std::function<Json(const engine::Component&)> get;  // empty for a derived field
};

// An operation a button's click can be bound to, with at most one argument.
struct Operation {
    std::string name;
    std::optional<FieldKind> argument;  // boolean, number or text; none for no argument
    std::function<void(engine::Component&, const Json&)> invoke;
};

struct ComponentTable {
    std::string name;
    // The names this component answers to in a componentRef: its own and its bases'.
    std::vector<std::string> kinds;
    std::function<engine::Component&(engine::SceneObject&)> add;
    std::function<bool(const engine::Component&)> matches;  // exactly this type
    std::function<std::unique_ptr<engine::Component>()> makeDefault;  // detached, for defaults
    std::vector<Field> fields;
    std::vector<Operation> operations;

    [[nodiscard]] const Field* field(std::string_view fieldName) const;
    [[nodiscard]] const Operation* operation(std::string_view operationName) const;
    [[nodiscard]] bool answersTo(std::string_view kind) const;
};

}  // namespace package
