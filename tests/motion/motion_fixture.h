// Shared scaffolding of the motion tests: a component to run routines on, and small readers.
#pragma once

#include <functional>
#include <vector>

#include "motion/auto_motion.h"
#include "support/test_engine.h"

namespace motion_testing {

class Host : public engine::Component {};

// A curve that records every t it is asked for and returns scale * t, so that the exact set
// after the last eased step is visible.
struct RecordingCurve {
    std::vector<float>* ts;
    float scale = 1.0f;
    float operator()(float t) const {
        ts->push_back(t);
        return scale * t;
    }
};

inline testing_support::TestEngineOptions atDelta(float delta) {
    testing_support::TestEngineOptions options;
    options.delta = delta;
    return options;
}

inline int errorLines(const engine::MemoryLogSink& log) {
    int n = 0;
    for (const std::string& line : log.lines())
        if (line.find("Error in a timed routine") != std::string::npos) ++n;
    return n;
}

}  // namespace motion_testing
