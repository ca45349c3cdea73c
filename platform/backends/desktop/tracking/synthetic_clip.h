// Clips made from target pictures, for the tests, the benchmark and the demo: pages moved along
// known paths in front of a pinhole camera, over a cluttered background, with blur, noise, a
// change of lighting and an occluder passing in front. Everything is drawn from the plan and
// its seed, so a plan always gives the same frames, and each frame comes with the truth: where
// every page's corners are.
//
// Each frame, in order: the background; the pages in plan order (later ones in front), each
// warped from its picture (first shrunk to about its size on screen, so that fine print does
// not alias); the occluder; the lighting (gain and offset); the blur; the noise.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/asset_limits.h"

namespace engine {

// A page relative to OpenCV's camera frame (x right, y down, z forward), in metres and degrees:
// its centre, and its turns about the view axis (roll), the page's horizontal axis (tilt) and
// its vertical axis (turn). All zero angles: the page faces the camera, upright.
struct PagePose {
    cv::Vec3d centre{0, 0, 0.5};
    double roll = 0, tilt = 0, turn = 0;
};

// A page moved linearly (in position and angles) from `from` at `firstFrame` to `to` at
// `lastFrame`; it is not in the picture outside those frames.
struct PagePath {
    std::size_t picture = 0;
    double printedWidth = 0.21;
    PagePose from, to;
    int firstFrame = 0;
    int lastFrame = 0;
};

struct ClipPlan {
    cv::Size size{640, 480};
    int frames = 30;
    double fps = 30.0;
    float horizontalFovDegrees = 60.0f;
    std::uint64_t seed = 1;
    double blurSigma = 0.0;     // Gaussian blur, pixels
    double noiseSigma = 0.0;    // Gaussian noise, grey levels
    double lightingDrop = 0.0;  // the light falls by this fraction from the first frame to the last
    bool occluder = false;      // a hand-like blob passing across the first page, in the middle third
    std::vector<PagePath> pages;
};

struct PageTruth {
    std::size_t path = 0;  // index in ClipPlan::pages
    std::array<cv::Point2f, 4> corners;  // top-left, top-right, bottom-right, bottom-left of the picture
    bool wholeInView = false;            // all four corners inside the frame
    cv::Vec3d centre;                    // the page's centre in OpenCV's camera frame, metres
};

struct ClipFrame {
    cv::Mat bgr;
    std::vector<PageTruth> pages;  // the pages in the picture in this frame
};

class ClipRenderer {
public:
    // `pictures` are BGR images, indexed by PagePath::picture.
    ClipRenderer(ClipPlan plan, std::vector<cv::Mat> pictures);
    [[nodiscard]] const ClipPlan& plan() const { return plan_; }
    [[nodiscard]] ClipFrame render(int frame) const;

private:
    ClipPlan plan_;
    std::vector<cv::Mat> pictures_;
    cv::Mat background_;
};

// A PNG file as a BGR picture; empty, with `error` set, when it cannot be read or is beyond
// `limits`.
[[nodiscard]] cv::Mat readPicture(const std::filesystem::path& file, std::string& error, const PictureLimits& limits);
// Writes a BGR picture as a lossless PNG; false, with `error` set, when it cannot.
[[nodiscard]] bool writePicture(const std::filesystem::path& file, const cv::Mat& bgr, std::string& error);

// The frame pattern that writeClip uses and that OpenCV's video capture reads back.
[[nodiscard]] std::string clipPattern(const std::filesystem::path& dir);
// Writes every frame of `renderer` as a lossless PNG (frame-0000.png, ...) into `dir`; returns
// the truth of each frame. Stops at the first file that cannot be written (`error` set).
[[nodiscard]] std::vector<std::vector<PageTruth>> writeClip(const ClipRenderer& renderer,
                                                            const std::filesystem::path& dir, std::string& error);

}  // namespace engine
