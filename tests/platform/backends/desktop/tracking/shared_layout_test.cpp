// Pages of one book that share their layout and differ only in their picture: with more such
// pages loaded than the clip shows, each page shown is found within three frames of being wholly
// in view, and no frame ever reports a page where it is not (the wrong page, or a right one in
// the wrong place).
#include "platform/backends/desktop/tracking/shared_layout_pages.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "platform/backends/desktop/tracking/clip_fixture.h"
#include "platform/backends/desktop/tracking/image_tracker.h"

using namespace engine;
using namespace tracking_tests;

namespace {

constexpr int loadedPages = 8;
constexpr int shownPages = 6;
constexpr int framesPerPage = 14;

TEST(SharedLayoutPages, EachPageIsFoundQuicklyAndNeverTakenForAnother) {
    testing_support::TempDir dir;
    std::vector<TargetModel> targets;
    std::vector<cv::Mat> pictures;
    for (int p = 0; p < loadedPages; ++p) {
        pictures.push_back(sharedLayoutPage(p));
        const std::filesystem::path file = dir.path() / ("page-" + std::to_string(p) + ".png");
        std::string error;
        ASSERT_TRUE(writePicture(file, pictures.back(), error)) << error;
        std::optional<TargetModel> model =
            loadTargetModel(file.stem().string(), file, 0.21f, ARC_TRACKING_CACHE_DIR, samplePictureLimits, error);
        ASSERT_TRUE(model) << error;
        targets.push_back(std::move(*model));
    }
    const ClipPlan plan = sharedLayoutClip(shownPages, framesPerPage);
    const ClipRenderer renderer(plan, pictures);
    ImageTracker tracker;
    tracker.setTargets(std::move(targets));

    std::vector<int> wholeFrom(shownPages, -1), foundAt(shownPages, -1);
    std::vector<TargetSighting> seen;
    for (int f = 0; f < plan.frames; ++f) {
        const ClipFrame frame = renderer.render(f);
        cv::Mat grey;
        cv::cvtColor(frame.bgr, grey, cv::COLOR_BGR2GRAY);
        tracker.process(grey, seen);
        for (const PageTruth& t : frame.pages)
            if (t.wholeInView && wholeFrom[plan.pages[t.path].picture] < 0) wholeFrom[plan.pages[t.path].picture] = f;
        for (const TargetSighting& s : seen) {
            const auto truth = std::find_if(frame.pages.begin(), frame.pages.end(), [&](const PageTruth& t) {
                return plan.pages[t.path].picture == s.target;
            });
            ASSERT_TRUE(truth != frame.pages.end()) << "page " << s.target << " seen in frame " << f << " where it is not";
            std::array<cv::Point2f, 4> corners;
            for (std::size_t k = 0; k < 4; ++k) corners[k] = {s.corners[k].x, s.corners[k].y};
            if (truth->wholeInView) {
                EXPECT_LT(cornerError(truth->corners, corners), 4.0) << "frame " << f;
            }
            if (foundAt[s.target] < 0) foundAt[s.target] = f;
        }
    }
    for (int p = 0; p < shownPages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        ASSERT_GE(wholeFrom[p], 0);
        ASSERT_GE(foundAt[p], 0);
        EXPECT_LE(foundAt[p], wholeFrom[p] + 2);
    }
}

}  // namespace
