// The camera tracker on one core, per 640x480 frame, with 1, 5, 20 and 100 targets loaded (the
// five sample pages first, then 45 pages of one shared layout, then 50 posters of shapes and
// words), each beside the plain per-frame loop over the same targets, measured in the same run:
//   - Steady: target-1 followed frame after frame while it moves, tilts and turns in front of a
//     cluttered background with blur and noise, detection for new targets every other frame in
//     the rest of the picture (what a running session costs per frame);
//   - Detection: the frame in which the page is first found (ORB, index, RANSAC, anchoring);
//   - SharedLayout: a clip of six pages of the shared layout, shown one after another (20 and
//     100 targets, which hold them), from a fresh tracker;
//   - Baseline: the plain per-frame loop, ORB on the frame, brute-force matching against each
//     target with a ratio test, and a RANSAC homography for each.
// Times are per frame, in ms; on a shared machine read the CPU column. Counters:
// "corner_px_median" (the worst corner error of a page in view, median over the frames),
// "corner_px_max" (the worst of them, pages wholly in view), "found_fraction" (detection frames
// that found the page), "frames_to_find_max" (the most frames from a page being wholly in view to
// its being found, 0 being the same frame or earlier), "false_finds" (sightings of a page where
// it is not: another target, or centred off the page; in all), "false_finds_per_frame" (the
// plain loop's homographies for targets not in view), "ms_per_frame" (SharedLayout: the
// tracker's own processor time per frame).
// Run pinned to one core: taskset -c 0 build-bench/bench/tracking_bench
#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/image_tracker.h"
#include "platform/backends/desktop/tracking/shared_layout_pages.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "platform/backends/desktop/tracking/target_set.h"

namespace {

using namespace engine;

constexpr int clipFrames = 60;
constexpr int samplePages = 5;
constexpr int layoutPages = 45;
constexpr int posters = 50;
constexpr int shownLayoutPages = 6;
constexpr int framesPerLayoutPage = 12;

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

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "tracking_bench: %s\n", why.c_str());
    std::exit(1);
}

// A drawn picture as a target, its file and features kept in the bench's folder of the cache.
TargetModel drawnTarget(const std::string& name, const cv::Mat& picture) {
    const std::filesystem::path folder = std::filesystem::path(ARC_TRACKING_CACHE_DIR) / "bench-pictures";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    std::string error;
    if (!std::filesystem::exists(file) && !writePicture(file, picture, error)) fail(error);
    std::optional<TargetModel> model = loadTargetModel(name, file, 0.21f, ARC_TRACKING_CACHE_DIR, package::pictureCaps, error);
    if (!model) fail(error);
    return std::move(*model);
}

// The tracker's targets, built once: sample pages, layout pages, posters.
const std::vector<TargetModel>& allTargets() {
    static const std::vector<TargetModel> targets = [] {
        std::vector<TargetDescription> descriptions;
        for (int t = 1; t <= samplePages; ++t)
            descriptions.push_back({"target-" + std::to_string(t), "target-" + std::to_string(t) + ".png", 0.21f, {}});
        std::vector<std::string> errors;
        std::vector<TargetModel> out =
            loadTargetSet(descriptions, {ARC_TARGETS_DIR, ARC_TRACKING_CACHE_DIR, package::pictureCaps}, errors);
        if (!errors.empty()) fail(errors.front());
        for (int p = 0; p < layoutPages; ++p) out.push_back(drawnTarget("layout-" + std::to_string(p), sharedLayoutPage(p)));
        for (int p = 0; p < posters; ++p) out.push_back(drawnTarget("poster-" + std::to_string(p), poster(p)));
        return out;
    }();
    return targets;
}

std::vector<TargetModel> firstTargets(int count) {
    return {allTargets().begin(), allTargets().begin() + count};
}

struct Clip {
    std::vector<cv::Mat> grey;
    std::vector<std::vector<PageTruth>> truth;
    std::vector<std::size_t> pictureOf;  // per path of the plan
};

