/*
 * Keeps the assert mode in one atomic and turns a broken rule into an exception or an abort, with
 * the same text in both cases.
 */
#include "platform/engine/assertion.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The sanitizer builds define ARC_ASSERTS_ABORT for the engine: there every program stops at a
// broken rule, the app included.
#ifdef ARC_ASSERTS_ABORT
constexpr AssertMode defaultMode = AssertMode::abort;
#else
constexpr AssertMode defaultMode = AssertMode::failStep;
#endif

std::atomic<AssertMode> mode{defaultMode};

// Points into `path` just past its last slash: "a/b.cpp" gives "b.cpp", and a path without a slash
// comes back whole.
const char* fileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') name = p + 1;
    return name;
}

}  // namespace

// Relaxed order is enough, since no other data is published through the mode.
AssertMode assertMode() { return mode.load(std::memory_order_relaxed); }

AssertMode setAssertMode(AssertMode next) { return mode.exchange(next, std::memory_order_relaxed); }

void assertionFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text(message);
    text += " (";
    text += condition;
    text += " is false at ";
    text += fileName(file);
    text += ':';
    text += std::to_string(line);
    text += ')';
    if (assertMode() == AssertMode::failStep) throw AssertionFailure(text);
    std::fprintf(stderr, "Assertion failed: %s\n", text.c_str());
    // abort() need not flush streams, so the line is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
