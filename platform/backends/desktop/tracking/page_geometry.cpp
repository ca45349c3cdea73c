/*
 * Maps a page's corners through a homography, judges whether the resulting outline could be a real
 * page, and boxes an outline in whole pixels. The corners keep the model's page order, on which
 * the plausibility test depends for its turns and its pairs of opposite sides. That test ends by
 * asking for the bounding box without margin, which is empty when the page lies outside the frame.
 */
#include "platform/backends/desktop/tracking/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<cv::Point2f, 4> projectCorners(const TargetModel& model, const cv::Matx33d& imageToFrame) {
    std::array<cv::Point2f, 4> out;
    const std::array<cv::Point2f, 4> page = model.pageCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Vec3d p = imageToFrame * cv::Vec3d(page[i].x, page[i].y, 1.0);
        // A corner at or behind the camera's plane gets a far point that fails every check.
        const double w = std::abs(p[2]) < 1e-9 ? 1e-9 : p[2];
        out[i] = w < 0 ? cv::Point2f(-1e9f, -1e9f) : cv::Point2f(static_cast<float>(p[0] / w), static_cast<float>(p[1] / w));
    }
    return out;
}

bool plausiblePage(const std::array<cv::Point2f, 4>& c, cv::Size frame, float minSide) {
    std::array<float, 4> sides{};
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f a = c[i], b = c[(i + 1) % 4], d = c[(i + 2) % 4];
        // Four turns of the same sign make the outline convex. For (0,0), (100,0), (100,100) the
        // product is 100 * 100 - 0 * 0 = 10000. The negated comparison below also rejects NaN.
        const float cross = (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x);
        // Image rows grow downwards, so a page seen from its printed side turns clockwise on
        // screen, which is a positive cross product here.
        if (!(cross > 0.0f)) return false;
        sides[i] = std::hypot(b.x - a.x, b.y - a.y);
        if (!(sides[i] >= minSide)) return false;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const float ratio = sides[i] / sides[i + 2];
        if (ratio > 4.0f || ratio < 0.25f) return false;
    }
    const cv::Rect box = boundsInFrame(c, frame, 0);
    return box.area() > 0;
}

cv::Rect boundsInFrame(const std::array<cv::Point2f, 4>& c, cv::Size frame, int margin) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const cv::Point2f& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Clamping comes before the cast because a divisor of 1e-9 can give coordinates beyond the
    // range of int.
    const auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi))); };
    // Right and bottom are exclusive, hence the + 1: x from 10.4 to 20.2 without margin gives left
    // 10 and right 22.
    const int left = clampTo(std::floor(x0) - margin, frame.width), right = clampTo(std::ceil(x1) + margin + 1, frame.width);
    const int top = clampTo(std::floor(y0) - margin, frame.height), bottom = clampTo(std::ceil(y1) + margin + 1, frame.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace engine
