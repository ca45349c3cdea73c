// The runner's camera-tracking flags: where frames come from (--camera N, --video FILE), the
// camera's view (--camera-fov DEG), and the evaluation mode (--track-video FILE --track-log
// OUT.csv, with --targets DIR --printed-width M for a folder of posters), which runs the tracker
// alone and exits. The flags are read with the others (flags.h). The target pictures are the
// package's (targets/), or the folder's in the evaluation mode; the tracker keeps their features
// in the cache folder it is given (cache_folder.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "package/content_package.h"
#include "platform/engine/log.h"
#include "platform/tracking/tracking_source.h"

struct TrackingFlags {
    int camera = -1;
    std::string video;
    float cameraFov = 60.0f;
    std::string trackVideo;
    std::string targetsDir;
    float printedWidth = 0.21f;  // metres, of every poster of targetsDir
    std::string trackLog;

    [[nodiscard]] bool evaluating() const { return !trackVideo.empty(); }
};

// The evaluation mode over the posters of --targets when it is given, otherwise over the image
// targets of the package the app runs on; the process's exit status: 1, after one line on
// stderr, when the poster folder is refused (poster_folder.h), the camera stack is missing or
// does not match, the video could not be read or the track log not written whole.
[[nodiscard]] int runTrackVideo(const TrackingFlags& flags, const package::ContentPackage& package,
                                const std::filesystem::path& cacheDir, const engine::Log& log);

// The camera tracker when --camera or --video asks for one and it opens, finding the targets of
// the scenes by the pictures in `targetsFolder`; otherwise nullptr, after one log line when it
// was asked for, so the runner goes on with the simulated source. Both functions load the camera
// stack (app/camera_stack_loader.h) when they first need it; without a camera flag nothing of it
// is loaded.
[[nodiscard]] std::unique_ptr<engine::TrackingSource> openCameraTracking(const TrackingFlags& flags,
                                                                         const std::filesystem::path& targetsFolder,
                                                                         const std::filesystem::path& cacheDir,
                                                                         const engine::Log& log);
