#include "platform/engine/assets.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> releaseCalls{0};
}

void releaseUnusedAssets(Engine& /*engine*/) { ++releaseCalls; }

std::uint64_t releaseUnusedAssetsCalls() { return releaseCalls.load(); }

}  // namespace engine
