// The camera stack's one entry point: the tracker over a camera or a video, the evaluation mode
// over a clip and the scoring of target pictures for the content check, held in a shared object
// of their own (the only code that links OpenCV), so that a run that needs none of them never
// loads OpenCV.
//
// The object exports one C function, cameraStackEntryName, that returns the table below. The
// table crosses the boundary as C++ types (options, results, a TrackingSource), so the object
// and the program that opens it must come from one build: the loader checks the interface
// version, the size of every type that crosses and the build's version name before it calls
// anything, and refuses the object when one differs.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "platform/backends/desktop/tracking/camera_tracking_source.h"
#include "platform/backends/desktop/tracking/target_set_score.h"
#include "platform/backends/desktop/tracking/track_video.h"

namespace engine {

// Raised whenever a type that crosses the boundary or the table itself changes meaning.
inline constexpr int cameraStackVersion = 1;

// The file name of the shared object, looked for beside the program that opens it.
inline constexpr const char* cameraStackFileName = "ar-companion-camera.so";
inline constexpr const char* cameraStackEntryName = "arc_camera_stack_v1";

// The sizes of what crosses the boundary, as the build that made them sees them.
struct CameraStackLayout {
    std::size_t table = 0;
    std::size_t trackingOptions = 0;
    std::size_t videoOptions = 0;
    std::size_t videoResult = 0;
    std::size_t log = 0;
    std::size_t target = 0;
    std::size_t targetFiles = 0;
};

struct CameraStack {
    int version = cameraStackVersion;
    CameraStackLayout layout;
    const char* versionName = "";  // the build's ARC_VERSION_NAME
    // CameraTrackingSource::open: nullptr, with `error` set to one line, when no frame comes.
    std::unique_ptr<TrackingSource> (*openCamera)(const CameraTrackingOptions& options, Log log, std::string& error) = nullptr;
    // trackVideo.
    TrackVideoResult (*trackVideo)(const TrackVideoOptions& options, const Log& log) = nullptr;
    // scoreTargetSet.
    std::vector<int> (*scoreTargets)(const std::vector<TargetDescription>& targets, const TargetFiles& files,
                                     std::vector<std::string>& errors) = nullptr;
};

// The layout this build gives to what crosses the boundary.
[[nodiscard]] inline constexpr CameraStackLayout thisBuildsCameraStackLayout() {
    return {sizeof(CameraStack), sizeof(CameraTrackingOptions), sizeof(TrackVideoOptions), sizeof(TrackVideoResult),
            sizeof(Log),         sizeof(TargetDescription),     sizeof(TargetFiles)};
}

// Why `stack` cannot be used by this build; empty when it can.
[[nodiscard]] inline std::string cameraStackMismatch(const CameraStack& stack) {
    if (stack.version != cameraStackVersion)
        return "is of interface version " + std::to_string(stack.version) + ", this app needs " +
               std::to_string(cameraStackVersion);
    const CameraStackLayout mine = thisBuildsCameraStackLayout();
    const CameraStackLayout& theirs = stack.layout;
    if (theirs.table != mine.table || theirs.trackingOptions != mine.trackingOptions ||
        theirs.videoOptions != mine.videoOptions || theirs.videoResult != mine.videoResult || theirs.log != mine.log ||
        theirs.target != mine.target || theirs.targetFiles != mine.targetFiles)
        return "was built with other types than this app";
    if (!stack.versionName || std::strcmp(stack.versionName, ARC_VERSION_NAME) != 0)
        return std::string("belongs to version ") + (stack.versionName ? stack.versionName : "(none)") +
               ", this app is " + ARC_VERSION_NAME;
    if (!stack.openCamera || !stack.trackVideo || !stack.scoreTargets) return "lacks one of its functions";
    return {};
}

}  // namespace engine

// The entry point's type: the table, which lives as long as the object stays loaded.
using ArcCameraStackEntry = const engine::CameraStack* (*)();
