// The components of one kind that are in effect, in the order they came into effect. A
// component joins in its onEnabled hook and leaves in its onDisabled hook (which destruction
// runs too), so a walk over the list never meets a disabled, inactive or destroyed component.
//
// Room for `reservedCount` members is taken up front, so joining and leaving allocate nothing
// until the list grows past that; walking it never allocates. Leaving keeps the others' order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

template <class T>
class InEffectList {
public:
    static constexpr std::size_t reservedCount = 256;

    InEffectList() { members_.reserve(reservedCount); }

    void join(T& member) { members_.push_back(&member); }
    void leave(T& member) {
        if (auto it = std::find(members_.begin(), members_.end(), &member); it != members_.end())
            members_.erase(it);
    }
    [[nodiscard]] std::span<T* const> members() const { return members_; }
    [[nodiscard]] std::size_t size() const { return members_.size(); }

private:
    std::vector<T*> members_;
};

}  // namespace engine
