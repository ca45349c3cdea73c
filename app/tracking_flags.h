// The runner's camera-tracking flags: where frames come from (--camera N, --video FILE), the
// camera's view (--camera-fov DEG), and the evaluation mode (--track-video FILE --targets DIR
// --track-log OUT.csv), which runs the tracker alone and exits. The flags are read with the
// others (flags.h); the target pages and the tracker's cache are the build's (build_folders.h).
#pragma once

#include <memory>
#include <string>

#include "app/build_folders.h"
#include "package/content_package.h"
#include "platform/engine/log.h"
#include "platform/tracking/tracking_source.h"

struct TrackingFlags {
    int camera = -1;
    std::string video;
    float cameraFov = 60.0f;
    std::string trackVideo;
    std::string targetsDir;
    std::string trackLog;

    [[nodiscard]] bool evaluating() const { return !trackVideo.empty(); }
};

// The evaluation mode over the image targets of the package the app runs on; the process's exit
// status: 1, after one line on stderr, when the camera stack is missing or does not match, the
// video could not be read or the track log not written whole.
[[nodiscard]] int runTrackVideo(const TrackingFlags& flags, const package::ContentPackage& package,
                                const app::BuildFolders& folders, const engine::Log& log);

// The camera tracker when --camera or --video asks for one and it opens; otherwise nullptr, after
// one log line when it was asked for, so the runner goes on with the simulated source. Both
// functions load the camera stack (app/camera_stack_loader.h) when they first need it; without
// a camera flag nothing of it is loaded.
[[nodiscard]] std::unique_ptr<engine::TrackingSource> openCameraTracking(const TrackingFlags& flags,
                                                                         const app::BuildFolders& folders,
                                                                         const engine::Log& log);
