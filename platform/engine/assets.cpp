/*
 * Counts the call before passing it on to the engine's modules, so an engine without modules still
 * adds one.
 */
#include "platform/engine/assets.h"

#include <atomic>

#include "platform/engine/engine.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> releaseCalls{0};
}

void releaseUnusedAssets(Engine& engine) {
    ++releaseCalls;
    for (EngineModule* module : engine.modules()) module->releaseUnusedAssets(engine);
}

std::uint64_t releaseUnusedAssetsCalls() { return releaseCalls.load(); }

}  // namespace engine
