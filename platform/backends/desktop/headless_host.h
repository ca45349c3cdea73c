// The one wiring of an engine on the desktop hosts without a window or a device: the runner's
// runs (a window, when there is one, attaches afterwards), the tests, the benchmarks and the
// fuzz programs all make their engines through makeHeadlessEngine. It builds the engine on the
// host seams it is given and then, when the run has a phone, wires the phone in this order:
//   1. the simulated Android (its permission prompt and Java bridge), with the phone's
//      permissions and installed packages;
//   2. the input module, which becomes the engine's input;
//   3. the tracking module, whose holder object is kept across scene loads.
// Why this order: modules take their share of a frame in the order they were attached, so the
// input snapshot is taken before the tracking module polls its source, and a listener that
// hears of a target's change in that poll reads the same frame's input. The Android and the
// tracking module each keep an object across loads, whose hooks run in the order the objects
// were made; with one order for every run, the app, its tests and its benchmarks run the same
// frames. This is the one place that order is written: every run wires its phone here.
// Each part is attached only when given. The seams and the modules must outlive the engine:
// declare them before the HeadlessEngine that holds it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/tracking.h"

namespace engine {

struct HeadlessPhone {
    SimulatedPermissionOptions permissions;
    std::set<std::string> installedPackages;
    InputModule* input = nullptr;
    TrackingModule* tracking = nullptr;
};

struct HeadlessHost {
    // The seams the engine stands on: its log, app host, random source, sound, facts, settings.
    HostServices services;
    // The frame delta in force before the first frame; 0 leaves the engine's own.
    float initialDelta = 0.0f;
    // None: a run on the engine alone, without Android, input or tracking.
    std::optional<HeadlessPhone> phone;
};

struct HeadlessEngine {
    std::unique_ptr<Engine> engine;
    // The simulated phone's Java bridge, when the run has a phone.
    SimulatedJavaBridge* java = nullptr;

    Engine& operator*() const { return *engine; }
    Engine* operator->() const { return engine.get(); }
};

// A new engine on `host`, with its phone wired in when it has one.
[[nodiscard]] HeadlessEngine makeHeadlessEngine(HeadlessHost host);
// Steps 1 to 3 on an engine already made, for a run whose phone comes after its engine (a test
// that sets the engine up before it starts the app).
SimulatedAndroid wireHeadlessPhone(Engine& engine, HeadlessPhone phone);

// The permissions of a phone on which the camera was granted before the app started.
[[nodiscard]] SimulatedPermissionOptions cameraGranted();

}  // namespace engine
