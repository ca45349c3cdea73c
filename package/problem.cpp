/*
 * Turns problems into escaped log lines, encodes pointer tokens and drops repeated problems.
 */
#include "package/problem.h"

#include <set>
#include <tuple>

#include "platform/engine/log_escape.h"

namespace package {

std::string Problem::line() const {
    using engine::escapeForLog;
    return escapeForLog(file) + ": " + (pointer.empty() ? "" : escapeForLog(pointer) + ": ") + escapeForLog(message);
}

}  // namespace package

namespace package {

std::string pointerToken(std::string_view key) {
    std::string out;
    // "a/b~c" becomes "a~1b~0c"; a single pass keeps the added tildes from being escaped again.
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

Problems withoutRepeats(Problems problems) {
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    Problems out;
    // The set copies the three parts first, so the problem is still whole when moved out.
    for (Problem& p : problems)
        if (seen.emplace(p.file, p.pointer, p.message).second) out.push_back(std::move(p));
    return out;
}

}  // namespace package
