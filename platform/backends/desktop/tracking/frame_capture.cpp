/*
 * Opens a camera or a video through OpenCV and proves that it works by reading one frame. open()
 * keeps that frame for the first read(), so it is not lost and the frame size is known before
 * reading starts.
 */
#include "platform/backends/desktop/tracking/frame_capture.h"

#include <opencv2/core/utils/logger.hpp>

#include <filesystem>

namespace engine {

std::optional<FrameCapture> FrameCapture::open(const FrameOrigin& origin, std::string& error) {
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    FrameCapture c;
    if (const int* device = std::get_if<int>(&origin)) {
        if (!c.capture_.open(*device, cv::CAP_V4L2) || !c.capture_.read(c.first_) || c.first_.empty()) {
            error = "Camera " + std::to_string(*device) + " cannot be opened";
            return std::nullopt;
        }
    } else {
        const std::string& file = std::get<std::string>(origin);
        // A numbered sequence names no single file; anything else must exist to be read.
        const bool sequence = file.find('%') != std::string::npos;
        if ((!sequence && !std::filesystem::is_regular_file(file)) || !c.capture_.open(file, sequence ? cv::CAP_IMAGES : cv::CAP_FFMPEG) ||
            !c.capture_.read(c.first_) || c.first_.empty()) {
            error = "Video " + file + " cannot be read";
            return std::nullopt;
        }
        c.file_ = true;
        c.sequence_ = sequence;
    }
    // An image sequence has no rate of its own (OpenCV makes one up).
    const double fps = c.sequence_ ? 0.0 : c.capture_.get(cv::CAP_PROP_FPS);
    // A rate outside 1 to 240, zero and NaN included, leaves the default of 30, so callers can
    // divide by fps().
    if (fps >= 1.0 && fps <= 240.0) c.fps_ = fps;
    c.size_ = c.first_.size();
    return c;
}

bool FrameCapture::read(cv::Mat& bgr) {
    // Emptying first_ marks it as handed out. Assigning a Mat shares its pixels instead of copying
    // them.
    if (!first_.empty()) {
        bgr = first_;
        first_ = cv::Mat();
        return true;
    }
    return capture_.read(bgr) && !bgr.empty();
}

}  // namespace engine
