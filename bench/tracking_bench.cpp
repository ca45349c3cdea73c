// The camera tracker on one core, per 640x480 frame, with 1, 5 and 20 targets loaded (the five
// sample pages, then posters of shapes and words), over a clip in which target-1 moves, tilts
// and turns in front of a cluttered background with blur and noise:
//   - steady: the page followed frame after frame, detection for new targets every other
//     frame in the rest of the picture (what a running session costs per frame);
//   - detection: the frame in which the page is first found (ORB, index, RANSAC, anchoring);
//   - baseline: a plain per-frame loop over 5 targets, ORB on the frame, brute-force matching
//     against each target with a ratio test, and a RANSAC homography for each.
// Times are per frame, in ms. Counters: "corner_px_median" (the followed page's worst corner
// error, median over the clip), "found_fraction" (detection frames that found the page).
// Run pinned to one core: taskset -c 0 build-bench/bench/tracking_bench
#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/image_tracker.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "platform/backends/desktop/tracking/target_set.h"

namespace {

using namespace engine;

constexpr int clipFrames = 60;

cv::Mat poster(int seed) {
    cv::Mat out(1188, 840, CV_8UC3, cv::Scalar(240, 240, 240));
    cv::RNG rng(static_cast<std::uint64_t>(seed) * 31 + 5);
    for (int i = 0; i < 900; ++i) {
        const cv::Scalar colour(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
        const cv::Point at(rng.uniform(0, 840), rng.uniform(0, 1188));
        if (i % 3 == 0)
            cv::putText(out, "poster " + std::to_string(seed), at, cv::FONT_HERSHEY_DUPLEX, rng.uniform(0.6, 2.0), colour, 2);
        else
            cv::circle(out, at, rng.uniform(3, 40), colour, i % 2 ? cv::FILLED : 3);
    }
    return out;
}

// The tracker's targets, built once: sample pages first, then posters, all in the bench's own
// feature cache folder in the build tree.
const std::vector<TargetModel>& allTargets() {
    static const std::vector<TargetModel> targets = [] {
        std::vector<TargetDescription> descriptions;
        for (int t = 1; t <= 5; ++t)
            descriptions.push_back({"target-" + std::to_string(t), "target-" + std::to_string(t) + ".png", 0.21f, {}});
        std::vector<std::string> errors;
        std::vector<TargetModel> out = loadTargetSet(descriptions, {ARC_TARGETS_DIR, ARC_TRACKING_CACHE_DIR, package::pictureCaps}, errors);
        const std::filesystem::path posters = std::filesystem::path(ARC_TRACKING_CACHE_DIR) / "bench-posters";
        std::filesystem::create_directories(posters);
        for (int p = 0; p < 15; ++p) {
            const std::filesystem::path file = posters / ("poster-" + std::to_string(p) + ".png");
            std::string error;
            if (!std::filesystem::exists(file)) (void)writePicture(file, poster(p), error);
            out.push_back(*loadTargetModel("poster-" + std::to_string(p), file, 0.21f, ARC_TRACKING_CACHE_DIR,
                                              package::pictureCaps, error));
        }
        return out;
    }();
    return targets;
}

struct Clip {
    std::vector<cv::Mat> grey;
    std::vector<std::array<cv::Point2f, 4>> truth;
};

const Clip& clip() {
    static const Clip c = [] {
        std::string error;
        const cv::Mat picture = readPicture(std::string(ARC_TARGETS_DIR) + "/target-1.png", error, package::pictureCaps);
        ClipPlan plan;
        plan.frames = clipFrames;
        plan.seed = 11;
        plan.blurSigma = 0.8;
        plan.noiseSigma = 3.0;
        plan.pages = {{0, 0.21, {{-0.08, 0.0, 0.6}, 0, 15, -15}, {{0.08, 0.02, 0.55}, 10, 25, 15}, 0, clipFrames - 1}};
        ClipRenderer renderer(plan, {picture});
        Clip out;
        for (int f = 0; f < clipFrames; ++f) {
            ClipFrame frame = renderer.render(f);
            cv::Mat grey;
            cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
            out.grey.push_back(grey);
            out.truth.push_back(frame.pages.at(0).corners);
        }
        return out;
    }();
    return c;
}

std::vector<TargetModel> firstTargets(int count) {
    return {allTargets().begin(), allTargets().begin() + count};
}

void Steady(benchmark::State& state) {
    cv::setNumThreads(1);
    ImageTracker tracker;
    tracker.setTargets(firstTargets(static_cast<int>(state.range(0))));
    const Clip& c = clip();
    std::vector<TargetSighting> seen;
    std::vector<double> errors;
    tracker.process(c.grey[0], seen);
    std::size_t f = 1;
    for (auto _ : state) {
        tracker.process(c.grey[f], seen);
        if (errors.size() < c.grey.size() && !seen.empty()) {
            double worst = 0;
            for (std::size_t k = 0; k < 4; ++k)
                worst = std::max(worst, cv::norm(c.truth[f][k] - cv::Point2f(seen[0].corners[k].x, seen[0].corners[k].y)));
            errors.push_back(worst);
        }
        f = f + 1 < c.grey.size() ? f + 1 : 1;
    }
    std::sort(errors.begin(), errors.end());
    state.counters["corner_px_median"] = errors.empty() ? -1.0 : errors[errors.size() / 2];
}
BENCHMARK(Steady)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

void Detection(benchmark::State& state) {
    cv::setNumThreads(1);
    ImageTracker tracker;
    tracker.setTargets(firstTargets(static_cast<int>(state.range(0))));
    const Clip& c = clip();
    std::vector<TargetSighting> seen;
    std::size_t f = 0, found = 0;
    for (auto _ : state) {
        tracker.forget();
        tracker.process(c.grey[f], seen);
        found += seen.size();
        f = (f + 7) % c.grey.size();
    }
    state.counters["found_fraction"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(Detection)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The plain loop a good programmer writes first: everything again in every frame.
void BaselineOrbRansac(benchmark::State& state) {
    cv::setNumThreads(1);
    const std::vector<TargetModel> targets = firstTargets(5);
    auto orb = cv::ORB::create(1000);
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    const Clip& c = clip();
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    std::size_t f = 0, found = 0;
    for (auto _ : state) {
        orb->detectAndCompute(c.grey[f], cv::noArray(), keypoints, descriptors);
        for (const TargetModel& t : targets) {
            std::vector<std::vector<cv::DMatch>> knn;
            matcher.knnMatch(descriptors, t.descriptors, knn, 2);
            std::vector<cv::Point2f> from, to;
            for (const auto& m : knn)
                if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
                    from.push_back(t.keypoints[static_cast<std::size_t>(m[0].trainIdx)]);
                    to.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
                }
            if (from.size() >= 10 && !cv::findHomography(from, to, cv::RANSAC, 5.0).empty()) ++found;
        }
        f = (f + 1) % c.grey.size();
    }
}
BENCHMARK(BaselineOrbRansac)->Unit(benchmark::kMillisecond);

}  // namespace
