// The pose of a found page relative to the camera, from its four corners in the frame and the
// camera's intrinsics (solvePnP for a planar object, no lens distortion).
//
// Frames. OpenCV's camera looks along +z with x to the right and y down the picture; the
// engine's camera looks along its local +z with x to the right and +y up. A page lies in its
// object's local x-z plane, x to the right of the printed picture, z towards its top, and its
// content stands along local +y, towards whoever looks at the print. The object points given
// to solvePnP are the page's corners at (x, 0, z) of that local frame; so that they form a
// proper (not mirrored) frame for OpenCV, its y axis is flipped as well as the camera's:
//
//     poseInCamera = F * [R | t] * F,   F = diag(1, -1, 1, 1),
//
// where [R | t] is solvePnP's answer. The result maps page-local points to the engine camera's
// local frame, with a rotation of determinant +1: a page held upright in front of the camera
// gets local +y pointing back at the camera and local +z pointing up.
#pragma once

#include <opencv2/core.hpp>

#include <array>

#include "platform/backends/desktop/tracking/target_model.h"
#include "platform/engine/transform.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

// A pinhole camera of `width` x `height` pixels whose view is `horizontalFovDegrees` wide, with
// square pixels and the principal point at the picture's centre.
[[nodiscard]] CameraIntrinsics intrinsicsForFov(int width, int height, float horizontalFovDegrees);

// The page's pose in the engine camera's frame. A target without a printed width is taken as
// 1 m wide, so that its pose is at least in proportion.
[[nodiscard]] Mat4 pagePoseInCamera(const TargetModel& model, const std::array<cv::Point2f, 4>& corners,
                                    const CameraIntrinsics& camera);

}  // namespace engine
