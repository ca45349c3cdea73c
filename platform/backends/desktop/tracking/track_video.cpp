/*
 * Runs a video through one tracker on the calling thread. Each decoded frame is turned grey and
 * searched, and its sightings go both to the reporter, which turns them into timed reports, and to
 * the CSV if one is asked for. The video and the CSV are opened before the targets are loaded, so
 * a bad path ends the run early. The frame counter ties times, reports and rows together.
 */
#include "platform/backends/desktop/tracking/track_video.h"

#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>

#include "platform/backends/desktop/output_file.h"
#include "platform/backends/desktop/tracking/frame_capture.h"
#include "platform/backends/desktop/tracking/image_tracker.h"
#include "platform/backends/desktop/tracking/target_set.h"

namespace engine {

TrackVideoResult trackVideo(const TrackVideoOptions& options, const Log& log) {
    TrackVideoResult result;
    std::string error;
    std::optional<FrameCapture> capture = FrameCapture::open(options.video, error);
    if (!capture) {
        result.error = error;
        return result;
    }
    std::unique_ptr<OutputFile> csv;
    if (!options.csv.empty()) {
        csv = OutputFile::open(options.csv, error);
        if (!csv) {
            result.error = "Track log: " + error;
            return result;
        }
        csv->write("frame,target,status,x0,y0,x1,y1,x2,y2,x3,y3\n");
    }
    std::vector<std::string> errors;
    ImageTrackerSettings settings;
    settings.horizontalFovDegrees = options.horizontalFovDegrees;
    ImageTracker tracker(settings);
    // A target that fails to load does not end the run; its empty model keeps the later indices in
    // step with options.targets, which the CSV rows rely on for names.
    tracker.setTargets(loadTargetSet(options.targets, options.files, errors));
    for (const std::string& e : errors) log.write(e);
    SightingReporter reporter;
    reporter.reset(options.targets.size());

    cv::Mat bgr, grey;
    std::vector<TargetSighting> seen;
    std::vector<TrackingReport> reports;
    std::chrono::steady_clock::duration spent{};
    char row[256];
    for (int frame = 0; capture->read(bgr); ++frame) {
        // The clock starts after decoding and stops before reporting and CSV writing, so the grey
        // conversion and the tracker are what is timed.
        const auto start = std::chrono::steady_clock::now();
        cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
        tracker.process(grey, seen);
        spent += std::chrono::steady_clock::now() - start;
        reports.clear();
        // Time comes from the frame index, not the clock: frame 50 at 25 frames per second is at 2
        // s.
        reporter.frame(frame / capture->fps(), seen, reports);
        for (const TrackingReport& r : reports) result.reports.push_back({frame, r});
        if (csv)
            for (const TargetSighting& s : seen) {
                const auto& c = s.corners;
                std::snprintf(row, sizeof row, "%d,%s,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\n", frame,
                              options.targets[s.target].name.c_str(), static_cast<int>(TrackingStatus::tracked),
                              c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
                csv->write(row);
            }
        result.frames = frame + 1;
    }
    // On a failed close, the frames and reports gathered so far stay in the result, with ok still
    // false.
    if (csv && !csv->close(error)) {
        result.error = "Track log: " + error;
        return result;
    }
    result.ok = true;
    // A video that opens but yields no frame ends well, with 0 ms instead of a division by zero.
    result.msPerFrame =
        result.frames ? std::chrono::duration<double, std::milli>(spent).count() / result.frames : 0.0;
    std::snprintf(row, sizeof row, "Tracked %d frames: %.2f ms per frame", result.frames, result.msPerFrame);
    log.write(row);
    return result;
}

}  // namespace engine
