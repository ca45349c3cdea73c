// The evaluation mode: the tracker alone, synchronously, over every frame of a video, as fast as
// it goes; no frame is dropped. Each frame's time is its index over the video's frame rate, so a
// run is the same on any machine. The tests run clips through this same path.
//
// For each frame, in order: the tracker finds what it sees; the sightings become reports
// (sighting_reports.h: tracked when seen, held for 0.5 s, then no pose); one CSV row is written
// per target seen in that frame (a held pose is not a row).
//
// The CSV's header is `frame,target,status,x0,y0,x1,y1,x2,y2,x3,y3`: the 0-based frame index,
// the target's name, the status reported then, and the corners of the target's picture
// (top-left, top-right, bottom-right, bottom-left) in frame pixels.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/desktop/tracking/target_files.h"
#include "platform/engine/log.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

struct TrackVideoOptions {
    std::string video;  // a file, or a numbered image sequence ("frame-%04d.png")
    std::vector<TargetDescription> targets;
    TargetFiles files;
    float horizontalFovDegrees = 60.0f;
    std::filesystem::path csv;  // empty: no CSV
};

struct FrameReport {
    int frame = 0;
    TrackingReport report;
};

struct TrackVideoResult {
    bool ok = false;  // false when the video could not be read or the CSV not written whole
    std::string error;  // why ok is false: "Video clip.mp4 cannot be read", "Track log: cannot write ..."
    int frames = 0;
    double msPerFrame = 0.0;  // the tracker's own time, decoding left out
    std::vector<FrameReport> reports;
};

// Writes one line to `log` for each target that cannot be loaded and, at the end of a run that
// went well, "Tracked N frames: X ms per frame". A video that cannot be read and a CSV that
// cannot be opened, or was not written whole (every write and its close are checked), end the
// run with `ok` false and the reason in `error`, for the caller to report; the log gets no line
// for them.
[[nodiscard]] TrackVideoResult trackVideo(const TrackVideoOptions& options, const Log& log);

}  // namespace engine
