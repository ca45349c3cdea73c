// A JSON pointer in the making, as a check walks a document: a chain of links on the walker's
// stack, each one token below its parent, written out as text ("/objects/0/components/2")
// only when a problem is reported at it. A walk that finds nothing wrong builds no pointer.
//
// A link lives no longer than the statement or scope that made it, and its parent outlives it:
// links are made on the stack as the walk goes down and dropped as it comes back up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "package/problem.h"

namespace package {

class PointerPath {
public:
    // The root: a pointer already written out ("" for the document itself).
    explicit PointerPath(std::string_view written) : written_(written) {}
    // The member `key` of the parent's value (escaped as a pointer token when written).
    PointerPath(const PointerPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
    // The element `index` of the parent's array.
    PointerPath(const PointerPath& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    PointerPath(const PointerPath&) = delete;
    PointerPath& operator=(const PointerPath&) = delete;

    [[nodiscard]] std::string text() const {
        std::string out;
        appendTo(out);
        return out;
    }

private:
    void appendTo(std::string& out) const {
        if (!parent_) {
            out += written_;
            return;
        }
        parent_->appendTo(out);
        out += '/';
        if (isIndex_) out += std::to_string(index_);
        else out += pointerToken(key_);
    }

    const PointerPath* parent_ = nullptr;
    std::string_view written_;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace package
