// ARC_ASSERT(condition, message): a rule that only a mistake in the code can break (an index
// past the end of a list, a call out of its order), never bad input. It is the middle one of
// three kinds of errors:
//   1. misuse the compiler can see: a static_assert whose message names the fix;
//   2. programmer errors: ARC_ASSERT, with a message that says what the caller got wrong;
//   3. recoverable failures (files, content packages, server answers, stored text): the code
//      returns a result and writes one log line with a clear subject; never an assert.
//
// The condition is evaluated once and is never compiled out; the message (text, or an
// expression that makes a std::string) is evaluated only when the condition is false. A false
// condition then acts by the process's assert mode:
//   abort     one line on stderr with the message, the condition and the place, then abort():
//             the run stops where the rule broke. The mode of test programs, which set it
//             before any test runs, and of every program of the sanitizer builds.
//   failStep  throws AssertionFailure, whose text is the message, the condition and the place.
//             The frame loop fails the step that threw as it fails any step (one log line; a
//             routine ends, a hook is skipped for this frame) and everything else goes on. The
//             mode of the app in its ordinary build.
#pragma once

#include <stdexcept>
#include <string_view>

namespace engine {

enum class AssertMode { abort, failStep };

class AssertionFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The mode every ARC_ASSERT of this process follows (one for all threads).
[[nodiscard]] AssertMode assertMode();
// Sets it and returns the one it replaces.
AssertMode setAssertMode(AssertMode mode);

// What a false ARC_ASSERT calls; the text names `file` without its folders.
[[noreturn]] void assertionFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine

#define ARC_ASSERT(condition, message)                                                            \
    ((condition) ? static_cast<void>(0)                                                          \
                 : ::engine::assertionFailed(#condition, (message), __FILE__, __LINE__))
