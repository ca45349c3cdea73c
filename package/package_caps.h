// What a content package may hold at most, in one place: the cap of each file kind, the limits
// on how deep its documents nest, and how many objects a scene builds. The reader and the check
// enforce them on a package before anything of it is built, and every loader that reads a file
// of a package enforces its kind's cap again, so that a package changed after its check still
// cannot make the app hold more or walk deeper than this. A new file kind adds its cap here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace package {

// A JSON file (manifest, scene, template, string table), in bytes.
inline constexpr std::uintmax_t maxFileBytes = 4u << 20;

// A scene or language name.
inline constexpr std::size_t maxNameLength = 64;

// Objects nest at most this deep in a scene (a root object is at depth 1), templates used in
// place counted where they stand; templates used in place inside one another nest at most this
// deep as well.
inline constexpr std::size_t maxDepth = 32;

// The objects one scene builds, templates used in place included.
inline constexpr std::size_t maxObjectsPerScene = 20000;

// Arrays and objects nest at most this deep in a JSON file of a package: a deeper text is
// refused before it is parsed. Every walk of a document (ours, and the JSON library's copies,
// comparisons and dumps, which recurse) is bounded by it; the library's own parser and
// destructor do not recurse and need no bound. A scene at the object depth limit takes two
// levels per object (the object, its "children") below the file's own two, and five more at
// the deepest object (its components, a component, a field's list, an entry and its member).
inline constexpr std::size_t maxJsonDepth = 128;
static_assert(maxJsonDepth >= 2 * maxDepth + 2 + 5,
              "maxJsonDepth must leave room for a scene whose objects nest maxDepth deep");

}  // namespace package
