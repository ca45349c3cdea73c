// Shared scaffolding of the motion tests: the scene every motion test starts from (an engine at
// a fixed delta, a component to run routines on, an object to move), and small readers.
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

// One engine stepped at `delta`, the component `host` whose routines the motions are, and the
// object `target` they move (its transform `tr`).
struct MotionScene {
    explicit MotionScene(float delta = 1.0f / 60.0f) : t(atDelta(delta)) {}
    testing_support::TestEngine t;
    Host& host = t->createObject("host").addComponent<Host>();
    engine::SceneObject& target = t->createObject("target");
    engine::Transform& tr = target.transform();

    // Steps frames until `motion` has finished, at most `maxFrames`; how many frames it stepped.
    int stepUntilFinished(const engine::RoutineHandle& motion, int maxFrames = 100) {
        int frames = 0;
        while (!motion.finished() && frames < maxFrames) {
            t.step();
            ++frames;
        }
        return frames;
    }
};

inline int errorLines(const engine::MemoryLogSink& log) {
    int n = 0;
    for (const std::string& line : log.lines())
        if (line.find("Error in a timed routine") != std::string::npos) ++n;
    return n;
}

}  // namespace motion_testing
