/*
 * Runs a capture thread and a tracker thread behind the tracking source and hands their results to
 * the thread that polls. Frames go from captureLoop() through the slot to trackerLoop(), whose
 * reports and picture publish() leaves under `mutex` until poll() swaps them out. Target lists go
 * the other way: setTargets() leaves the newest in `newTargets` and counts up a generation, which
 * tags the reports so that poll() can drop those of an older list. stop() has to run before the
 * Worker is destroyed, because both threads use it by reference.
 */
#include "platform/backends/desktop/tracking/camera_tracking_source.h"

#include <opencv2/imgproc.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/backends/desktop/tracking/frame_capture.h"
#include "platform/backends/desktop/tracking/image_tracker.h"
#include "platform/backends/desktop/tracking/latest_slot.h"
#include "platform/backends/desktop/tracking/page_pose.h"
#include "platform/backends/desktop/tracking/target_set.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
// How long the tracker thread waits for a frame before it lets holds run out on its own.
constexpr auto idleWait = std::chrono::milliseconds(100);

struct TimedFrame {
    cv::Mat bgr;
    double time = 0.0;
};

struct TaggedReport {
    std::uint64_t generation;
    TrackingReport report;
};
}  // namespace

struct CameraTrackingSource::Worker {
    Worker(FrameCapture c, const CameraTrackingOptions& o, Log l)
        : capture(std::move(c)), options(o), log(l), frames(o.lossless),
          camera(intrinsicsForFov(capture.size().width, capture.size().height, o.horizontalFovDegrees)) {}

    FrameCapture capture;
    CameraTrackingOptions options;
    Log log;
    LatestSlot<TimedFrame> frames;
    // Computed from capture.size(), so it must stay declared after `capture`: members are
    // initialized in order of declaration.
    CameraIntrinsics camera;
    // The zero point of secondsNow() and of the pacing of a video, so both count on one scale.
    Clock::time_point started = Clock::now();
    std::atomic<bool> stopping{false};

    // Shared between the threads, under `mutex`.
    std::mutex mutex;
    std::condition_variable changed;
    // Holds a value only until the tracker thread takes it; a second list that comes before then
    // replaces the first, which is never loaded.
    std::optional<std::vector<TargetDescription>> newTargets;
    std::uint64_t requestedGeneration = 0;
    std::vector<TaggedReport> outbox;
    // The newest published picture, overwritten by later ones until poll() takes it;
    // `imageWaiting` tells whether it is new since the last poll.
    CameraImage pendingImage;
    bool imageWaiting = false;
    std::vector<std::string> messages;
    std::uint64_t imageSerial = 0;
    bool captureEnded = false;
    bool videoTracked = false;

    // The main thread's own.
    std::vector<TaggedReport> inbox;
    CameraImage shownImage;

    std::thread captureThread, trackerThread;

    // In real time a video frame is held back until n / fps seconds after `started`: at 30 frames
    // a second, frame 45 is due at 1.5 s.
    void captureLoop() {
        TimedFrame frame;
        for (long n = 0; !stopping; ++n) {
            if (!capture.read(frame.bgr)) break;
            const double videoTime = n / capture.fps();
            if (capture.isFile() && options.realTime) {
                std::unique_lock lock(mutex);
                // Waiting on `changed` instead of sleeping lets stop() cut the wait short. The
                // result is true only when `stopping` is set; a frame that is already late passes
                // without delay.
                if (changed.wait_until(lock, started + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(videoTime)),
                                       [&] { return stopping.load(); }))
                    break;
            }
            // Off real time a frame carries its place in the video, so the times do not depend on
            // how fast the tracker runs.
            frame.time = options.realTime ? secondsNow() : videoTime;
            frames.put(frame);
        }
        frames.close();
        std::lock_guard lock(mutex);
        // Set after the last put(), so whoever sees it knows that no further frame will come.
        captureEnded = true;
        changed.notify_all();
    }

    void trackerLoop() {
        ImageTracker tracker({options.horizontalFovDegrees});
        SightingReporter reporter;
        std::uint64_t generation = 0;
        bool haveTargets = false;
        TimedFrame frame;
        cv::Mat grey;
        CameraImage image;
        std::vector<TargetSighting> seen;
        std::vector<TrackingReport> reports;
        while (!stopping) {
            if (auto targets = takeNewTargets(generation)) {
                std::vector<std::string> errors;
                // Loading runs without the lock, so poll() and setTargets() are not held up by it;
                // only handing over the errors is locked.
                tracker.setTargets(loadTargetSet(*targets, options.files, errors));
                reporter.reset(targets->size());
                haveTargets = true;
                std::lock_guard lock(mutex);
                messages.insert(messages.end(), errors.begin(), errors.end());
            }
            reports.clear();
            if (!haveTargets) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopping || newTargets.has_value(); });
                continue;
            }
            if (frames.take(frame, idleWait)) {
                cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
                tracker.process(grey, seen);
                reporter.frame(frame.time, seen, reports);
                toCameraImage(frame.bgr, image);
                publish(generation, reports, &image);
                continue;
            }
            const bool ended = endOfVideo();
            if (ended) markVideoTracked();
            // Frame times are video times in this mode, so expiring on the steady clock would mix
            // two time scales.
            if (!options.realTime) {
                if (ended) return;
                continue;
            }
            // Live: what is no longer seen is let go on the steady clock, even after a video's end.
            reporter.expire(secondsNow(), reports);
            publish(generation, reports, nullptr);
            // Paces the loop once no more frames come. A new target list does not end this wait,
            // but is picked up on the next pass.
            if (ended) {
                std::unique_lock lock(mutex);
                changed.wait_for(lock, idleWait, [&] { return stopping.load(); });
            }
        }
    }

    void markVideoTracked() {
        std::lock_guard lock(mutex);
        videoTracked = true;
        changed.notify_all();
    }

    [[nodiscard]] double secondsNow() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

    // Takes the list and its generation under one lock, so that they belong together. With no list
    // waiting, `generation` keeps its value.
    std::optional<std::vector<TargetDescription>> takeNewTargets(std::uint64_t& generation) {
        std::lock_guard lock(mutex);
        if (!newTargets) return std::nullopt;
        generation = requestedGeneration;
        std::optional<std::vector<TargetDescription>> out = std::move(newTargets);
        // A moved-from optional still counts as holding a value; without the reset the next pass
        // would take the emptied list as a new one.
        newTargets.reset();
        return out;
    }

    bool endOfVideo() {
        std::lock_guard lock(mutex);
        return captureEnded;
    }

    // The temporary Mat wraps the vector's own memory, already of the size and type cvtColor
    // needs, so the pixels are written straight into it: 640 x 480 takes 921,600 elements.
    static void toCameraImage(const cv::Mat& bgr, CameraImage& image) {
        image.width = bgr.cols;
        image.height = bgr.rows;
        image.rgb.resize(bgr.total() * 3);
        cv::cvtColor(bgr, cv::Mat(bgr.size(), CV_8UC3, image.rgb.data()), cv::COLOR_BGR2RGB);
    }

    void publish(std::uint64_t generation, const std::vector<TrackingReport>& reports, CameraImage* image) {
        std::lock_guard lock(mutex);
        for (const TrackingReport& r : reports) outbox.push_back({generation, r});
        if (image) {
            image->serial = ++imageSerial;
            // The swap gives the caller an older buffer back, which the next toCameraImage() fills
            // again.
            std::swap(pendingImage, *image);
            imageWaiting = true;
        }
    }

    void stop() {
        {
            // Setting the flag under the lock keeps a thread that has just tested its predicate,
            // but does not sleep yet, from missing the notification.
            std::lock_guard lock(mutex);
            stopping = true;
            changed.notify_all();
        }
        frames.close();
        if (captureThread.joinable()) captureThread.join();
        if (trackerThread.joinable()) trackerThread.join();
    }
};

