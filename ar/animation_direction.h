// The direction of an annotation's entrance slide.
#pragma once

namespace ar {

enum class AnimationDirection : int { up = 0, down = 1, left = 2, right = 3 };

}  // namespace ar
