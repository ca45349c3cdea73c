// Renders a clip for the tracker, with the tracker's own clip synthesiser, so it is the same on
// every machine: frames OUTPUT_DIR/frame-0000.png ... (lossless), 640 x 480 at 30 frames per
// second. Feed it to `ar-companion --video` or `--track-video` as OUTPUT_DIR/frame-%04d.png.
//
// Usage: make_track_clip [--shared-layout] OUTPUT_DIR
//   - without a flag, the demo clip of the sample targets being handled: target-1 comes into
//     view, tilts and turns, a hand passes over it, then target-3 joins it while the light
//     fades, and both leave;
//   - --shared-layout: eight pages of one layout (shared_layout_pages.h) are written as
//     OUTPUT_DIR/pages/page-1.png ... page-8.png, and the clip shows pages 1 to 6 one after
//     another; pages 7 and 8 are never shown, so a tracker given all eight (--targets
//     OUTPUT_DIR/pages) has pages to confuse the shown ones with.
// Exit 0 once every file is written; otherwise one line on stderr and exit status 1.
#include <cstdio>
#include <string>

#include "package/package_caps.h"
#include "platform/backends/desktop/tracking/shared_layout_pages.h"
#include "platform/backends/desktop/tracking/synthetic_clip.h"

namespace {

constexpr int layoutPagesWritten = 8;
constexpr int layoutPagesShown = 6;
constexpr int framesPerLayoutPage = 20;

int failed(const std::string& error) {
    std::fprintf(stderr, "make_track_clip: %s\n", error.c_str());
    return 1;
}

int writeSampleClip(const std::filesystem::path& dir) {
    std::vector<cv::Mat> pictures;
    for (const char* name : {"target-1.png", "target-3.png"}) {
        std::string error;
        pictures.push_back(engine::readPicture(std::string(ARC_TARGETS_DIR) + "/" + name, error, package::pictureCaps));
        if (pictures.back().empty()) return failed(error);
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
    (void)engine::writeClip(engine::ClipRenderer(plan, pictures), dir, error);
    return error.empty() ? 0 : failed(error);
}

int writeSharedLayoutClip(const std::filesystem::path& dir) {
    std::vector<cv::Mat> pictures;
    std::error_code ec;
    std::filesystem::create_directories(dir / "pages", ec);
    for (int p = 0; p < layoutPagesWritten; ++p) {
        pictures.push_back(engine::sharedLayoutPage(p));
        std::string error;
        if (!engine::writePicture(dir / "pages" / ("page-" + std::to_string(p + 1) + ".png"), pictures.back(), error))
            return failed(error);
    }
    std::string error;
    (void)engine::writeClip(engine::ClipRenderer(engine::sharedLayoutClip(layoutPagesShown, framesPerLayoutPage), pictures),
                            dir, error);
    return error.empty() ? 0 : failed(error);
}

}  // namespace

int main(int argc, char** argv) {
    const bool sharedLayout = argc == 3 && std::string(argv[1]) == "--shared-layout";
    if (argc != 2 && !sharedLayout) {
        std::fprintf(stderr, "usage: make_track_clip [--shared-layout] OUTPUT_DIR\n");
        return 1;
    }
    return sharedLayout ? writeSharedLayoutClip(argv[2]) : writeSampleClip(argv[1]);
}
