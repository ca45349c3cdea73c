#include "app/tracking_flags.h"

#include <cstdio>

#include "app/camera_stack_loader.h"
#include "package/package_caps.h"
#include "package/scene_walk.h"
#include "platform/engine/log_escape.h"

namespace {
engine::TargetFiles targetFiles(const TrackingFlags& flags, const app::BuildFolders& folders) {
    return {flags.targetsDir, folders.content.generated.targetsDir, folders.trackingCache, package::pictureCaps};
}
}  // namespace

int runTrackVideo(const TrackingFlags& flags, const package::ContentPackage& package, const app::BuildFolders& folders,
                  const engine::Log& log) {
    std::string error;
    const engine::CameraStack* stack = app::loadCameraStack(error);
    if (!stack) {
        std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(error).c_str());
        return 1;
    }
    engine::TrackVideoOptions options;
    options.video = flags.trackVideo;
    for (const package::PackageTarget& t : package::imageTargets(package))
        options.targets.push_back({t.name, t.imageFile, t.printedWidth, engine::Mat4(1.0f)});
    options.files = targetFiles(flags, folders);
    options.horizontalFovDegrees = flags.cameraFov;
    options.csv = flags.trackLog;
    const engine::TrackVideoResult result = stack->trackVideo(options, log);
    // The reason names the video or the track log as the command line gave it.
    if (!result.ok) std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(result.error).c_str());
    return result.ok ? 0 : 1;
}

std::unique_ptr<engine::TrackingSource> openCameraTracking(const TrackingFlags& flags, const app::BuildFolders& folders,
                                                           const engine::Log& log) {
    if (flags.camera < 0 && flags.video.empty()) return nullptr;
    std::string error;
    const engine::CameraStack* stack = app::loadCameraStack(error);
    if (!stack) {
        log.write(engine::escapeForLog(error) + "; targets are found as the script says");
        return nullptr;
    }
    engine::CameraTrackingOptions options;
    options.camera = flags.camera;
    options.video = flags.video;
    options.files = targetFiles(flags, folders);
    options.horizontalFovDegrees = flags.cameraFov;
    std::unique_ptr<engine::TrackingSource> source = stack->openCamera(options, log, error);
    if (!source) log.write(engine::escapeForLog(error) + "; targets are found as the script says");
    return source;
}
