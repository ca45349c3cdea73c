// What a content package may hold at most, in one place: the cap of each file kind, the limits
// on how deep its documents nest, and how many objects a scene builds. The reader and the check
// enforce them on a package before anything of it is built, and every loader that reads a file
// of a package enforces its kind's cap again, so that a package changed after its check still
// cannot make the app hold more or walk deeper than this. A new file kind adds its cap here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/asset_limits.h"

namespace package {

// A JSON file (manifest, scene, template, string table), in bytes.
inline constexpr std::uintmax_t maxFileBytes = 4u << 20;

// A sound (narration clips, the sounds of scenes): 10 minutes of narration, mono or stereo, at a
// speech or music sample rate, in at most 64 MiB on disk. Read whole as floats, the longest sound
// takes at most 600 s x 48000 x 2 x 4 bytes (220 MiB), the largest 16-bit file twice its bytes.
inline constexpr engine::AudioLimits audioCaps{64u << 20, 600.0, 2, 48000};

// A picture, PNG or JPEG (target pages, sprites, textures): at most 4096 x 4096 pixels (64 MiB as
// RGBA), in at most 16 MiB on disk.
inline constexpr engine::PictureLimits pictureCaps{16u << 20, 4096, 4096};

// A target picture (targets/<name>.png or .jpg) is a picture within pictureCaps, of at most 4 MiB
// on disk, and at least 480 pixels on its short side: the tracker works on the picture at 640
// pixels on its long side, and a smaller page has too little detail to be found by.
inline constexpr std::uintmax_t maxTargetPictureBytes = 4u << 20;
inline constexpr std::uint32_t minTargetPictureSide = 480;

// A cue list (WebVTT beside a clip): at most 512 KiB, 5000 cues, 2000 bytes of text a cue.
inline constexpr std::uintmax_t maxCueListBytes = 512u << 10;
inline constexpr std::size_t maxCues = 5000;
inline constexpr std::size_t maxCueTextBytes = 2000;

// A model (.glb, or .gltf with the files it names): the model's own file and its buffer files
// together, in bytes, so that a .gltf with its buffers beside it is held to what one .glb may
// hold; its textures are pictures (pictureCaps). Of the drawn scene: at most 4096 nodes, nesting
// at most 32 deep (a root node at depth 1), and at most 2^20 vertices and 3 x 2^20 indices in
// all primitives together as they are read (a primitive that shares another's accessor counts
// it again).
inline constexpr std::uint64_t maxModelBytes = 4u << 20;
inline constexpr std::size_t maxModelNodes = 4096;
inline constexpr std::size_t maxModelNodeDepth = 32;
inline constexpr std::size_t maxModelVertices = 1u << 20;
inline constexpr std::size_t maxModelIndices = 3u << 20;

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
