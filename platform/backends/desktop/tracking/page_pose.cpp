/*
 * Derives a pinhole camera from a field of view and recovers a page's pose from its four seen
 * corners. The page is rebuilt as a flat rectangle in its own frame, solvePnP relates it to the
 * pixels, and sign changes carry the answer into the engine's axes. Points are paired by index, so
 * the corners must arrive in pageCorners() order.
 */
#include "platform/backends/desktop/tracking/page_pose.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace engine {

CameraIntrinsics intrinsicsForFov(int width, int height, float horizontalFovDegrees) {
    // Half the width over the tangent of half the angle: 640 pixels at 60 degrees give 320 /
    // 0.577, about 554.
    const float f = 0.5f * static_cast<float>(width) / std::tan(glm::radians(horizontalFovDegrees) * 0.5f);
    return {f, f, 0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height), width, height};
}

Mat4 pagePoseInCamera(const TargetModel& model, const std::array<cv::Point2f, 4>& corners,
                      const CameraIntrinsics& camera) {
    const double width = model.printedWidth > 0.0f ? model.printedWidth : 1.0;
    const double height = width * model.imageSize.height / model.imageSize.width;
    // The page corners of pageCorners() order, in page-local metres (x, 0, z).
    const std::vector<cv::Point3d> page{{-width / 2, 0, height / 2},
                                        {width / 2, 0, height / 2},
                                        {width / 2, 0, -height / 2},
                                        {-width / 2, 0, -height / 2}};
    const std::vector<cv::Point2d> seen(corners.begin(), corners.end());
    const cv::Matx33d k(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    cv::Vec3d rvec, tvec;
    cv::solvePnP(page, seen, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE);
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    // F * [R | t] * F: negate the entries where exactly one of row and column is y.
    Mat4 pose(1.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double sign = (row == 1) != (col == 1) ? -1.0 : 1.0;
            // Mat4 is indexed column first, the OpenCV matrix row first. r(1, 2) changes sign,
            // r(1, 1) keeps it.
            pose[col][row] = static_cast<float>(sign * r(row, col));
        }
        // The right-hand F does not touch the translation, so only its y flips.
        pose[3][row] = static_cast<float>((row == 1 ? -1.0 : 1.0) * tvec[row]);
    }
    return pose;
}

}  // namespace engine
