/*
 * Composes JSON Schema documents as Json values, from small helpers up to whole files.
 * valueDefinitions gives the fixed forms, sceneDefinitions adds one definition for each component
 * table and each table with operations, and the scene and template schemas carry the result under
 * "$defs". Definitions refer to one another by name through refTo, so they may be recursive and be
 * added in any order, but each name must exist in the document that uses it. packageSchemas
 * gathers the documents and schemaText turns one into text.
 */
#include "package/schema.h"

#include "package/content_package.h"

namespace package {

namespace {

// The draft matters to described(): since 2019-09, keywords beside a "$ref" count, where older
// drafts ignore them, so a reference can carry its own description.
constexpr const char* draft = "https://json-schema.org/draft/2020-12/schema";

Json refTo(const std::string& definition) { return Json{{"$ref", "#/$defs/" + definition}}; }

Json described(Json schema, const std::string& description) {
    schema["description"] = description;
    return schema;
}

// Equal lower and upper bounds fix the length: with a count of 3, both [1, 2] and [1, 2, 3, 4] are
// refused.
Json numberArray(int count) {
    return Json{{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

Json enumOf(const std::vector<std::string>& names) { return Json{{"enum", names}}; }

// No minimum length is set, so an empty list passes wherever this is used.
Json arrayOf(Json items) { return Json{{"type", "array"}, {"items", std::move(items)}}; }

// An object of exactly these properties, the `required` ones among them.
Json closedObject(Json properties, std::vector<std::string> required = {}) {
    // "additionalProperties" looks only at the "properties" beside it, not at those named in an
    // "allOf" or "then". Every property an object may have must therefore be listed in this call,
    // even if a rule elsewhere narrows it.
    Json out{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    if (!required.empty()) out["required"] = std::move(required);
    return out;
}

// A name of letters, digits, '-' and '_', as isPlainName accepts it.
Json plainName() {
    // JSON Schema patterns match anywhere in a string, so the anchors are needed: without them "a
    // b" would pass on its "a" alone. The lower bound of 1 refuses an empty name.
    return Json{{"type", "string"}, {"pattern", "^[A-Za-z0-9_-]{1," + std::to_string(maxNameLength) + "}$"}};
}

Json nonEmptyText() { return Json{{"type", "string"}, {"minLength", 1}}; }

// A rule that checks an object against `then` when its `property` is `value`: a list element
// that says which form it takes is checked against that form alone, so that a fault is
// reported against the form that was meant.
Json whenIs(const std::string& property, const std::string& value, Json then) {
    // "required" belongs in the condition because "properties" says nothing about an absent
    // property. Without it, an object lacking the property would meet every rule's "if" and be
    // checked against all the forms at once.
    return Json{{"if", {{"properties", {{property, {{"const", value}}}}}, {"required", {property}}}}, {"then", std::move(then)}};
}

// The definitions of the scene and template schemas that no table changes: the value forms of
// the field kinds, objects, object lists and template references.
Json valueDefinitions() {
    Json defs;
    defs["plainName"] = plainName();
    // Json reads a braced list as an object only when every element is a pair starting with a
    // string; otherwise it is an array. The extra braces around {"type", "string"} thus make it
    // one schema in the "anyOf" array, and dropping them changes the document without a compile
    // error.
    defs["text"] = Json{{"description", "a literal text, or {\"string\": key} from the scene's language table"},
                        {"anyOf", {{{"type", "string"}}, closedObject({{"string", {{"type", "string"}}}}, {"string"})}}};
    defs["vec2"] = numberArray(2);
    defs["vec3"] = numberArray(3);
    defs["quat"] = described(numberArray(4), "x, y, z, w");
    // Only the start is anchored, so whatever follows "theme:" passes here.
    defs["themeReference"] = Json{{"type", "string"},
                                  {"pattern", "^theme:"},
                                  {"description", "an entry of the package's theme: \"theme:primary\", \"theme:type.body\""}};
    defs["color"] = Json{{"description", "r, g, b, a, or a palette entry of the theme"},
                         {"anyOf", {numberArray(4), refTo("themeReference")}}};
    defs["objectRef"] = closedObject({{"object", {{"type", "string"}, {"description", "a path of object names from the scene's root"}}}},
                                     {"object"});
    defs["audioClip"] = closedObject(
        {{"audio", {{"type", "string"}, {"description", "an asset path; \"{language}\" stands for the scene's language"}}}},
        {"audio"});
    defs["material"] = closedObject({{"shader", {{"type", "string"}}},
                                     {"color", refTo("color")},
                                     {"renderQueue", {{"type", "integer"}}},
                                     {"texture", {{"type", "string"}}}},
                                    {"shader"});
    defs["mesh"] = enumOf(meshNames());
    // A schema pattern has no flag for ignoring case, hence the letter pairs: "a.glb" and "a.GLTF"
    // both match, "a.glb.txt" does not.
    defs["model"] = Json{{"type", "string"},
                         {"pattern", "\\.[gG][lL]([bB]|[tT][fF])$"},
                         {"description", "a glTF 2.0 model file of the package: a .glb, or a .gltf with its files beside it"}};
    defs["font"] = enumOf(fontNames());
    // {"template": name}: a template file's objects, as an entry of an object list and as the
    // value of an objectTemplate field.
    defs["templateReference"] = closedObject({{"template", refTo("plainName")}}, {"template"});
    // The mere presence of "template" decides the form, as it does in the scene walk. An entry
    // with both "template" and "name" is checked as a template reference and refused for the extra
    // property.
    defs["objectList"] = arrayOf({{"if", {{"required", {"template"}}}}, {"then", refTo("templateReference")}, {"else", refTo("object")}});
    // Names may not contain '/', since that character joins them into paths. "component" is not
    // defined in this function; sceneDefinitions adds it, and "children" leads back here through
    // "objectList".
    defs["object"] = closedObject({{"name", {{"type", "string"}, {"minLength", 1}, {"maxLength", 256}, {"pattern", "^[^/]*$"}}},
                                   {"tag", {{"type", "string"}}},
                                   {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                                   {"active", {{"type", "boolean"}}},
                                   {"position", refTo("vec3")},
                                   {"rotation", refTo("quat")},
                                   {"scale", refTo("vec3")},
                                   {"components", arrayOf(refTo("component"))},
                                   {"children", refTo("objectList")}},
                                  {"name"});
    return defs;
}

// A binding's argument: the checker takes booleans, numbers and plain strings.
Json argumentSchema(FieldKind kind) {
    switch (kind) {
        case FieldKind::boolean: return Json{{"type", "boolean"}};
        case FieldKind::number: return Json{{"type", "number"}};
        case FieldKind::text: return Json{{"type", "string"}};
        default: return false;  // no other kind is an operation's argument
    }
}

// A binding to one component type: the operation is one of its table's, and the argument is
// there exactly when the operation takes one, of its kind.
Json bindingOf(const ComponentTable& table) {
    std::vector<std::string> operations;
    std::vector<std::string> withoutArgument;
    Json rules = Json::array();
    for (const Operation& op : table.operations) {
        operations.push_back(op.name);
        if (!op.argument) {
            withoutArgument.push_back(op.name);
            continue;
        }
        // One rule for each operation that takes an argument, and below a single shared rule for
        // all that take none: two of the first sort and three of the second give three rules. The
        // conditions need no "required" of their own, as the closed object already demands an
        // operation.
        rules.push_back({{"if", {{"properties", {{"operation", {{"const", op.name}}}}}}},
                         {"then", {{"required", {"argument"}}, {"properties", {{"argument", argumentSchema(*op.argument)}}}}}});
    }
    if (!withoutArgument.empty())
        rules.push_back({{"if", {{"properties", {{"operation", enumOf(withoutArgument)}}}}},
                         {"then", {{"not", {{"required", {"argument"}}}}}}});
    // "argument" is listed with the schema true, which accepts any value, because a closed object
    // would otherwise refuse it; the rules in "allOf" then settle its presence and kind.
    Json out = closedObject({{"object", {{"type", "string"}, {"description", "the path of an object holding a " + table.name}}},
                             {"component", {{"const", table.name}}},
                             {"operation", enumOf(operations)},
                             {"argument", true}},
                            {"object", "component", "operation"});
    out["allOf"] = std::move(rules);
    return out;
}

Json componentDefinition(const ComponentTable& table) {
    // These two are accepted for every component beside its table's fields. A field called
    // "component" or "enabled" would overwrite the entry made here, so tables must not use those
    // names.
    Json properties{{"component", {{"const", table.name}}},
                    {"enabled", {{"type", "boolean"}, {"description", "false when the component starts switched off"}}}};
    for (const Field& f : table.fields) {
        Json value = fieldSchema(f);
        // A derived field is set from a file and never written back: its value becomes others.
        if (!f.get)
            value = described(value, value.value("description", std::string(fieldKindName(f.kind))) +
                                         "; derived: the loader works other fields out of it");
        properties[f.name] = std::move(value);
    }
    return closedObject(std::move(properties), {"component"});
}

// The scene and template schemas' "$defs": the value forms, then a "component" that sends each
// component to the definition of its type, and a "binding" that does the same for bindings.
Json sceneDefinitions(const ComponentRegistry& registry) {
    Json defs = valueDefinitions();
    std::vector<std::string> names;
    std::vector<std::string> bound;
    Json toComponent = Json::array();
    Json toBinding = Json::array();
    for (const ComponentTable& table : registry.tables()) {
        names.push_back(table.name);
        // The "component." and "binding." prefixes keep table names apart from the value forms: a
        // table called "mesh" would otherwise replace the mesh definition.
        defs["component." + table.name] = componentDefinition(table);
        toComponent.push_back(whenIs("component", table.name, refTo("component." + table.name)));
        // A type without operations is left out of `bound`, so a binding that names it fails the
        // enum below.
        if (table.operations.empty()) continue;
        bound.push_back(table.name);
        defs["binding." + table.name] = bindingOf(table);
        toBinding.push_back(whenIs("component", table.name, refTo("binding." + table.name)));
    }
    // An unknown type meets none of the conditions in "allOf" and would pass them all, so the enum
    // is what refuses it. This level is deliberately not closed: it lists only "component" and
    // would refuse every field; the definition for each type does the closing.
    defs["component"] = Json{{"type", "object"},
                             {"required", {"component"}},
                             {"properties", {{"component", enumOf(names)}}},
                             {"allOf", std::move(toComponent)}};
    defs["binding"] = Json{{"type", "object"},
                           {"required", {"object", "component", "operation"}},
                           {"properties", {{"component", enumOf(bound)}}},
                           {"allOf", std::move(toBinding)}};
    return defs;
}

Json document(const std::string& title, const std::string& description) {
    return Json{{"$schema", draft}, {"title", title}, {"description", description}};
}

}  // namespace

Json fieldSchema(const Field& field) {
    switch (field.kind) {
        case FieldKind::boolean: return Json{{"type", "boolean"}};
        case FieldKind::integer:
            // Both bounds are included, and JSON Schema counts 2.0 as an integer. A theme entry
            // may replace a single integer or number, but not an element of a numberList or a
            // vector.
            return Json{{"anyOf",
                         {{{"type", "integer"}, {"minimum", -1000000000}, {"maximum", 1000000000}}, refTo("themeReference")}}};
        case FieldKind::number: return Json{{"anyOf", {{{"type", "number"}}, refTo("themeReference")}}};
        case FieldKind::text: return refTo("text");
        case FieldKind::vec2: return refTo("vec2");
        case FieldKind::vec3: return refTo("vec3");
        case FieldKind::quat: return refTo("quat");
        case FieldKind::color: return refTo("color");
        case FieldKind::choice: return enumOf(field.choices);
        case FieldKind::objectRef: return refTo("objectRef");
        // refType reaches only the description, so this accepts the same JSON as a plain
        // objectRef.
        case FieldKind::componentRef: return described(refTo("objectRef"), "an object holding a " + field.refType);
        case FieldKind::componentRefList:
            return described(arrayOf(refTo("objectRef")), "objects each holding a " + field.refType);
        case FieldKind::textList: return arrayOf(refTo("text"));
        case FieldKind::numberList: return arrayOf({{"type", "number"}});
        case FieldKind::audioClip: return refTo("audioClip");
        case FieldKind::audioClipList: return arrayOf(refTo("audioClip"));
        case FieldKind::material: return refTo("material");
        case FieldKind::mesh: return refTo("mesh");
        case FieldKind::font: return refTo("font");
        case FieldKind::bindings: return arrayOf(refTo("binding"));
        case FieldKind::objectTemplate: return refTo("templateReference");
        case FieldKind::model: return refTo("model");
    }
    // Reached only by a kind the switch does not name. With no default label, compilers that warn
    // about unhandled enumerators point here when a kind is added; until it has a case, false
    // refuses every value of it.
    return false;
}

Json sceneSchema(const ComponentRegistry& registry) {
    Json s = document("scene file", "scenes/<name>.json of a content package: the scene's language and its objects");
    // update merges the closed object's keys into the header and leaves "$schema", "title" and
    // "description" standing, because closedObject sets none of them at its top level.
    s.update(closedObject({{"language", refTo("plainName")}, {"objects", refTo("objectList")}}, {"language", "objects"}));
    s["$defs"] = sceneDefinitions(registry);
    return s;
}

Json templateSchema(const ComponentRegistry& registry) {
    Json s = document("template file", "templates/<name>.json of a content package: objects that an entry "
                                       "{\"template\": name} of an object list stands for");
    s.update(closedObject({{"objects", refTo("objectList")}}, {"objects"}));
    // The definitions are repeated in full because "#/$defs/" points into the same document, so
    // each schema file must stand alone.
    s["$defs"] = sceneDefinitions(registry);
    return s;
}

Json manifestSchema() {
    Json s = document("content package manifest", "package.json of a content package");
    const Json names{{"type", "array"}, {"items", refTo("plainName")}};
    // A copy, so that only "languages" and "scenes" need an entry; "templates" and a joined clip's
    // "parts" may be empty.
    Json nonEmptyNames = names;
    nonEmptyNames["minItems"] = 1;
    const Json clip = closedObject({{"name", refTo("plainName")}, {"text", {{"type", "string"}, {"description", "a string key"}}}},
                                   {"name", "text"});
    const Json joined = closedObject({{"name", refTo("plainName")}, {"parts", names}}, {"name", "parts"});
    // No required list is given, so each of the three parts may be left out. In "voices" the keys
    // are free but must be plain names, which "propertyNames" checks.
    const Json narration = closedObject(
        {{"voices",
          {{"type", "object"}, {"propertyNames", refTo("plainName")}, {"additionalProperties", {{"type", "string"}}},
           {"description", "the speech voice of each language"}}},
         {"clips", arrayOf(clip)},
         {"joined", arrayOf(joined)}});
    // "firstScene" is checked only as non-empty text; that it is one of "scenes" is not expressed
    // here.
    s.update(closedObject({{"name", nonEmptyText()},
                           {"version", nonEmptyText()},
                           {"firstScene", nonEmptyText()},
                           {"languages", nonEmptyNames},
                           {"scenes", nonEmptyNames},
                           {"templates", names},
                           {"narration", narration}},
                          {"name", "version", "firstScene", "languages", "scenes"}));
    // The sole definition this document refers to, so the scene definitions are not needed.
    s["$defs"]["plainName"] = plainName();
    return s;
}

Json stringTableSchema() {
    Json s = document("string table", "strings/<language>.json of a content package: each text by its key");
    s["type"] = "object";
    // A schema in place of false leaves the keys open and checks each value: {} passes, while a
    // number under any key is refused.
    s["additionalProperties"] = {{"type", "string"}};
    return s;
}

Json themeSchema() {
    Json s = document("theme", "theme.json of a content package: its palette, type scale, spacings, corner radii and icons");
    // A palette colour is six or eight hex digits after '#', or four numbers from 0 to 1:
    // "#FF8000" passes, "#F80" does not.
    const Json colour{{"anyOf",
                       {{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}},
                        {{"type", "array"}, {"items", {{"type", "number"}, {"minimum", 0}, {"maximum", 1}}},
                         {"minItems", 4}, {"maxItems", 4}}}}};
    // Zero is refused and the upper bound itself is allowed.
    const Json size{{"type", "number"}, {"exclusiveMinimum", 0}, {"maximum", 1000000}};
    const auto table = [](Json value) { return Json{{"type", "object"}, {"additionalProperties", std::move(value)}}; };
    // Every table is optional, so an empty theme object passes.
    s.update(closedObject({{"palette", table(colour)},
                           {"type", table(size)},
                           {"spacing", table(size)},
                           {"radius", table(size)},
                           {"icons", table({{"type", "string"}, {"minLength", 1}})}}));
    return s;
}

std::vector<SchemaFile> packageSchemas(const ComponentRegistry& registry) {
    return {{"scene.schema.json", sceneSchema(registry)},
            {"template.schema.json", templateSchema(registry)},
            {"package.schema.json", manifestSchema()},
            {"strings.schema.json", stringTableSchema()},
            {"theme.schema.json", themeSchema()}};
}

std::string schemaText(const Json& schema) { return schema.dump(1, ' ', false) + "\n"; }

}  // namespace package
