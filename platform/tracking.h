// The image-target tracking package: its one-time initialisation per engine and the default
// component that shows an initialisation error on the AR camera.
//
// initialise() creates the package's runtime on a kept object "TrackingPackage" the first time
// it is called and returns the same runtime on every later call, so every scene finds it with
// of(). An initialisation error is handed to every initialisation-error display in effect at
// that moment; a disabled display shows nothing, which is how the app replaces the default
// display with its own handling.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {

class Engine;

// The package's default error display, placed on the AR camera's object.
class TrackingInitErrorDisplay final : public Component {
public:
    // The error shown, "" while none has been shown.
    [[nodiscard]] const std::string& shownError() const { return shownError_; }
    // Shows `error` and writes "Tracking initialisation failed: " + error to the log.
    void show(const std::string& error);

private:
    std::string shownError_;
};

class TrackingPackage final : public Component {
public:
    // Initialises the package for `engine` once; later calls return the runtime already there.
    static TrackingPackage& initialise(Engine& engine);
    // The runtime; nullptr before initialise().
    [[nodiscard]] static TrackingPackage* of(const Engine& engine);

    [[nodiscard]] bool initialised() const { return error_.empty(); }
    [[nodiscard]] const std::string& initialisationError() const { return error_; }
    // Records that initialisation failed (the tracking source could not start) and shows the
    // error on every display in effect.
    void reportInitialisationError(std::string error);

private:
    std::string error_;
};

}  // namespace engine
