/*
 * Holds the process's shader table, and works out a renderer's first material and local bounds on
 * demand.
 */
#include "platform/engine/render.h"

#include <map>
#include <memory>

#include "platform/engine/scene_object.h"
#include "platform/engine/text_mesh.h"

namespace engine {

namespace {

// Built on first call, so it is ready however early a shader is registered. The transparent
// std::less lets find take a string_view without building a string.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& shaderRegistry() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> registry;
    return registry;
}

}  // namespace

const Shader& Shaders::registerShader(std::string_view name) {
    auto& registry = shaderRegistry();
    if (auto it = registry.find(name); it != registry.end()) return *it->second;
    auto shader = std::make_unique<Shader>(std::string(name));
    // Bound before the move empties `shader`; the heap object keeps its address.
    const Shader& out = *shader;
    registry.emplace(std::string(name), std::move(shader));
    return out;
}

const Shader* Shaders::find(std::string_view name) {
    auto& registry = shaderRegistry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// The reference points into materials_, so replacing the list invalidates it.
Material& Renderer::material() {
    if (materials_.empty()) materials_.emplace_back();
    return materials_.front();
}

LocalBox Renderer::localBounds() const {
    if (!attached()) return {};
    // A MeshShape with a null mesh falls through to the text.
    if (const auto* shape = object().getComponent<MeshShape>(); shape && shape->mesh) return shape->mesh->bounds;
    if (const auto* text = object().getComponent<TextMesh>()) return text->localBox();
    return {};
}

}  // namespace engine
