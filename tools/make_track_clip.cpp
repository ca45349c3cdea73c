// Renders the demo clip of the sample targets being handled: frames OUTPUT_DIR/frame-0000.png
// ... (lossless), 640 x 480 at 30 frames per second, in which target-1 comes into view, tilts
// and turns, a hand passes over it, then target-3 joins it while the light fades, and both
// leave. The clip is drawn with the tracker's own clip synthesiser, so it is the same on every
// machine. Feed it to `ar-companion --video` or `--track-video` as OUTPUT_DIR/frame-%04d.png.
//
// Usage: make_track_clip OUTPUT_DIR
// Exit 0 once every frame is written; otherwise one line on stderr and exit status 1.
#include <cstdio>
#include <string>

#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_track_clip OUTPUT_DIR\n");
        return 1;
    }
    std::vector<cv::Mat> pictures;
    for (const char* name : {"target-1.png", "target-3.png"}) {
        std::string error;
        pictures.push_back(engine::readPicture(std::string(ARC_TARGETS_DIR) + "/" + name, error, package::pictureCaps));
        if (pictures.back().empty()) {
            std::fprintf(stderr, "make_track_clip: %s\n", error.c_str());
            return 1;
        }
    }
    engine::ClipPlan plan;
    plan.frames = 120;
    plan.seed = 15;
    plan.blurSigma = 0.8;
    plan.noiseSigma = 3.0;
    plan.lightingDrop = 0.3;
    plan.occluder = true;
    plan.pages = {
        {0, 0.21, {{-0.45, 0.05, 0.8}, 0, 0, 0}, {{-0.10, 0.0, 0.65}, 5, 20, -15}, 0, 50},
        {0, 0.21, {{-0.10, 0.0, 0.65}, 5, 20, -15}, {{-0.12, 0.05, 0.7}, -5, 10, 20}, 51, 100},
        {1, 0.21, {{0.45, 0.0, 0.7}, 0, 0, 0}, {{0.13, -0.02, 0.7}, -8, -15, 10}, 60, 119},
    };
    std::string error;
    (void)engine::writeClip(engine::ClipRenderer(plan, pictures), argv[1], error);
    if (!error.empty()) {
        std::fprintf(stderr, "make_track_clip: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
