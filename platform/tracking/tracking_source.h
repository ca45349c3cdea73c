// The seam between the tracking package and whatever finds the targets: a script (the simulated
// source), or a camera tracker. A source knows the targets only by their index in the list it
// was last given, and hands the package reports once per frame, on the main thread, in the
// frame's input phase.
//
// Order of things:
//   1. The package re-associates its trackables (a content scene came up) and calls setTargets
//      with every target it found, in index order. Reports for earlier lists are void from then
//      on; a source drops what it still holds for them.
//   2. Each frame the package calls poll() once; the source appends every report since the
//      last call, oldest first. A report's status is the target's status from then on; its
//      pose, when it has one, places the target relative to the tracking camera.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/camera_lens.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace engine {

// The statuses a target can be in, numbered as the package numbers them.
enum class TrackingStatus : int { noPose = 0, limited = 1, detected = 2, tracked = 3, extendedTracked = 4 };

// Detected, tracked and extended tracked count as found; no pose and limited as lost.
[[nodiscard]] constexpr bool countsAsFound(TrackingStatus s) {
    return s == TrackingStatus::detected || s == TrackingStatus::tracked || s == TrackingStatus::extendedTracked;
}

// One target as the content declares it.
struct TargetDescription {
    std::string name;
    // The printed image, and its printed width in metres (0 when the content gives none).
    std::filesystem::path image;
    float printedWidth = 0.0f;
    // The world pose the content placed the target at: where a script-driven source keeps a
    // target it finds.
    Mat4 homeWorld{1.0f};
};

struct TrackingReport {
    std::size_t target = 0;  // index in the list of the last setTargets
    TrackingStatus status = TrackingStatus::noPose;
    bool hasPose = false;
    Mat4 poseInCamera{1.0f};  // the target's pose relative to the tracking camera
};

// What the package tells a source at each poll.
struct TrackingFrame {
    FrameTime time;
    Mat4 cameraWorld{1.0f};  // the tracking camera's world pose now
};

// A camera picture, 8-bit RGB, rows top to bottom.
struct CameraImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Grows by one with every new picture, so a reader can tell whether it changed.
    std::uint64_t serial = 0;
};

class TrackingSource {
public:
    virtual ~TrackingSource() = default;
    virtual void setTargets(const std::vector<TargetDescription>& targets) = 0;
    // Appends the reports since the last call to `out` (which the caller cleared); the
    // vector's capacity is kept from frame to frame, so steady polling allocates nothing.
    virtual void poll(const TrackingFrame& frame, std::vector<TrackingReport>& out) = 0;
    // The picture the last poll's poses were found in, for drawing behind the content; valid
    // on the main thread until the next poll. nullptr for a source without a camera.
    [[nodiscard]] virtual const CameraImage* cameraImage() const { return nullptr; }
    // The camera's intrinsics, when the source has a camera; the tracking module gives them to
    // the tracking camera as its lens (Camera::lens), so that the content sits on the print.
    [[nodiscard]] virtual std::optional<CameraIntrinsics> intrinsics() const { return std::nullopt; }
};

}  // namespace engine
