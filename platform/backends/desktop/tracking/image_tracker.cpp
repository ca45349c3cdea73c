/*
 * Tracks target pictures through successive grey frames by following those already found and
 * detecting others when needed. process() moves the followers on by optical flow, drops the lost
 * ones, renews the points of a few, runs detection if it is due and writes one sighting per
 * follower. State carries over between calls: previous_ is the last frame's pyramid and followers
 * hold indexes into targets_. Frames must therefore come in order, and a new target list has to
 * clear the followers.
 */
#include "platform/backends/desktop/tracking/image_tracker.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

#include "platform/backends/desktop/tracking/page_geometry.h"
#include "platform/backends/desktop/tracking/page_pose.h"

namespace engine {

namespace {
// Pixels around a followed page where detection does not look either.
constexpr int followedMargin = 8;
}  // namespace

ImageTracker::ImageTracker(ImageTrackerSettings settings) : settings_(settings) {}

void ImageTracker::setTargets(std::vector<TargetModel> targets) {
    followers_.clear();
    targets_ = std::move(targets);
    detector_.setTargets(targets_);
}

void ImageTracker::process(const cv::Mat& grey, std::vector<TargetSighting>& out) {
    out.clear();
    // The first frame and a change of frame size both end up here; followers and pyramid go
    // because their pixel positions belong to the old size.
    if (!intrinsics_ || intrinsics_->width != grey.cols || intrinsics_->height != grey.rows) {
        intrinsics_ = intrinsicsForFov(grey.cols, grey.rows, settings_.horizontalFovDegrees);
        followers_.clear();
        previous_.clear();
    }
    ++frame_;
    cv::buildOpticalFlowPyramid(grey, current_, followWindow, followLevels);

    lostNow_ = false;
    if (!previous_.empty()) {
        // follow() does the work as well as the test. remove_if calls it exactly once per
        // follower, and those for which it returns false are dropped.
        const auto lost = std::remove_if(followers_.begin(), followers_.end(), [&](TargetFollower& f) {
            return !f.follow(targets_[f.target()], previous_, current_, grey.size());
        });
        lostNow_ = lost != followers_.end();
        followers_.erase(lost, followers_.end());
    }
    reanchorSome(grey);
    // With an interval of 10, detection runs when frame_ is 10, 20 and so on, and also when
    // nothing is followed or a follower was lost in this very frame. The interval must not be
    // zero.
    detected_ = followers_.empty() || lostNow_ || frame_ % settings_.detectionInterval == 0;
    if (detected_) detectNew(grey);

    // New followers are appended in order of detection; sorting makes the sightings come out by
    // target index.
    std::sort(followers_.begin(), followers_.end(),
              [](const TargetFollower& a, const TargetFollower& b) { return a.target() < b.target(); });
    for (const TargetFollower& f : followers_) {
        const TargetModel& model = targets_[f.target()];
        const std::array<cv::Point2f, 4> corners = projectCorners(model, f.imageToFrame());
        TargetSighting s;
        s.target = f.target();
        for (std::size_t i = 0; i < 4; ++i) s.corners[i] = {corners[i].x, corners[i].y};
        s.poseInCamera = pagePoseInCamera(model, corners, *intrinsics_);
        out.push_back(s);
    }
    // This frame's pyramid becomes the previous one, and the next build writes over the older
    // buffers.
    std::swap(previous_, current_);
}

void ImageTracker::reanchorSome(const cv::Mat& grey) {
    // Thinning followers first, the longest followed first among equals; a follower anchored
    // less than reanchorFrames ago and not thinning waits.
    const auto priority = [&](const TargetFollower& f) {
        // The large offset puts thinning followers first while ages stay below a million: one of
        // age 3 gets 1,000,003 and beats a sound one of age 500. A result of -1 means not due.
        if (f.thinning()) return 1'000'000 + f.age();
        return f.age() >= settings_.reanchorFrames ? f.age() : -1;
    };
    for (int budget = settings_.reanchorBudget; budget > 0; --budget) {
        // The choice is made afresh each round, so it relies on reanchor() and keepPoints()
        // lowering the priority; otherwise one follower would use up the whole budget.
        const auto due = std::max_element(followers_.begin(), followers_.end(), [&](const auto& a, const auto& b) {
            return priority(a) < priority(b);
        });
        if (due == followers_.end() || priority(*due) < 0) return;
        if (auto points = anchorTarget(targets_[due->target()], grey, due->imageToFrame(), false))
            due->reanchor(std::move(*points));
        else
            due->keepPoints();
    }
}

// Two pages overlap when the centre of either lies inside or on the outline of the other. Testing
// both ways also catches a small page in the corner of a large one, while pages that merely touch
// at their edges pass.
bool ImageTracker::overlapsFollowed(const TargetModel& model, const cv::Matx33d& imageToFrame) const {
    const std::array<cv::Point2f, 4> mine = projectCorners(model, imageToFrame);
    const cv::Point2f centre = (mine[0] + mine[1] + mine[2] + mine[3]) * 0.25f;
    for (const TargetFollower& f : followers_) {
        const std::array<cv::Point2f, 4> theirs = projectCorners(targets_[f.target()], f.imageToFrame());
        const cv::Point2f middle = (theirs[0] + theirs[1] + theirs[2] + theirs[3]) * 0.25f;
        const std::vector<cv::Point2f> a(mine.begin(), mine.end()), b(theirs.begin(), theirs.end());
        if (cv::pointPolygonTest(b, centre, false) >= 0 || cv::pointPolygonTest(a, middle, false) >= 0) return true;
    }
    return false;
}

void ImageTracker::detectNew(const cv::Mat& grey) {
    std::vector<bool> followed(targets_.size(), false);
    mask_.create(grey.size(), CV_8U);
    mask_.setTo(255);
    for (const TargetFollower& f : followers_) {
        followed[f.target()] = true;
        const std::array<cv::Point2f, 4> c = projectCorners(targets_[f.target()], f.imageToFrame());
        std::vector<cv::Point> outline;
        for (const cv::Point2f& p : c) outline.emplace_back(cvRound(p.x), cvRound(p.y));
        cv::fillConvexPoly(mask_, outline, cv::Scalar(0));
        // The line is centred on the outline, so a thickness of 16 blanks 8 pixels beyond the
        // page's edge.
        cv::polylines(mask_, outline, true, cv::Scalar(0), 2 * followedMargin);
    }
    detections_.clear();
    detector_.detect(grey, mask_, followed, settings_.detectionBudget, detections_);
    for (const Detection& d : detections_) {
        // Pages of one book share their layout, so a page may also pass for another one where
        // they look alike; the better detection (they come best first) keeps the place.
        if (overlapsFollowed(targets_[d.target], d.imageToFrame)) continue;
        std::optional<PagePoints> points = anchorTarget(targets_[d.target], grey, d.imageToFrame, true);
        // The new follower counts at once, so the weaker detections after it are tested against
        // its place too.
        if (points) followers_.emplace_back(d.target, std::move(*points));
    }
}

}  // namespace engine
