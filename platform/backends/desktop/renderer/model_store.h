// Models on the GPU: each model (model.h) is uploaded whole the first time a model renderer
// draws it, one vertex and one index buffer per primitive and one texture per picture, and kept
// until it is freed; drawing it again costs no upload and no allocation.
//
// A model's copy is freed, in this order of occasions:
//   - releaseUnused(): when the content releases unused assets (assets.h), every copy whose
//     model no model renderer of a loaded scene holds (scene objects inactive and renderers
//     disabled still hold theirs);
//   - watchScenes(), called at the start of every drawn frame: on the first frame after a new
//     scene has replaced the loaded ones (a language scene's load, say), as releaseUnused();
//   - sweep(): a copy whose model nobody holds any more.
// A freed model that is drawn again is uploaded again.
//
// What the GPU is asked to do goes through a ModelGpu, so that the store's bookkeeping (what is
// held, and what it costs) is the same whether OpenGL draws or a test counts; GlModelGpu is the
// renderer's. Vertices are ModelVertex, with MeshProgram's attributes and a colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/indexed_vertices.h"
#include "platform/backends/desktop/renderer/texture_store.h"
#include "platform/engine/asset_limits.h"
#include "platform/engine/log.h"
#include "platform/engine/model.h"

namespace engine {

class Engine;

struct ModelVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    std::uint8_t r, g, b, a;
};

struct GpuPrimitive : GpuIndexedVertices {
    bool hasNormals = false;
};

struct GpuModel {
    // By mesh, then primitive, as the model lists them.
    std::vector<std::vector<GpuPrimitive>> meshes;
    // By texture; an id of 0 for a picture that could not be decoded (drawn untextured).
    std::vector<GpuTexture> textures;
    // What the copy holds on the GPU: buffers and textures, and their bytes.
    std::size_t buffers = 0;
    std::size_t bytes = 0;
};

// What the store holds now, and how many uploads it has made since it was made.
struct ModelMemory {
    std::size_t models = 0;
    std::size_t buffers = 0;
    std::size_t bytes = 0;
    std::size_t uploads = 0;
};

class ModelGpu {
public:
    virtual ~ModelGpu() = default;
    // The model's copy on the GPU, with what it holds counted in `buffers` and `bytes`.
    [[nodiscard]] virtual GpuModel upload(const Model& model) = 0;
    // Frees everything `gpu` holds.
    virtual void release(GpuModel& gpu) = 0;
};

// Needs a current OpenGL 3.3 core context for its uploads and releases. A texture that cannot
// be decoded, or is beyond `limits`, writes one log line and leaves its materials untextured.
class GlModelGpu final : public ModelGpu {
public:
    GlModelGpu(const Log& log, PictureLimits limits) : log_(log), limits_(limits) {}
    [[nodiscard]] GpuModel upload(const Model& model) override;
    void release(GpuModel& gpu) override;

    // Points the vertex attributes of the bound vertex array at the bound buffer of ModelVertex.
    static void describeVertices();

private:
    const Log& log_;
    PictureLimits limits_;
};

class ModelStore {
public:
    explicit ModelStore(ModelGpu& gpu) : gpu_(gpu) {}
    ~ModelStore();
    ModelStore(const ModelStore&) = delete;
    ModelStore& operator=(const ModelStore&) = delete;

    // The model's copy, uploaded on the first ask.
    [[nodiscard]] const GpuModel& get(const ModelRef& model);
    // Frees the copies of models that no loaded scene uses.
    void releaseUnused(const Engine& engine);
    // Once per drawn frame, before anything is drawn: releaseUnused() after a scene activation.
    void watchScenes(const Engine& engine);
    // Frees the copies of models nobody holds any more.
    void sweep();
    [[nodiscard]] ModelMemory memory() const;

private:
    struct Entry {
        std::weak_ptr<const Model> model;
        GpuModel gpu;
    };
    void free(Entry& entry);

    ModelGpu& gpu_;
    std::unordered_map<const Model*, Entry> models_;
    std::vector<const Model*> inUse_;
    std::uint64_t activations_ = 0;
    std::size_t uploads_ = 0;
    std::size_t buffers_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine
