/*
 * Supplies the sample targets and their pictures, and runs a planned clip through the tracker. The
 * target list is the common source: the pictures are read in its order, so index 0 is target-1 in
 * both. A run writes the rendered frames to a temporary folder, tracks them and returns the true
 * poses beside the tracker's result.
 */
#include "platform/backends/desktop/tracking/clip_fixture.h"

#include <gtest/gtest.h>

#include <fstream>


namespace tracking_tests {

std::vector<engine::TargetDescription> sampleTargets() {
    std::vector<engine::TargetDescription> out;
    for (int t = 1; t <= sampleTargetCount; ++t) {
        const std::string name = "target-" + std::to_string(t);
        out.push_back({name, name + ".png", 0.21f, engine::Mat4(1.0f)});
    }
    return out;
}

engine::TargetFiles sampleFiles() { return {ARC_TARGETS_DIR, ARC_TRACKING_CACHE_DIR, samplePictureLimits}; }

const std::vector<cv::Mat>& samplePictures() {
    // Built on the first call and shared by later ones, so a picture that fails to read is
    // reported in whichever test asks first.
    static const std::vector<cv::Mat> pictures = [] {
        std::vector<cv::Mat> out;
        for (const engine::TargetDescription& t : sampleTargets()) {
            std::string error;
            out.push_back(engine::readPicture(engine::targetImagePath(t, sampleFiles()), error, samplePictureLimits));
            EXPECT_EQ(error, "");
        }
        return out;
    }();
    return pictures;
}

ClipRun runClip(const engine::ClipPlan& plan, const std::vector<cv::Mat>& pictures) {
    testing_support::TempDir dir;
    ClipRun run;
    std::string error;
    run.truth = engine::writeClip(engine::ClipRenderer(plan, pictures), dir.path(), error);
    EXPECT_EQ(error, "");
    engine::TrackVideoOptions options;
    options.video = engine::clipPattern(dir.path());
    options.targets = sampleTargets();
    options.files = sampleFiles();
    // The tracker gets the same field of view as the plan the frames are rendered from.
    options.horizontalFovDegrees = plan.horizontalFovDegrees;
    options.csv = dir.path() / "track.csv";
    engine::MemoryLogSink sink;
    run.result = engine::trackVideo(options, engine::Log(&sink));
    std::ifstream in(options.csv);
    // The lines are copied out while dir, which holds the CSV, is still alive.
    for (std::string line; std::getline(in, line);) run.csv.push_back(line);
    return run;
}

double cornerError(const std::array<cv::Point2f, 4>& truth, const std::array<cv::Point2f, 4>& found) {
    double worst = 0;
    for (std::size_t i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(truth[i] - found[i]));
    return worst;
}

}  // namespace tracking_tests
