/*
 * Guards the fixed touch array: slots from touchCount_ on hold no touch of this frame, so reads
 * are checked against the count and an eleventh touch is turned away.
 */
#include "platform/engine/input_snapshot.h"

#include <string>

#include "platform/engine/assertion.h"

namespace engine {

const Touch& InputSnapshot::touch(int index) const {
    ARC_ASSERT(index >= 0 && index < touchCount_,
               "touch " + std::to_string(index) + " read, of " + std::to_string(touchCount_) + " in this frame");
    return touches_[static_cast<std::size_t>(index)];
}

bool InputSnapshot::addTouch(const Touch& touch) {
    if (touchCount_ >= maxTouches) return false;
    touches_[static_cast<std::size_t>(touchCount_++)] = touch;
    return true;
}

}  // namespace engine
