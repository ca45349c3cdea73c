/*
 * Turns a light and its object's rotation into the world-axis values a renderer reads.
 */
#include "platform/engine/scene_light.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/scene_object.h"

namespace engine {

namespace {

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

WorldLight inAxes(const SceneLight& light, Quat rotation) {
    WorldLight w;
    const float length = glm::length(light.direction);
    // Negated because direction is the way the light travels: (0, -1, 0) unrotated gives (0, 1,
    // 0). Normalising a zero vector would divide by zero, hence the test.
    w.towardLight = length > 0.0f ? glm::normalize(rotation * -light.direction) : Vec3(0.0f, 1.0f, 0.0f);
    w.skyUp = glm::normalize(rotation * Vec3(0.0f, 1.0f, 0.0f));
    w.light = rgb(light.color) * light.intensity;
    w.sky = rgb(light.skyColor);
    w.ground = rgb(light.groundColor);
    w.specular = light.specular;
    return w;
}

}  // namespace

WorldLight worldLightOf(const SceneLight* light) {
    if (light && light->attached()) return inAxes(*light, light->transform().rotation());
    // Serves a null or unattached light; computed once, on first use, with the identity rotation.
    static const WorldLight byDefault = inAxes(SceneLight{}, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    return byDefault;
}

}  // namespace engine