Clip renderClip(const ClipPlan& plan, const std::vector<cv::Mat>& pictures) {
    ClipRenderer renderer(plan, pictures);
    Clip out;
    for (const PagePath& p : plan.pages) out.pictureOf.push_back(p.picture);
    for (int f = 0; f < plan.frames; ++f) {
        ClipFrame frame = renderer.render(f);
        cv::Mat grey;
        cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
        out.grey.push_back(grey);
        out.truth.push_back(frame.pages);
    }
    return out;
}

// target-1 moving, tilting and turning.
const Clip& movingPageClip() {
    static const Clip c = [] {
        std::string error;
        const cv::Mat picture = readPicture(std::string(ARC_TARGETS_DIR) + "/target-1.png", error, package::pictureCaps);
        if (picture.empty()) fail(error);
        ClipPlan plan;
        plan.frames = clipFrames;
        plan.seed = 11;
        plan.blurSigma = 0.8;
        plan.noiseSigma = 3.0;
        plan.pages = {{0, 0.21, {{-0.08, 0.0, 0.6}, 0, 15, -15}, {{0.08, 0.02, 0.55}, 10, 25, 15}, 0, clipFrames - 1}};
        return renderClip(plan, {picture});
    }();
    return c;
}

// Layout pages 0 ... 5, which are targets samplePages ... samplePages + 5.
const Clip& sharedLayoutPagesClip() {
    static const Clip c = [] {
        std::vector<cv::Mat> pictures;
        for (int p = 0; p < shownLayoutPages; ++p) pictures.push_back(sharedLayoutPage(p));
        return renderClip(sharedLayoutClip(shownLayoutPages, framesPerLayoutPage), pictures);
    }();
    return c;
}

// This thread's processor time, in ms: what a shared machine's other work does not add to.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double worstCorner(const std::array<cv::Point2f, 4>& truth, const TargetSighting& s) {
    double worst = 0;
    for (std::size_t k = 0; k < 4; ++k) worst = std::max(worst, cv::norm(truth[k] - cv::Point2f(s.corners[k].x, s.corners[k].y)));
    return worst;
}

// Whether the sighting's centre lies on the page where it truly is.
bool inside(const std::array<cv::Point2f, 4>& truth, const TargetSighting& s) {
    cv::Point2f centre(0, 0);
    for (const auto& c : s.corners) centre += cv::Point2f(c.x, c.y) * 0.25f;
    return cv::pointPolygonTest(std::vector<cv::Point2f>(truth.begin(), truth.end()), centre, false) >= 0;
}

