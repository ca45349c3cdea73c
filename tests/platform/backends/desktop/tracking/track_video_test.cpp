#include <gtest/gtest.h>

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
        std::string cell;
        std::vector<std::string> cells;
        while (std::getline(line, cell, ',')) cells.push_back(cell);
        EXPECT_EQ(cells.size(), 11u) << csv[i];
        if (cells.size() != 11) continue;
        CsvRow r{std::stoi(cells[0]), cells[1], std::stoi(cells[2]), {}};
        for (int c = 0; c < 4; ++c) r.corners[c] = {std::stof(cells[3 + 2 * c]), std::stof(cells[4 + 2 * c])};
        rows.push_back(r);
    }
    return rows;
}

TEST(TrackVideo, Probe) {
    ClipPlan plan;
    plan.frames = 36;
    plan.blurSigma = 1.0;
    plan.noiseSigma = 4.0;
    plan.lightingDrop = 0.35;
    plan.occluder = true;
    PagePath a;
    a.picture = 0;
    a.from = {{-0.12, 0.0, 0.55}, 0, 10, -15};
    a.to = {{-0.06, 0.03, 0.65}, 8, 25, 10};
    a.firstFrame = 0;
    a.lastFrame = 35;
    PagePath b;
    b.picture = 3;
    b.from = {{0.13, -0.02, 0.6}, -5, -10, 20};
    b.to = {{0.12, 0.01, 0.6}, 0, -20, 25};
    b.firstFrame = 4;
    b.lastFrame = 35;
    plan.pages = {a, b};
    ClipRun run = runClip(plan, samplePictures());
    for (const CsvRow& r : rowsOf(run.csv)) {
        double err = -1;
        for (const PageTruth& t : run.truth[r.frame])
            if ("target-" + std::to_string(plan.pages[t.path].picture + 1) == r.target) err = cornerError(t.corners, r.corners);
        std::printf("%d %s err %.2f  %.0f,%.0f %.0f,%.0f %.0f,%.0f %.0f,%.0f\n", r.frame, r.target.c_str(), err, r.corners[0].x, r.corners[0].y, r.corners[1].x, r.corners[1].y, r.corners[2].x, r.corners[2].y, r.corners[3].x, r.corners[3].y);
    }
    std::printf("ms/frame %.2f\n", run.result.msPerFrame);
}

}  // namespace
