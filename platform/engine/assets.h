// Releasing assets that are no longer used. Meshes, clips and materials are shared through
// reference counts, so an asset goes the moment its last user does; this call is the point at
// which the content asks for that to have happened. It does no work of its own yet (a host
// with GPU resources frees their unused copies here later) and writes nothing to the log; it
// counts its calls so that callers can be checked.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

void releaseUnusedAssets(Engine& engine);
// Calls of releaseUnusedAssets in this process, for every engine.
[[nodiscard]] std::uint64_t releaseUnusedAssetsCalls();

}  // namespace engine
