/*
 * Draws what lies behind the scene: the source's camera picture, filling the viewport, or else the
 * printed pages of the targets, placed in the world. The camera picture is kept in one texture,
 * refreshed when its serial changes. Each quad is put in the shared stream and flushed at once,
 * because texture, matrix and blending differ between draws.
 */
#include "platform/backends/desktop/renderer/camera_view.h"

#include "platform/engine/log_escape.h"

namespace engine {

CameraView::~CameraView() {
    // Deleting a texture needs the GL context that owns it to be current.
    if (picture_.id) glDeleteTextures(1, &picture_.id);
}

void CameraView::drawPicture(const CameraImage& image, Vec2 viewportSize, RenderContext& context) {
    if (image.width <= 0 || image.height <= 0) return;
    // The serial tells a new picture from one already uploaded, so a frame that repeats a picture
    // skips the upload.
    if (!picture_.id || image.serial != pictureSerial_) {
        if (!picture_.id) glGenTextures(1, &picture_.id);
        glBindTexture(GL_TEXTURE_2D, picture_.id);
        // RGB rows are packed without padding: a row 5 pixels wide is 15 bytes, and GL's default
        // alignment of 4 would step 16 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.rgb.data());
        useLinearClampedSampling();
        picture_.width = image.width;
        picture_.height = image.height;
        pictureSerial_ = image.serial;
    }
    // The picture's corners in the viewport's -1..1, where the fill puts them; what lies
    // outside is clipped away.
    const Vec2 size(static_cast<float>(image.width), static_cast<float>(image.height));
    const PictureFill fill = fillViewport(size, viewportSize);
    const Vec2 topLeft = fill.toViewport(Vec2(0.0f)), bottomRight = fill.toViewport(size);
    // Viewport pixels become -1..1, with y turned over because pixels count downwards. In an
    // 800x600 viewport, a left edge at -100 gives -1.25, and a top edge at 0 gives 1.
    const float left = 2.0f * topLeft.x / viewportSize.x - 1.0f, right = 2.0f * bottomRight.x / viewportSize.x - 1.0f;
    const float top = 1.0f - 2.0f * topLeft.y / viewportSize.y, bottom = 1.0f - 2.0f * bottomRight.y / viewportSize.y;
    context.program.setMatrix(Mat4(1.0f));
    const Vec3 corners[4] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
    // The first row uploaded is the picture's top and sits at v = 0, so the bottom corners take v
    // = 1.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    context.stream.quad(corners, uv, Color::white);
    context.flush(&picture_);
}

void CameraView::draw(const Camera& camera, const Mat4& viewProjection, Vec2 viewportSize,
                      const TrackingSource* source, RenderContext& context) {
    // Depth is neither tested nor written, so what is drawn later is not hidden by this
    // background. Both stay off on return.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    context.program.setTint(Color::white);
    if (const CameraImage* image = source ? source->cameraImage() : nullptr) {
        // The camera's picture is RGB, opaque: blending it would only read back every pixel it
        // covers to leave it as it is drawn.
        glDisable(GL_BLEND);
        drawPicture(*image, viewportSize, context);
        glEnable(GL_BLEND);
        return;
    }
    context.program.setMatrix(viewProjection);
    for (const ImageTarget* target : targets_) {
        if (!drawsPrintedPage(camera, *target)) continue;
        const GpuTexture* image = nullptr;
        if (!target->imageFile.empty()) {
            image = context.targetImage(target->imageFile);
            // One report serves all targets and later frames, so a missing folder does not fill
            // the log.
            if (!image && !reportedMissing_) {
                reportedMissing_ = true;
                context.log.write("Target images not found in " + escapeForLog(context.folders.targets.string()) +
                                  "; pages are drawn plain");
            }
        }
        const float w = target->printedWidth > 0.0f ? target->printedWidth : missingPageWidth;
        // The picture's own proportions set the height: a width of 0.2 with a 400x300 picture
        // gives 0.15.
        const float h = image && image->width > 0
                            ? w * static_cast<float>(image->height) / static_cast<float>(image->width)
                            : target->printedHeight();
        const Mat4 world = target->transform().worldMatrix();
        // The page lies flat in the target's local x-z plane, centred on its origin, with the
        // picture's top towards +z.
        auto at = [&](float x, float z) { return Vec3(world * Vec4(x, 0.0f, z, 1.0f)); };
        const Vec3 corners[4] = {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        context.stream.quad(corners, uv, image ? Color::white : paper);
        // An opaque page (a picture without transparency, or plain paper) covers what lies
        // behind it: it is drawn without blending, which reads back every pixel it covers.
        const bool covers = image ? image->opaque : paper.a >= 1.0f;
        if (covers) glDisable(GL_BLEND);
        context.flush(image ? image : &context.white);
        if (covers) glEnable(GL_BLEND);
    }
}

}  // namespace engine
