// The visual components that the host's renderer reads: shaders found by name, materials,
// renderers with their own material copies, sprites and cameras. Plain data: the core never
// draws, it only writes these values; the renderer reads them in the drawing phase.
//
// Shaders live in one process-wide registry that the content fills at start-up
// (Shaders::registerShader); a shader is never removed, so a `const Shader*` stays valid for
// the life of the process. Registering a name twice returns the first shader.
//
// Materials are values. A renderer holds its own copies: setMaterial/setMaterials copy what
// they are given, so changing a renderer's material (a fade, say) never touches another object
// built from the same material.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/camera_lens.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/mesh.h"
#include "platform/engine/ray.h"

namespace engine {

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Shaders {
public:
    // The shader of that name, created on the first registration.
    static const Shader& registerShader(std::string_view name);
    // The registered shader of that name; nullptr when there is none.
    [[nodiscard]] static const Shader* find(std::string_view name);
};

// Shorthand for Shaders::find.
[[nodiscard]] inline const Shader* findShader(std::string_view name) { return Shaders::find(name); }

struct Material {
    Material() = default;
    explicit Material(const Shader* shader) : shader(shader) {}

    static constexpr int defaultRenderQueue = 2000;

    Color color = Color::white;
    // Materials are drawn in ascending queue order (transparent ones from 3000 up).
    int renderQueue = defaultRenderQueue;
    const Shader* shader = nullptr;
    // The texture's asset name; empty for none.
    std::string texture;
};

// Draws the object's mesh (or text mesh) with its materials, while enabled.
class Renderer : public Component {
public:
    // This object's own materials, in order.
    [[nodiscard]] std::vector<Material>& materials() { return materials_; }
    [[nodiscard]] const std::vector<Material>& materials() const { return materials_; }
    // The first material; a renderer without any gets a default one first.
    [[nodiscard]] Material& material();
    // Replaces every material with one copy of `m`.
    void setMaterial(const Material& m) { materials_.assign(1, m); }
    void setMaterials(std::vector<Material> ms) { materials_ = std::move(ms); }

    // The box the renderer draws into, in the object's local units: the mesh's bounds, else
    // the text mesh's, else an empty box at the origin (a model renderer: its model's bounds).
    [[nodiscard]] virtual LocalBox localBounds() const;

private:
    std::vector<Material> materials_;
};

class SpriteRenderer final : public Component {
public:
    Color color = Color::white;
    // The sprite's asset name; empty for none.
    std::string sprite;
};

// A rectangle x, y, width, height; the camera's viewport is normalised (0..1 of the screen).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A camera draws while enabled (Component::setEnabled); its tag is its object's tag. While in
// effect it is one of the engine's cameras (Engine::cameras), in the order they came into effect.
//
// Screen points are pixels with the origin at the bottom-left corner of the screen, whose size
// is the app facts' screen width and height; the viewport rectangle maps the camera's view to
// its part of the screen. The camera looks along its transform's forward() with up() up; its
// scale plays no part. A perspective view is `fieldOfView` degrees high, as wide as the
// viewport's pixel aspect makes it; an orthographic view is 2 x `orthographicSize` high. A
// camera with a lens sees what the lens's pictures show where they fill the viewport
// (camera_lens.h): its field of view then plays no part. The rays, the screen points and the
// projection below all follow the same one of these three views.
class Camera final : public Component {
public:
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool orthographic = false;
    // Half the view height in scene units, for an orthographic camera.
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // A camera of its own can lay the printed book out as on a table: while on, it draws every
    // image target's printed page where the target's object stands, behind everything, as a
    // tracking camera draws the found ones (drawsPrintedPage in tracking.h).
    bool showsPrintedPages = false;
    // The lens of the real camera whose pictures this perspective camera shows; none for a
    // camera of its own. The tracking module keeps the tracking camera's lens (tracking.h).
    std::optional<CameraIntrinsics> lens;

    [[nodiscard]] const std::string& tag() const;
    // The projection into OpenGL's clip space, from the camera's own frame (x right, y up,
    // looking along -z), for this frame's viewport.
    [[nodiscard]] Mat4 projectionMatrix() const;

    // The ray from the camera through `pixel`. It starts on the plane through the camera's
    // position that faces its view (perspective: at the position itself), so a hit's distance is
    // measured from the camera; the viewport's centre pixel gives the ray along forward().
    [[nodiscard]] Ray screenPointToRay(Vec2 pixel) const;
    // The pixel where `world` is seen (x, y) and its distance along the view direction (z).
    // A point behind a perspective camera has z <= 0 and x, y mirrored through the centre.
    [[nodiscard]] Vec3 worldToScreenPoint(Vec3 world) const;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    struct View;
    [[nodiscard]] View view() const;
};

// The first camera in effect (in the order they came into effect) whose object has `tag`;
// nullptr when none.
[[nodiscard]] Camera* findCameraWithTag(const Engine& engine, std::string_view tag);

}  // namespace engine
