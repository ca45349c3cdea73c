// What a model of a content package may hold at most. The model reader enforces every cap
// before it reads or keeps what the cap bounds, so that no model file, however it is made, can
// make the app hold more than this or walk deeper.
#pragma once

#include <cstddef>
#include <cstdint>

namespace package {

// A model's own file (.glb or .gltf) and the buffer files it names, together, in bytes: a .gltf
// with its buffers beside it is held to what one .glb may hold.
inline constexpr std::uint64_t maxModelBytes = 4u << 20;

// A texture's PNG file or buffer view, in bytes, and its width and height in pixels.
inline constexpr std::uint64_t maxTextureBytes = 16u << 20;
inline constexpr int maxTextureSide = 4096;

// The JSON of a model nests arrays and objects at most this deep.
inline constexpr std::size_t maxModelJsonDepth = 64;

// Nodes of the drawn scene, and how deep they nest (a root node is at depth 1).
inline constexpr std::size_t maxModelNodes = 4096;
inline constexpr std::size_t maxModelNodeDepth = 32;

// Vertices and indices of all the model's primitives together, as read: an accessor that several
// primitives share counts once for each.
inline constexpr std::size_t maxModelVertices = 1u << 20;
inline constexpr std::size_t maxModelIndices = 3u << 20;

}  // namespace package
