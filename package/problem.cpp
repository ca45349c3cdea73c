#include "package/problem.h"

namespace package {

std::string Problem::line() const { return file + ": " + (pointer.empty() ? "" : pointer + ": ") + message; }

}  // namespace package

namespace package {

std::string pointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace package
