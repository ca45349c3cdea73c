#include "platform/backends/desktop/renderer/contact_shadows.h"

#include <algorithm>

#include "platform/backends/desktop/png_image.h"
#include "platform/tracking.h"

namespace engine {

namespace {

constexpr int rampSide = 32;

// White, its alpha rising smoothly from each edge to full at the middle, in both directions:
// the nine quads of a footprint take their corners from its edges and its middle.
RgbaImage rampImage() {
    RgbaImage image;
    image.width = image.height = rampSide;
    image.pixels.resize(static_cast<std::size_t>(rampSide) * rampSide * 4);
    const auto ramp = [](int i) {
        const float t = std::min(i + 0.5f, rampSide - i - 0.5f) / (0.5f * rampSide);
        return t * t * (3.0f - 2.0f * t);
    };
    for (int y = 0; y < rampSide; ++y)
        for (int x = 0; x < rampSide; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * rampSide + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = colorByte(ramp(x) * ramp(y));
        }
    return image;
}

}  // namespace

ContactShadows::ContactShadows() : texture_(uploadTexture(rampImage())) { footprints_.reserve(256); }

ContactShadows::~ContactShadows() { glDeleteTextures(1, &texture_.id); }

void ContactShadows::clear() { footprints_.clear(); }

void ContactShadows::add(const LocalBox& bounds, const Mat4& world, float alpha, const ImageTarget& page) {
    if (alpha <= 0.0f) return;
    const Mat4 pageWorld = page.transform().worldMatrix();
    const Mat4 onPage = glm::inverse(pageWorld) * world;
    Vec3 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z};
        const Vec3 p(onPage * Vec4(local, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Below the page, or the page's own sheet: nothing stands there.
    if (hi.y <= 0.0f || hi.y - lo.y <= 0.0f) return;
    footprints_.push_back({&page, pageWorld, {lo.x, lo.z}, {hi.x, hi.z}, std::max(lo.y, 0.0f), hi.y,
                           0.5f * (std::max(lo.y, 0.0f) + hi.y), alpha});
}

void ContactShadows::settle() {
    for (Footprint& f : footprints_) {
        const Vec2 centre = 0.5f * (f.min + f.max);
        f.support = 0.0f;
        for (const Footprint& below : footprints_) {
            const bool under = below.page == f.page && &below != &f && below.top < f.middle &&
                               centre.x >= below.min.x && centre.x <= below.max.x && centre.y >= below.min.y &&
                               centre.y <= below.max.y;
            if (under) f.support = std::max(f.support, below.top);
        }
    }
}

void ContactShadows::draw(const Mat4& viewProjection, RenderContext& context) {
    int drawn = 0;
    for (const Footprint& f : footprints_) {
        const float height = std::max(f.bottom - f.support, 0.0f);
        if (height > maxHeight) continue;
        const float alpha = strength * f.alpha * (1.0f - height / maxHeight);
        const float band = blur + blurPerHeight * height;
        // Four lines across each axis: the outer edges of the soft band, and its inner edges,
        // which meet in the middle when the box is narrower than the band. A box that touches
        // what it stands on hides its whole footprint itself: only the band outside it is
        // drawn, from the footprint's edge (halfway up the ramp) outwards.
        const bool touching = height < touchingHeight;
        const Vec2 mid = 0.5f * (f.min + f.max);
        const float inward = touching ? 0.0f : band;
        const float xs[4] = {f.min.x - band, std::min(f.min.x + inward, mid.x), std::max(f.max.x - inward, mid.x),
                             f.max.x + band};
        const float zs[4] = {f.min.y - band, std::min(f.min.y + inward, mid.y), std::max(f.max.y - inward, mid.y),
                             f.max.y + band};
        const float edge = touching ? 0.25f : 0.5f;
        const float uvs[4] = {0.0f, edge, 1.0f - edge, 1.0f};
        const float y = f.support + lift;
        const Color colour{0.0f, 0.0f, 0.0f, alpha};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (touching && i == 1 && j == 1) continue;
                const auto at = [&](int a, int b) { return Vec3(f.pageWorld * Vec4(xs[a], y, zs[b], 1.0f)); };
                const Vec3 corners[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                const Vec2 uv[4] = {{uvs[i], uvs[j]}, {uvs[i + 1], uvs[j]}, {uvs[i + 1], uvs[j + 1]}, {uvs[i], uvs[j + 1]}};
                context.stream.quad(corners, uv, colour);
            }
        ++drawn;
    }
    if (drawn == 0) return;
    context.program.setMatrix(viewProjection);
    context.program.setTint(Color::white);
    glDepthMask(GL_FALSE);
    context.flush(&texture_);
}

}  // namespace engine
