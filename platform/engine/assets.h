// Releasing assets that are no longer used. Meshes, clips and materials are shared through
// reference counts, so an asset goes the moment its last user does; this call is the point at
// which the content asks for that to have happened. Each of the engine's modules then frees
// its own copies of what no loaded scene uses (EngineModule::releaseUnusedAssets: a renderer's
// GPU buffers and textures of models), in the order the modules were added. It writes nothing
// to the log, and counts its calls so that callers can be checked.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

void releaseUnusedAssets(Engine& engine);
// Calls of releaseUnusedAssets in this process, for every engine.
[[nodiscard]] std::uint64_t releaseUnusedAssetsCalls();

}  // namespace engine
