// The light of a scene: one directional light and an ambient term that runs from a sky colour
// (for surfaces that face up) to a ground colour (for those that face down). Plain data, read by
// the renderer in the drawing phase; the core never draws.
//
// Lit are the meshes with normals whose material's shader is not an unlit one (its name starts
// with "Unlit/"): per pixel, the material's colour (its base colour) times the ambient term plus
// the light's colour times intensity times the cosine towards the light, plus a small highlight
// of the light's colour. Alpha is the base colour's alone, so fades read as they do unlit. Page
// pictures, sprites, text and the UI are never lit.
//
// The first SceneLight in effect, in hierarchy order, lights every camera's view; without one
// the default values below do (a light from the upper left, behind the viewer, under which a
// surface facing the viewer shows its base colour).
#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class SceneLight final : public Component {
public:
    // The way the light travels, in the axes of the light's object (its rotation applies).
    Vec3 direction{0.35f, -0.55f, 0.75f};
    Color color{1.0f, 0.98f, 0.94f, 1.0f};
    float intensity = 0.72f;
    // The ambient light from above and from below, along the light's object's up axis.
    Color skyColor{0.54f, 0.56f, 0.6f, 1.0f};
    Color groundColor{0.38f, 0.36f, 0.34f, 1.0f};
    // How strong the highlight is where a surface mirrors the light towards the viewer.
    float specular = 0.25f;
};

// A light as the renderer uses it, in world axes.
struct WorldLight {
    Vec3 towardLight{0.0f, 1.0f, 0.0f};  // unit length
    Vec3 skyUp{0.0f, 1.0f, 0.0f};        // unit length
    Vec3 light{1.0f};                    // colour times intensity
    Vec3 sky{0.5f};
    Vec3 ground{0.5f};
    float specular = 0.0f;
};

// The world light of `light`; the default light's for nullptr. A direction of zero length
// (which the package check refuses) lights from straight above.
[[nodiscard]] WorldLight worldLightOf(const SceneLight* light);

}  // namespace engine
