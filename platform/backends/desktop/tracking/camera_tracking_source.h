// The tracking source that finds the printed targets in real frames: from a camera device or a
// video file, through OpenCV, on worker threads. Nothing of OpenCV shows through this header.
//
// Threads and order of things:
//   1. open() opens the device or file on the calling thread and reads its first frame, so a
//      missing camera or an unreadable video is known at once (one error line) and the caller
//      can go on with another source.
//   2. The capture thread reads frames (a video at its own frame rate, unless `realTime` is
//      off) into a one-place mailbox where the newest frame wins: when the tracker lags, older
//      frames are dropped. With `lossless`, the capture thread waits for the tracker instead.
//   3. The tracker thread loads the targets that setTargets handed over (pictures and their
//      features, cached by content in the cache folder of `files`), then tracks each frame it takes and turns the
//      sightings into reports (sighting_reports.h). Nothing is tracked before the first target
//      list has come. While no frame comes, holds still run out on the steady clock.
//   4. poll(), on the main thread in the input phase, hands over every report since the last
//      poll, oldest first, dropping those of an earlier target list; the picture of the newest
//      tracked frame becomes cameraImage(). Lines the worker has to log (a target that cannot
//      be loaded) are written here too, so the log is only ever written on the main thread.
// Destroying the source stops both threads and waits for them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/desktop/tracking/target_files.h"
#include "platform/engine/log.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

struct CameraTrackingOptions {
    int camera = -1;    // a camera device number, when no video is given
    std::string video;  // a video file or a numbered image sequence
    TargetFiles files;
    float horizontalFovDegrees = 60.0f;
    bool realTime = true;   // play a video at its frame rate (off: as fast as the tracker goes)
    bool lossless = false;  // never drop a frame (the capture waits for the tracker)
};

class CameraTrackingSource final : public TrackingSource {
public:
    // nullptr, with `error` set to one line, when the camera or video gives no frame.
    [[nodiscard]] static std::unique_ptr<CameraTrackingSource> open(const CameraTrackingOptions& options, Log log,
                                                                    std::string& error);
    ~CameraTrackingSource() override;
    CameraTrackingSource(const CameraTrackingSource&) = delete;
    CameraTrackingSource& operator=(const CameraTrackingSource&) = delete;

    void setTargets(const std::vector<TargetDescription>& targets) override;
    void poll(const TrackingFrame& frame, std::vector<TrackingReport>& out) override;
    [[nodiscard]] const CameraImage* cameraImage() const override;
    [[nodiscard]] std::optional<CameraIntrinsics> intrinsics() const override;

    // Waits until a video has been read to its end and its last frame tracked; returns at once
    // for a camera. For tests and tools, which then poll to collect the reports.
    void waitUntilVideoEnds();

    struct Worker;

private:
    explicit CameraTrackingSource(std::unique_ptr<Worker> worker);
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
