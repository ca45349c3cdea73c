// The 3D part of a frame: every camera in effect, in the order they came into effect, draws
// into its viewport rectangle of the screen.
//
// Per camera, in this order:
//   1. clear its viewport to its background colour, and the depth;
//   2. a camera that carries the tracking camera draws the camera's view behind everything:
//      the tracking source's picture when it gives one, filling the viewport as the camera's
//      lens says (cropped, never stretched), else every found target's printed page where its
//      pose places it (camera_view.h); either way through the camera's own projection; a camera
//      that shows the printed pages draws every target's page there, found or not;
//   3. renderers in ascending render queue: meshes with each of their materials, models (each
//      primitive of each node on its own, in its renderer's queue, the blended ones in 3000 or
//      later), text meshes and 3D labels (3D labels, each on its plate, in the plane labelPlane
//      gives, text.h); sprites (queue 3000) face the camera, and a label on a sprite's object
//      draws right after it, since both lie at the object's position; a label that faces the
//      camera is drawn over whatever meshes stand before it. Up to queue 2999 things are opaque
//      (depth written); from 3000 on they are blended far to near without writing depth;
//      everything blends by its alpha, and a colour of alpha 0 draws nothing. Meshes are lit by
//      the scene's light (scene_light.h), models with their materials' colours, textures,
//      alpha modes and sidedness, unlit where the material says so; between the opaque and the
//      transparent ones come the contact shadows of the lit meshes and models on found pages,
//      on every page while a camera shows the printed pages (contact_shadows.h);
//   4. a tracking camera marks its view centre with a small reticle.
// The scene is gathered once per frame (gather), before the cameras draw; nothing read is
// changed, and the lists keep their capacity, so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "platform/backends/desktop/renderer/camera_view.h"
#include "platform/backends/desktop/renderer/contact_shadows.h"
#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/model_renderer.h"
#include "platform/engine/render.h"

namespace engine {

class ImageTarget;
class SceneLight;
class StartupSplash;
class TextLabel3D;

class ScenePass {
public:
    ScenePass();
    // Collects what the cameras draw this frame.
    void gather(Engine& engine);
    void drawCameras(Engine& engine, RenderContext& context);
    // The engine's start-up splash while it plays; nullptr otherwise.
    [[nodiscard]] const StartupSplash* splash() const { return splash_; }

private:
    enum class Kind : std::uint8_t { mesh, textMesh, label, sprite, model };
    struct Item {
        Kind kind;
        const Component* component;
        const Material* material;  // meshes and text meshes; a model renderer's tint
        int queue;
        int order;  // gathering order, the tiebreak that keeps sorting stable
        float depth;
        int node = -1;       // models: the node and the primitive of its mesh
        int primitive = -1;
    };
    struct Frame {
        const Camera* camera;
        Mat4 viewProjection;
        Vec3 position, right, up, forward;
        Vec2 viewportOrigin, viewportSize;
    };
    [[nodiscard]] static Frame frameOf(const Camera& camera, Vec2 screen);
    void drawItem(const Item& item, const Frame& frame, RenderContext& context);
    // The plate around the line box of the label's cached text block: nothing is set again.
    static void drawPlate(const TextLabel3D& label, const TextBounds& lineBox, const Mat4& plane, float unit,
                          RenderContext& context);
    static void drawReticle(const Frame& frame, Vec2 screen, RenderContext& context);

    // Whether a material's mesh takes the light: any shader but an unlit one.
    [[nodiscard]] static bool litMaterial(const Material& m);
    void gatherShadow(const Renderer& renderer, const LocalBox& bounds);
    void gatherModel(const ModelRenderer& renderer, int& order);
    void drawModel(const Item& item, const Frame& frame, RenderContext& context);

    std::vector<Item> items_;
    CameraView cameraView_;
    ContactShadows shadows_;
    const SceneLight* light_ = nullptr;
    const StartupSplash* splash_ = nullptr;
    // Whether a camera in effect shows every printed page (their content then casts shadows).
    bool everyPageShown_ = false;
};

}  // namespace engine
