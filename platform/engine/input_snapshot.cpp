#include "platform/engine/input_snapshot.h"

#include <stdexcept>
#include <string>

namespace engine {

const Touch& InputSnapshot::touch(int index) const {
    if (index < 0 || index >= touchCount_)
        throw std::out_of_range("Touch " + std::to_string(index) + " of " + std::to_string(touchCount_));
    return touches_[static_cast<std::size_t>(index)];
}

bool InputSnapshot::addTouch(const Touch& touch) {
    if (touchCount_ >= maxTouches) return false;
    touches_[static_cast<std::size_t>(touchCount_++)] = touch;
    return true;
}

}  // namespace engine
