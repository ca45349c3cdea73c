// Frames from OpenCV's video capture: a camera device by number, or a video file (any container
// the installed backends read, or a numbered image sequence such as "frame-%04d.png").
//
// Cameras are opened through V4L2, files through FFmpeg, image sequences by OpenCV's own reader:
// named backends, so that no other backend is probed (and left holding what it opened).
// open() fails with one clear error line when the device or file gives no first frame, so a
// missing camera or an unreadable file is found before anything relies on it; OpenCV's own
// console messages are silenced. The capture is used from one thread at a time.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <optional>
#include <string>
#include <variant>

namespace engine {

// A camera device number or a video file.
using FrameOrigin = std::variant<int, std::string>;

class FrameCapture {
public:
    [[nodiscard]] static std::optional<FrameCapture> open(const FrameOrigin& origin, std::string& error);

    // The next frame (BGR); false at the end of a file or when the device stops.
    [[nodiscard]] bool read(cv::Mat& bgr);
    [[nodiscard]] bool isFile() const { return file_; }
    // The file's frame rate, or 30 when it gives none (image sequences, some cameras).
    [[nodiscard]] double fps() const { return fps_; }
    [[nodiscard]] cv::Size size() const { return size_; }

private:
    cv::VideoCapture capture_;
    cv::Mat first_;  // read by open(), handed out by the first read()
    bool file_ = false;
    bool sequence_ = false;
    double fps_ = 30.0;
    cv::Size size_;
};

}  // namespace engine
