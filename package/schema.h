// JSON Schema (draft 2020-12) documents of a content package's files, made from the component
// tables, so that an editor can complete and check a file while it is written:
//
//   scene.schema.json     a scene file: {"language", "objects"}, every object's properties, and
//                         one definition per component of the registry, with each field of its
//                         table (derived ones too) in its kind's JSON form and the bindings of
//                         the tables' operations with their argument kinds
//   template.schema.json  a template file: {"objects"}, objects as in a scene
//   package.schema.json   the manifest
//   strings.schema.json   a language's string table
//
// The schemas refuse every fault of form the reader and the checker refuse: an unknown object
// property, component, field, choice or operation, a value of the wrong form, a binding's
// argument missing, needless or of the wrong kind. They refuse a little more, properties that
// nothing reads and the checker passes over: unknown properties of a scene or template file,
// of the manifest, of a reference, an audio clip, a material or a binding. What they cannot
// say is the checker's alone: whether a path leads to an object (and one holding the right
// component), whether a string key or an asset exists, whether a language is one of the
// package's, whether a number fits a float, the limits on depth and object count and the
// assets' caps, and a target's required image and width.
// The documents depend on the registry alone, never on a package's contents, so they are the
// same for every package the registry serves.
#pragma once

#include <string>
#include <vector>

#include "package/component_registry.h"

namespace package {

[[nodiscard]] Json sceneSchema(const ComponentRegistry& registry);
[[nodiscard]] Json templateSchema(const ComponentRegistry& registry);
[[nodiscard]] Json manifestSchema();
[[nodiscard]] Json stringTableSchema();

// The JSON form of a field of `kind`: the schema of one value, with references into the
// scene schema's "$defs".
[[nodiscard]] Json fieldSchema(const Field& field);

struct SchemaFile {
    std::string name;  // the file's name inside the package's schema/ folder
    Json schema;
};

// Every schema file a package ships, in a fixed order.
[[nodiscard]] std::vector<SchemaFile> packageSchemas(const ComponentRegistry& registry);

// A schema file's text as it is written, in the form of the package's other files (one-space
// indentation, keys sorted, a final newline), so that regenerating an unchanged schema leaves
// the file as it is.
[[nodiscard]] std::string schemaText(const Json& schema);

}  // namespace package