std::unique_ptr<CameraTrackingSource> CameraTrackingSource::open(const CameraTrackingOptions& options, Log log,
                                                                 std::string& error) {
    const FrameOrigin origin = options.video.empty() ? FrameOrigin(options.camera) : FrameOrigin(options.video);
    std::optional<FrameCapture> capture = FrameCapture::open(origin, error);
    if (!capture) return nullptr;
    auto worker = std::make_unique<Worker>(std::move(*capture), options, log);
    Worker& w = *worker;
    // The threads refer to the Worker itself, whose address stays the same when the unique_ptr
    // moves into the source.
    w.captureThread = std::thread([&w] { w.captureLoop(); });
    w.trackerThread = std::thread([&w] { w.trackerLoop(); });
    return std::unique_ptr<CameraTrackingSource>(new CameraTrackingSource(std::move(worker)));
}

CameraTrackingSource::CameraTrackingSource(std::unique_ptr<Worker> worker) : worker_(std::move(worker)) {}

CameraTrackingSource::~CameraTrackingSource() { worker_->stop(); }

void CameraTrackingSource::setTargets(const std::vector<TargetDescription>& targets) {
    std::lock_guard lock(worker_->mutex);
    worker_->newTargets = targets;
    ++worker_->requestedGeneration;
    worker_->changed.notify_all();
}

// Only the swaps happen under the lock; logging and filtering follow after it. Once setTargets()
// has raised the generation to 3, reports tagged 2 are dropped, even those published before the
// tracker thread takes the new list.
void CameraTrackingSource::poll(const TrackingFrame&, std::vector<TrackingReport>& out) {
    Worker& w = *worker_;
    std::vector<std::string> messages;
    std::uint64_t current = 0;
    {
        std::lock_guard lock(w.mutex);
        // After the swap `outbox` holds the reports of the previous poll, which are cleared; both
        // vectors keep their storage.
        std::swap(w.inbox, w.outbox);
        w.outbox.clear();
        if (w.imageWaiting) {
            std::swap(w.shownImage, w.pendingImage);
            w.imageWaiting = false;
        }
        messages.swap(w.messages);
        current = w.requestedGeneration;
    }
    for (const std::string& m : messages) w.log.write(m);
    for (const TaggedReport& r : w.inbox)
        if (r.generation == current) out.push_back(r.report);
}

// The pointer leads to a member whose content changes only in poll(). A width of 0 means that no
// picture has come yet.
const CameraImage* CameraTrackingSource::cameraImage() const {
    return worker_->shownImage.width > 0 ? &worker_->shownImage : nullptr;
}

std::optional<CameraIntrinsics> CameraTrackingSource::intrinsics() const { return worker_->camera; }

void CameraTrackingSource::waitUntilVideoEnds() {
    Worker& w = *worker_;
    if (!w.capture.isFile()) return;
    std::unique_lock lock(w.mutex);
    w.changed.wait(lock, [&] { return w.videoTracked || w.stopping; });
}

}  // namespace engine
