/*
 * Uploads whole models, keeps one copy per live model and accounts for what the copies cost.
 * ModelStore decides when a copy is made or freed and keeps the running totals; GlModelGpu does
 * the OpenGL work and fills in each copy's own counts. The totals stay right because a copy's
 * counts are added once after its upload and subtracted once in free(), before its release.
 */
#include "platform/backends/desktop/renderer/model_store.h"

#include <algorithm>
#include <cstddef>

#include "platform/backends/desktop/renderer/gl_program.h"
#include "platform/backends/desktop/png_image.h"
#include "platform/engine/engine.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/model_renderer.h"

namespace engine {

namespace {

// An attribute is used only when it has exactly one value per position; otherwise every vertex
// gets the default. Four positions with three colours are all drawn white, for example.
GpuPrimitive uploadPrimitive(const ModelPrimitive& p, std::vector<ModelVertex>& vertices) {
    const bool normals = p.normals.size() == p.positions.size() && !p.positions.empty();
    const bool uvs = p.texCoords.size() == p.positions.size();
    const bool colours = p.colors.size() == p.positions.size();
    // The caller passes the same vector for each primitive, so its capacity is reused across the
    // model.
    vertices.clear();
    vertices.reserve(p.positions.size());
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
        const Vec3 at = p.positions[i];
        const Vec3 n = normals ? p.normals[i] : Vec3(0.0f);
        const Vec2 uv = uvs ? p.texCoords[i] : Vec2(0.0f);
        const Color c = colours ? p.colors[i] : Color::white;
        vertices.push_back({at.x, at.y, at.z, n.x, n.y, n.z, uv.x, uv.y, colorByte(c.r), colorByte(c.g), colorByte(c.b),
                            colorByte(c.a)});
    }
    return {uploadIndexedVertices(vertices, p.indices, &GlModelGpu::describeVertices), normals};
}

}  // namespace

void GlModelGpu::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, u)));
    glEnableVertexAttribArray(3);
    // The colour bytes are normalised, so 255 reaches the shader as 1.0 and white leaves the base
    // colour unchanged.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, r)));
}

GpuModel GlModelGpu::upload(const Model& model) {
    GpuModel gpu;
    std::vector<ModelVertex> vertices;
    gpu.meshes.reserve(model.meshes.size());
    for (const ModelMesh& mesh : model.meshes) {
        auto& primitives = gpu.meshes.emplace_back();
        primitives.reserve(mesh.primitives.size());
        for (const ModelPrimitive& p : mesh.primitives) {
            primitives.push_back(uploadPrimitive(p, vertices));
            gpu.buffers += 2;
            // A ModelVertex is 36 bytes (eight floats and four colour bytes), so a quad of 4
            // vertices and 6 indices adds 144 + 24 = 168.
            gpu.bytes += p.positions.size() * sizeof(ModelVertex) + p.indices.size() * sizeof(std::uint32_t);
        }
    }
    gpu.textures.reserve(model.textures.size());
    for (const ModelTexture& texture : model.textures) {
        std::string error;
        const RgbaImage image = decodePng(texture.png, error, limits_);
        if (image.empty()) {
            log_.write("Model '" + escapeForLog(model.source) + "': texture '" + escapeForLog(texture.name) +
                       "' could not be read (it " + escapeForLog(error) + "); drawn without it");
            // The empty entry keeps later textures at the indices the model's materials use; it
            // adds nothing to the counts, and release() skips its id of 0.
            gpu.textures.emplace_back();
            continue;
        }
        // The wrap settings below act on whichever texture is bound, so they depend on
        // uploadTexture leaving the new one bound.
        GpuTexture t = uploadTexture(image);
        // A model's texture coordinates may run past 0..1 and repeat.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        gpu.textures.push_back(t);
        ++gpu.buffers;
        gpu.bytes += image.pixels.size();
    }
    return gpu;
}

void GlModelGpu::release(GpuModel& gpu) {
    for (auto& primitives : gpu.meshes)
        for (GpuPrimitive& p : primitives) releaseIndexedVertices(p);
    for (GpuTexture& t : gpu.textures)
        if (t.id) glDeleteTextures(1, &t.id);
    // Clearing the ids and counts makes a second release of the same copy do nothing.
    gpu = {};
}

// The copies are released through gpu_, which is held by reference and must outlive the store.
ModelStore::~ModelStore() {
    for (auto& [key, entry] : models_) gpu_.release(entry.gpu);
}

void ModelStore::free(Entry& entry) {
    // The counts are read before the release, because release() may reset them to 0, as
    // GlModelGpu's does.
    buffers_ -= entry.gpu.buffers;
    bytes_ -= entry.gpu.bytes;
    gpu_.release(entry.gpu);
}

const GpuModel& ModelStore::get(const ModelRef& model) {
    auto it = models_.find(model.get());
    if (it != models_.end()) {
        // An expired entry locks to null and so cannot match a new model that was allocated at the
        // old address.
        if (it->second.model.lock() == model) return it->second.gpu;
        // Another model at the address of one that is gone.
        free(it->second);
        models_.erase(it);
    }
    // The upload finishes before the map or the totals change, so an exception in it leaves no
    // half-made entry behind.
    Entry entry{model, gpu_.upload(*model)};
    ++uploads_;
    buffers_ += entry.gpu.buffers;
    bytes_ += entry.gpu.bytes;
    // The reference survives later insertions, but not the freeing of this model's entry.
    return models_.insert_or_assign(model.get(), std::move(entry)).first->second.gpu;
}

void ModelStore::releaseUnused(const Engine& engine) {
    modelsInUse(engine, inUse_);
    for (auto it = models_.begin(); it != models_.end();) {
        // The address alone is not enough: a model in use may sit where a dead one was, and the
        // copy kept under that address would be the dead one's.
        const bool used = !it->second.model.expired() &&
                          std::find(inUse_.begin(), inUse_.end(), it->first) != inUse_.end();
        if (used) {
            ++it;
            continue;
        }
        free(it->second);
        it = models_.erase(it);
    }
}

void ModelStore::watchScenes(const Engine& engine) {
    // Only a change in the count matters, so two activations between frames, say from 3 to 5,
    // cause one pass, and a frame without any costs a comparison.
    if (engine.scenes().sceneActivations() == activations_) return;
    activations_ = engine.scenes().sceneActivations();
    releaseUnused(engine);
}

// Ownership alone decides here, so a model held outside the loaded scenes keeps its copy, which
// releaseUnused() would free.
void ModelStore::sweep() {
    for (auto it = models_.begin(); it != models_.end();) {
        if (it->second.model.expired()) {
            free(it->second);
            it = models_.erase(it);
        } else {
            ++it;
        }
    }
}

ModelMemory ModelStore::memory() const { return {models_.size(), buffers_, bytes_, uploads_}; }

}  // namespace engine
