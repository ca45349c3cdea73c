#include "platform/engine/null_host.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float SeededRandom::range(float min, float max) {
    if (!(max > min)) return min;
    // Closed interval: the upper bound itself can be drawn.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max, std::numeric_limits<float>::max()));
    return std::min(dist(engine_), max);
}

}  // namespace engine
