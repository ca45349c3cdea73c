// A JSON pointer in the making, as a check walks a document: a chain of links on the walker's
// stack, each one token below its parent, written out as text ("/objects/0/components/2")
// only when a problem is reported at it. A walk that finds nothing wrong builds no pointer.
//
// A link lives no longer than the statement or scope that made it, and its parent outlives it:
// links are made on the stack as the walk goes down and dropped as it comes back up.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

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

    // One allocation at most: the length is known before the text is written.
    [[nodiscard]] std::string text() const {
        std::string out;
        out.reserve(length());
        appendTo(out);
        return out;
    }

private:
    [[nodiscard]] std::size_t length() const {
        if (!parent_) return written_.size();
        std::size_t n = parent_->length() + 1;
        if (isIndex_) {
            for (std::size_t i = index_; ; i /= 10) {
                ++n;
                if (i < 10) break;
            }
        } else {
            n += key_.size();
            for (char c : key_) n += c == '~' || c == '/';
        }
        return n;
    }

    void appendTo(std::string& out) const {
        if (!parent_) {
            out += written_;
            return;
        }
        parent_->appendTo(out);
        out += '/';
        if (isIndex_) {
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, index_);
            out.append(digits, written.ptr);
            return;
        }
        // A key as a pointer token: '~' and '/' escaped.
        for (char c : key_) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }

    const PointerPath* parent_ = nullptr;
    std::string_view written_;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace package
