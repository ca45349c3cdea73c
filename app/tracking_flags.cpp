#include "app/tracking_flags.h"

#include <cstdio>
#include <limits>

#include "app/flag_checks.h"
#include "package/package_caps.h"
#include "package/scene_walk.h"
#include "platform/backends/desktop/tracking/camera_tracking_source.h"
#include "platform/backends/desktop/tracking/track_video.h"
#include "platform/engine/log_escape.h"

namespace {
engine::TargetFiles targetFiles(const TrackingFlags& flags) {
    return {flags.targetsDir, ARC_TARGETS_DIR, ARC_TRACKING_CACHE_DIR, package::pictureCaps};
}
}  // namespace

void TrackingFlags::addTo(CLI::App& cli) {
    cli.add_option("--camera", camera, "Find the printed targets in this camera device's frames")
        ->check(app::wholeNumberIn(0, std::numeric_limits<int>::max()));
    cli.add_option("--video", video, "Find the printed targets in this video file's frames")->check(app::nonEmpty("a file"));
    cli.add_option("--camera-fov", cameraFov, "The camera's horizontal field of view in degrees (default 60)")
        ->check(app::numberIn(10.0, 170.0, "degrees"));
    CLI::Option* evaluation =
        cli.add_option("--track-video", trackVideo, "Evaluation: track every frame of this video, print ms per frame, exit")
            ->check(app::nonEmpty("a file"));
    cli.add_option("--targets", targetsDir, "Use the PNG files in this folder, named after the targets, as their pictures")
        ->check(app::nonEmpty("a folder"));
    // A track log is written by the evaluation alone; asked for without it, it would silently
    // never be written.
    cli.add_option("--track-log", trackLog, "Evaluation: write what was seen in each frame to this CSV file")
        ->check(app::nonEmpty("a file"))
        ->needs(evaluation);
}

int runTrackVideo(const TrackingFlags& flags, const package::ContentPackage& package, const engine::Log& log) {
    engine::TrackVideoOptions options;
    options.video = flags.trackVideo;
    for (const package::PackageTarget& t : package::imageTargets(package))
        options.targets.push_back({t.name, t.imageFile, t.printedWidth, engine::Mat4(1.0f)});
    options.files = targetFiles(flags);
    options.horizontalFovDegrees = flags.cameraFov;
    options.csv = flags.trackLog;
    const engine::TrackVideoResult result = engine::trackVideo(options, log);
    // The reason names the video or the track log as the command line gave it.
    if (!result.ok) std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(result.error).c_str());
    return result.ok ? 0 : 1;
}

std::unique_ptr<engine::TrackingSource> openCameraTracking(const TrackingFlags& flags, const engine::Log& log) {
    if (flags.camera < 0 && flags.video.empty()) return nullptr;
    engine::CameraTrackingOptions options;
    options.camera = flags.camera;
    options.video = flags.video;
    options.files = targetFiles(flags);
    options.horizontalFovDegrees = flags.cameraFov;
    std::string error;
    std::unique_ptr<engine::TrackingSource> source = engine::CameraTrackingSource::open(options, log, error);
    if (!source) log.write(engine::escapeForLog(error) + "; targets are found as the script says");
    return source;
}
