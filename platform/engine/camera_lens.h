// A real camera's lens, and how its pictures fill a view of another shape.
//
// A picture is shown the way a phone's camera app shows it: scaled by one factor, the smallest
// that covers the whole viewport, centred, and cropped to the viewport. It is never stretched:
// a 4:3 picture in a 16:9 view loses a band at its top and bottom, in a 9:16 view bands at its
// sides. A camera that looks through a lens (Camera::lens) projects the scene with the same
// fill, so that what it draws lies on the picture where the picture shows it.
#pragma once

#include "platform/engine/transform.h"

namespace engine {

// A pinhole camera in pixels of its pictures: focal lengths, the principal point (x to the
// right, y down the picture, counted as OpenCV counts pixels: the top-left pixel's centre is
// (0, 0)), and the pictures' size.
struct CameraIntrinsics {
    float fx = 0.0f;
    float fy = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    int width = 0;
    int height = 0;
};

// Where a picture lies in a viewport: a point of the picture at (x, y) pixels from its top-left
// corner lies at offset + scale x (x, y) pixels from the viewport's top-left corner. (A pixel
// that OpenCV counts as (i, j) has its centre at (i + 0.5, j + 0.5) of the picture.)
struct PictureFill {
    float scale = 1.0f;
    Vec2 offset{0.0f};

    [[nodiscard]] Vec2 toViewport(Vec2 picturePixel) const { return offset + scale * picturePixel; }
};

// The fill of a picture of `pictureSize` pixels in a viewport of `viewportSize` pixels; both
// must be positive.
[[nodiscard]] inline PictureFill fillViewport(Vec2 pictureSize, Vec2 viewportSize) {
    const Vec2 ratio = viewportSize / pictureSize;
    PictureFill fill;
    fill.scale = ratio.x > ratio.y ? ratio.x : ratio.y;
    fill.offset = 0.5f * (viewportSize - fill.scale * pictureSize);
    return fill;
}

}  // namespace engine
