// The shared object's entry point (camera_stack.h): the one symbol it exports. Everything else
// it holds, the engine's code it was linked with included, stays local to it.
#include "platform/backends/desktop/camera_stack/camera_stack.h"

namespace {

std::unique_ptr<engine::TrackingSource> openCamera(const engine::CameraTrackingOptions& options, engine::Log log,
                                                   std::string& error) {
    return engine::CameraTrackingSource::open(options, log, error);
}

engine::TrackVideoResult trackVideo(const engine::TrackVideoOptions& options, const engine::Log& log) {
    return engine::trackVideo(options, log);
}

std::vector<int> scoreTargets(const std::vector<engine::TargetDescription>& targets, const engine::TargetFiles& files,
                              std::vector<std::string>& errors) {
    return engine::scoreTargetSet(targets, files, errors);
}

const engine::CameraStack stack{engine::cameraStackVersion, engine::thisBuildsCameraStackLayout(), ARC_VERSION_NAME,
                                &openCamera, &trackVideo, &scoreTargets};

}  // namespace

extern "C" __attribute__((visibility("default"))) const engine::CameraStack* arc_camera_stack_v1() { return &stack; }
