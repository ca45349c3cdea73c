// The simulated camera's view behind the AR content. A tracking source that gives a camera
// picture has it drawn filling the viewport, scaled by one factor and cropped (camera_lens.h),
// never stretched, and uploaded again only when its serial changes; the tracking camera's lens
// projects the content with the same fill.
// Without one, each printed page the camera draws (drawsPrintedPage in tracking.h: a tracking
// camera the found targets', a camera that shows the printed pages every target's) is drawn
// where the target's object stands: a quad in the target's local x-z plane, centred on its
// origin, printedWidth wide and as high as the target's picture is for its width (whatever its
// shape), the image's top at local +z, textured with the target's image file from the targets
// folder. A missing image draws the page in a plain paper colour, as high as the target says
// (ImageTarget::printedHeight: A4 in portrait when its picture's size is unknown); one log line
// names the folder the first time.
#pragma once

#include <vector>

#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/engine/engine.h"
#include "platform/tracking.h"

namespace engine {

class CameraView {
public:
    // The width of a page whose content gives none.
    static constexpr float missingPageWidth = 0.21f;
    static constexpr Color paper{0.96f, 0.94f, 0.89f, 1.0f};

    CameraView() { targets_.reserve(16); }
    ~CameraView();
    // Notes a target of this frame, found or not (gathering).
    void clear() { targets_.clear(); }
    void add(const ImageTarget& target) { targets_.push_back(&target); }
    // Draws `camera`'s view for the frame's view-projection into the current viewport, of
    // `viewportSize` pixels; `source` gives the camera picture of a tracking camera.
    void draw(const Camera& camera, const Mat4& viewProjection, Vec2 viewportSize, const TrackingSource* source,
              RenderContext& context);

private:
    void drawPicture(const CameraImage& image, Vec2 viewportSize, RenderContext& context);

    std::vector<const ImageTarget*> targets_;
    GpuTexture picture_;
    std::uint64_t pictureSerial_ = 0;
    bool reportedMissing_ = false;
};

}  // namespace engine
