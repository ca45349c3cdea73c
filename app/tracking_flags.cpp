/*
 * Translates the parsed flags into options for the camera stack, either to run the tracker over a
 * video or to open a live source. The two paths treat failure differently: the evaluation run ends
 * with an exit status of 1, while opening a camera logs the reason and returns null so that the
 * caller can carry on.
 */
#include "app/tracking_flags.h"

#include <cstdio>

#include "app/camera_stack_loader.h"
#include "app/poster_folder.h"
#include "package/package_caps.h"
#include "package/scene_walk.h"
#include "platform/engine/log_escape.h"

namespace {
// Returns the exit status itself, so a caller can report and leave in one statement.
int failed(const std::string& reason) {
    // The reason names a file as the command line or the folder gave it.
    std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(reason).c_str());
    return 1;
}
}  // namespace

int runTrackVideo(const TrackingFlags& flags, const package::ContentPackage& package, const std::filesystem::path& cacheDir,
                  const engine::Log& log) {
    engine::TrackVideoOptions options;
    options.video = flags.trackVideo;
    // A poster folder replaces the package's targets entirely; the two sets are never mixed. It is
    // read before the camera stack is loaded, so a refused folder is reported first.
    if (!flags.targetsDir.empty()) {
        std::string error;
        std::optional<std::vector<engine::TargetDescription>> posters =
            app::postersIn(flags.targetsDir, flags.printedWidth, error);
        if (!posters) return failed(error);
        options.targets = std::move(*posters);
    } else {
        for (const package::PackageTarget& t : package::imageTargets(package))
            options.targets.push_back({t.name, package.root / package::ContentPackage::targetFile(t.imageFile),
                                       t.printedWidth, engine::Mat4(1.0f)});
    }
    std::string error;
    const engine::CameraStack* stack = app::loadCameraStack(error);
    if (!stack) return failed(error);
    // No targets folder is given, because every target's own path already leads to its picture.
    options.files = {{}, cacheDir, package::pictureCaps};
    options.horizontalFovDegrees = flags.cameraFov;
    options.csv = flags.trackLog;
    const engine::TrackVideoResult result = stack->trackVideo(options, log);
    return result.ok ? 0 : failed(result.error);
}

std::unique_ptr<engine::TrackingSource> openCameraTracking(const TrackingFlags& flags,
                                                           const std::filesystem::path& targetsFolder,
                                                           const std::filesystem::path& cacheDir, const engine::Log& log) {
    // A negative camera number together with an empty video name means no tracking was asked for,
    // so this returns without a log line.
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
    options.files = {targetsFolder, cacheDir, package::pictureCaps};
    options.horizontalFovDegrees = flags.cameraFov;
    std::unique_ptr<engine::TrackingSource> source = stack->openCamera(options, log, error);
    // A null source is logged here and then returned as it is, giving the caller the same result
    // as a missing stack.
    if (!source) log.write(engine::escapeForLog(error) + "; targets are found as the script says");
    return source;
}
