// The tracker over synthesised clips, run frame by frame through the evaluation path. Corner
// tolerance: over the frames in which a page is wholly in view, the median of each frame's worst
// corner error stays under 2 px and no frame's worst corner is off by 4 px or more.
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/backends/desktop/tracking/clip_fixture.h"

using namespace engine;
using namespace tracking_tests;

namespace {

struct CsvRow {
    int frame;
    std::string target;
    int status;
    std::array<cv::Point2f, 4> corners;
};

std::vector<CsvRow> rowsOf(const std::vector<std::string>& csv) {
    std::vector<CsvRow> rows;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        std::stringstream line(csv[i]);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
        EXPECT_EQ(cells.size(), 11u) << csv[i];
        if (cells.size() != 11) continue;
        CsvRow r{std::stoi(cells[0]), cells[1], std::stoi(cells[2]), {}};
        for (int c = 0; c < 4; ++c) r.corners[c] = {std::stof(cells[3 + 2 * c]), std::stof(cells[4 + 2 * c])};
        rows.push_back(r);
    }
    return rows;
}

std::string nameOf(std::size_t picture) { return "target-" + std::to_string(picture + 1); }

// The status changes of one target, as (frame, new status), from the reports of a run.
std::vector<std::pair<int, TrackingStatus>> changesOf(const TrackVideoResult& result, std::size_t target) {
    std::vector<std::pair<int, TrackingStatus>> changes;
    TrackingStatus status = TrackingStatus::noPose;
    for (const FrameReport& r : result.reports)
        if (r.report.target == target && r.report.status != status) {
            status = r.report.status;
            changes.emplace_back(r.frame, status);
        }
    return changes;
}

struct HandledClip {
    const char* name;
    ClipPlan plan;
};

ClipPlan twoPagesInAHardLight() {
    ClipPlan plan;
    plan.frames = 36;
    plan.seed = 3;
    plan.blurSigma = 1.0;
    plan.noiseSigma = 4.0;
    plan.lightingDrop = 0.35;
    plan.occluder = true;
    plan.pages = {{0, 0.21, {{-0.12, 0.0, 0.55}, 0, 10, -15}, {{-0.06, 0.03, 0.65}, 8, 25, 10}, 0, 35},
                  {3, 0.21, {{0.13, -0.02, 0.6}, -5, -10, 20}, {{0.12, 0.01, 0.6}, 0, -20, 25}, 4, 35}};
    return plan;
}

ClipPlan tiltedPageComingInFromTheSide() {
    ClipPlan plan;
    plan.frames = 30;
    plan.seed = 4;
    plan.blurSigma = 1.5;
    plan.noiseSigma = 6.0;
    plan.pages = {{4, 0.21, {{0.32, 0.02, 0.7}, 10, 35, -20}, {{0.0, 0.0, 0.6}, -10, 30, 25}, 0, 29}};
    return plan;
}

class HandledClips : public ::testing::TestWithParam<HandledClip> {};

TEST_P(HandledClips, EachPageIsFoundOnceQuicklyAndFollowedClosely) {
    const ClipPlan& plan = GetParam().plan;
    const ClipRun run = runClip(plan, samplePictures());
    ASSERT_TRUE(run.result.ok);
    ASSERT_EQ(run.result.frames, plan.frames);
    ASSERT_FALSE(run.csv.empty());
    EXPECT_EQ(run.csv.front(), "frame,target,status,x0,y0,x1,y1,x2,y2,x3,y3");
    const std::vector<CsvRow> rows = rowsOf(run.csv);

    for (const PagePath& path : plan.pages) {
        const std::string name = nameOf(path.picture);
        SCOPED_TRACE(name);
        int whole = -1;
        std::map<int, const PageTruth*> truthAt;
        for (int f = 0; f < plan.frames; ++f)
            for (const PageTruth& t : run.truth[f])
                if (plan.pages[t.path].picture == path.picture) {
                    truthAt[f] = &t;
                    if (whole < 0 && t.wholeInView) whole = f;
                }
        ASSERT_GE(whole, 0);

        // Found once, within three frames of being wholly in view, and never let go.
        const auto changes = changesOf(run.result, path.picture);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].second, TrackingStatus::tracked);
        EXPECT_LE(changes[0].first, whole + 2);

        std::vector<double> errors;
        for (const CsvRow& r : rows) {
            if (r.target != name) continue;
            EXPECT_EQ(r.status, 3);
            ASSERT_TRUE(truthAt.count(r.frame)) << "seen in frame " << r.frame << " where it is not";
            if (truthAt[r.frame]->wholeInView) errors.push_back(cornerError(truthAt[r.frame]->corners, r.corners));
        }
        const int wholeFrames = static_cast<int>(std::count_if(truthAt.begin(), truthAt.end(), [](const auto& t) {
            return t.second->wholeInView;
        }));
        EXPECT_GE(static_cast<int>(errors.size()), wholeFrames - 2);
        ASSERT_FALSE(errors.empty());
        std::sort(errors.begin(), errors.end());
        EXPECT_LT(errors[errors.size() / 2], 2.0);
        EXPECT_LT(errors.back(), 4.0);

        // The pose puts the page where it is: OpenCV's camera frame with y turned up.
        for (const FrameReport& r : run.result.reports) {
            if (r.report.target != path.picture || !r.report.hasPose || !truthAt[r.frame]->wholeInView) continue;
            const cv::Vec3d c = truthAt[r.frame]->centre;
            const Vec3 expected(static_cast<float>(c[0]), static_cast<float>(-c[1]), static_cast<float>(c[2]));
            const Vec3 found(r.report.poseInCamera[3]);
            EXPECT_LT(glm::length(found - expected), 0.03f * glm::length(expected)) << "frame " << r.frame;
            // The content's up (local +y) points back at the camera.
            EXPECT_LT(Vec3(r.report.poseInCamera * Vec4(0, 1, 0, 0)).z, -0.5f);
        }
    }
    // Nothing else is ever seen.
    for (const CsvRow& r : rows)
        EXPECT_TRUE(std::any_of(plan.pages.begin(), plan.pages.end(),
                                [&](const PagePath& p) { return nameOf(p.picture) == r.target; }))
            << r.target << " in frame " << r.frame;
}