double median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void Steady(benchmark::State& state) {
    cv::setNumThreads(1);
    ImageTracker tracker;
    tracker.setTargets(firstTargets(static_cast<int>(state.range(0))));
    const Clip& c = movingPageClip();
    std::vector<TargetSighting> seen;
    std::vector<double> errors;
    tracker.process(c.grey[0], seen);
    std::size_t f = 1, falseFinds = 0;
    for (auto _ : state) {
        tracker.process(c.grey[f], seen);
        for (const TargetSighting& s : seen) {
            if (s.target != 0 || !inside(c.truth[f].at(0).corners, s)) ++falseFinds;
            else if (errors.size() < c.grey.size()) errors.push_back(worstCorner(c.truth[f].at(0).corners, s));
        }
        f = f + 1 < c.grey.size() ? f + 1 : 1;
    }
    state.counters["corner_px_median"] = median(errors);
    state.counters["false_finds"] = static_cast<double>(falseFinds);
}
BENCHMARK(Steady)->Arg(1)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void Detection(benchmark::State& state) {
    cv::setNumThreads(1);
    ImageTracker tracker;
    tracker.setTargets(firstTargets(static_cast<int>(state.range(0))));
    const Clip& c = movingPageClip();
    std::vector<TargetSighting> seen;
    std::size_t f = 0, found = 0, falseFinds = 0;
    for (auto _ : state) {
        tracker.forget();
        tracker.process(c.grey[f], seen);
        for (const TargetSighting& s : seen) ++(s.target == 0 && inside(c.truth[f].at(0).corners, s) ? found : falseFinds);
        f = (f + 7) % c.grey.size();
    }
    state.counters["found_fraction"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["false_finds"] = static_cast<double>(falseFinds);
}
BENCHMARK(Detection)->Arg(1)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole clip from a fresh tracker in each pass; "ms_per_frame" is the tracker's own processor
// time per frame (the time per pass includes loading the targets into the tracker).
void SharedLayout(benchmark::State& state) {
    cv::setNumThreads(1);
    const Clip& c = sharedLayoutPagesClip();
    std::vector<TargetSighting> seen;
    std::vector<double> errors;
    int latest = 0, falseFinds = 0;
    double worst = 0;
    double spent = 0;
    for (auto _ : state) {
        ImageTracker tracker;
        tracker.setTargets(firstTargets(static_cast<int>(state.range(0))));
        std::vector<int> wholeFrom(shownLayoutPages, -1), foundAt(shownLayoutPages, -1);
        for (std::size_t f = 0; f < c.grey.size(); ++f) {
            const double start = threadMs();
            tracker.process(c.grey[f], seen);
            spent += threadMs() - start;
            for (const PageTruth& t : c.truth[f]) {
                int& whole = wholeFrom[c.pictureOf[t.path]];
                if (t.wholeInView && whole < 0) whole = static_cast<int>(f);
            }
            for (const TargetSighting& s : seen) {
                const auto truth = std::find_if(c.truth[f].begin(), c.truth[f].end(), [&](const PageTruth& t) {
                    return c.pictureOf[t.path] + samplePages == s.target;
                });
                if (truth == c.truth[f].end() || !inside(truth->corners, s)) {
                    ++falseFinds;

                    continue;
                }
                if (truth->wholeInView) errors.push_back(worstCorner(truth->corners, s));
                if (truth->wholeInView) worst = std::max(worst, errors.back());
                int& found = foundAt[c.pictureOf[truth->path]];
                if (found < 0) found = static_cast<int>(f);
            }
        }
        for (int p = 0; p < shownLayoutPages; ++p)
            latest = std::max(latest, foundAt[p] < 0 ? 999 : foundAt[p] - wholeFrom[p]);
    }
    state.counters["ms_per_frame"] = spent / static_cast<double>(state.iterations() * c.grey.size());
    state.counters["frames_to_find_max"] = latest;
    state.counters["false_finds"] = falseFinds;
    state.counters["corner_px_median"] = median(errors);
    state.counters["corner_px_max"] = worst;
}
BENCHMARK(SharedLayout)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// The plain loop a good programmer writes first: everything again in every frame. A find of any
// other target than target-1 is a false one.
void Baseline(benchmark::State& state) {
    cv::setNumThreads(1);
    const std::vector<TargetModel> targets = firstTargets(static_cast<int>(state.range(0)));
    auto orb = cv::ORB::create(1000);
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    const Clip& c = movingPageClip();
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    std::size_t f = 0, found = 0, falseFinds = 0;
    for (auto _ : state) {
        orb->detectAndCompute(c.grey[f], cv::noArray(), keypoints, descriptors);
        for (std::size_t t = 0; t < targets.size(); ++t) {
            std::vector<std::vector<cv::DMatch>> knn;
            matcher.knnMatch(descriptors, targets[t].descriptors, knn, 2);
            std::vector<cv::Point2f> from, to;
            for (const auto& m : knn)
                if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
                    from.push_back(targets[t].keypoints[static_cast<std::size_t>(m[0].trainIdx)]);
                    to.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
                }
            if (from.size() >= 10 && !cv::findHomography(from, to, cv::RANSAC, 5.0).empty()) ++(t == 0 ? found : falseFinds);
        }
        f = (f + 1) % c.grey.size();
    }
    state.counters["found_fraction"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["false_finds_per_frame"] = static_cast<double>(falseFinds) / static_cast<double>(state.iterations());
}
BENCHMARK(Baseline)->Arg(1)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
