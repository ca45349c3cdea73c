// What the fuzz programs check besides the sanitizers: a broken promise of the code under test
// aborts the run like a crash, so libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/engine/utf8.h"

namespace fuzz {

// Aborts with `what` when `holds` is false.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

[[nodiscard]] inline bool wellFormedUtf8(std::string_view text) { return engine::isWellFormedUtf8(text); }

}  // namespace fuzz