INSTANTIATE_TEST_SUITE_P(Clips, HandledClips,
                         ::testing::Values(HandledClip{"two_pages_blur_noise_light_occluder", twoPagesInAHardLight()},
                                           HandledClip{"tilted_page_from_the_side", tiltedPageComingInFromTheSide()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that is no target: the mirror image of a target, and a poster of shapes and words.
cv::Mat mirrored() {
    cv::Mat out;
    cv::flip(samplePictures()[2], out, 1);
    return out;
}

cv::Mat poster() {
    cv::Mat out(1188, 840, CV_8UC3, cv::Scalar(235, 240, 245));
    cv::RNG rng(99);
    for (int i = 0; i < 900; ++i) {
        const cv::Scalar colour(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
        const cv::Point at(rng.uniform(0, 840), rng.uniform(0, 1188));
        if (i % 3 == 0)
            cv::putText(out, "river", at, cv::FONT_HERSHEY_DUPLEX, rng.uniform(0.6, 2.5), colour, 2);
        else
            cv::circle(out, at, rng.uniform(3, 40), colour, i % 2 ? cv::FILLED : 3);
    }
    return out;
}

struct ForeignPage {
    const char* name;
    cv::Mat (*picture)();
};

class ForeignPages : public ::testing::TestWithParam<ForeignPage> {};

TEST_P(ForeignPages, AreNeverFound) {
    ClipPlan plan;
    plan.frames = 24;
    plan.seed = 5;
    plan.noiseSigma = 3.0;
    plan.pages = {{0, 0.21, {{-0.05, 0.0, 0.55}, 0, 15, -10}, {{0.05, 0.02, 0.6}, 5, -10, 15}, 0, 23}};
    const ClipRun run = runClip(plan, {GetParam().picture()});
    ASSERT_TRUE(run.result.ok);
    EXPECT_TRUE(run.result.reports.empty());
    EXPECT_EQ(run.csv.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pages, ForeignPages,
                         ::testing::Values(ForeignPage{"mirrored_target", mirrored}, ForeignPage{"poster", poster}),
                         [](const auto& info) { return std::string(info.param.name); });

// target-2 in view for frames 0-9, out of it for 10-19 (a third of a second, within the hold),
// in view again for 20-29, then gone. Frames are 1/30 s apart.
TEST(TrackVideo, HandsOffFromTrackedThroughTheHeldPoseToNoPose) {
    ClipPlan plan;
    plan.frames = 50;
    plan.seed = 6;
    plan.noiseSigma = 2.0;
    const PagePose left{{-0.04, 0.0, 0.6}, 0, 10, 0}, right{{0.04, 0.01, 0.6}, 5, 15, 10};
    plan.pages = {{1, 0.21, left, right, 0, 9}, {1, 0.21, right, left, 20, 29}};
    const ClipRun run = runClip(plan, samplePictures());
    ASSERT_TRUE(run.result.ok);

    // Last seen in frame 29; held while 0.5 s have not passed (up to frame 44); no pose at 45.
    const std::vector<std::pair<int, TrackingStatus>> expected{{0, TrackingStatus::tracked},
                                                               {45, TrackingStatus::noPose}};
    EXPECT_EQ(changesOf(run.result, 1), expected);
    for (const FrameReport& r : run.result.reports) {
        const bool inView = r.frame <= 9 || (r.frame >= 20 && r.frame <= 29);
        EXPECT_TRUE(inView || r.frame == 45) << "a report in frame " << r.frame << " while held";
        EXPECT_EQ(r.report.hasPose, inView);
    }
    for (const CsvRow& r : rowsOf(run.csv))
        EXPECT_TRUE(r.frame <= 9 || (r.frame >= 20 && r.frame <= 29)) << "a row for frame " << r.frame;
}

TEST(TrackVideo, AnUnreadableVideoIsTheRunsError) {
    TrackVideoOptions options;
    options.video = "no-such-clip.mp4";
    options.targets = sampleTargets();
    options.files = sampleFiles();
    MemoryLogSink sink;
    const TrackVideoResult result = trackVideo(options, Log(&sink));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Video no-such-clip.mp4 cannot be read");
    EXPECT_EQ(sink.lines(), std::vector<std::string>{});
}

}  // namespace
