// Soft contact shadows on the pages: every lit mesh that stands on a found target's page casts
// a blurred footprint of its box, on the page or on the box it stands on, so that set pieces
// sit on the print instead of floating over it.
//
// A footprint is the mesh's bounding box seen straight down onto the page (the target's local
// x-z plane), darkest inside, fading out across a band either side of its edges. It lies just
// above the highest box below it that it overlaps at its centre (the plate a piece stands on),
// else just above the page. Higher boxes cast wider, fainter footprints, and a box more than
// maxHeight above its support none; the material's alpha fades the footprint with the mesh.
//
// Order of things, once per frame: clear(), add() for each mesh while the scene is gathered,
// settle() once after; then draw() in each camera's view, after the opaque meshes and before
// the transparent ones, depth-tested against what stands over it without writing depth. Every
// footprint is nine quads of one texture (eight around a box that touches its support, which
// hides its footprint itself), all drawn in one call. The lists keep their capacity, so a steady
// frame allocates nothing.
#pragma once

#include <vector>

#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/engine/mesh.h"
#include "platform/engine/transform.h"

namespace engine {

class ImageTarget;

class ContactShadows {
public:
    static constexpr float strength = 0.5f;      // darkness inside a footprint that touches its support
    static constexpr float blur = 0.004f;        // half the soft band at the edges, metres
    static constexpr float blurPerHeight = 0.25f;  // the band widens with the height above the support
    static constexpr float maxHeight = 0.08f;      // no footprint from higher than this
    static constexpr float lift = 0.0004f;         // how far above its support a footprint lies
    static constexpr float touchingHeight = 0.001f;  // a box this close to its support touches it

    ContactShadows();
    ~ContactShadows();
    ContactShadows(const ContactShadows&) = delete;
    ContactShadows& operator=(const ContactShadows&) = delete;

    void clear();
    // A lit mesh of this frame with local `bounds`, `world` matrix and the highest alpha of its
    // materials, standing on `page`.
    void add(const LocalBox& bounds, const Mat4& world, float alpha, const ImageTarget& page);
    // Finds what each footprint lies on, once every mesh was added.
    void settle();
    void draw(const Mat4& viewProjection, RenderContext& context);

private:
    struct Footprint {
        const ImageTarget* page;
        Mat4 pageWorld;
        Vec2 min, max;  // page-local x and z
        float bottom, top, middle;  // page-local heights
        float alpha;
        float support = 0.0f;  // the height it lies at
    };
    std::vector<Footprint> footprints_;
    GpuTexture texture_;
};

}  // namespace engine
