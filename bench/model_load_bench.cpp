// Loading the sample package's models: every .glb of its models/ folder read, checked and built
// into the engine's models (package/model_reader.h), as a package's check does once per model:
// ms per load of all of them, and the megabytes the models hold in memory (vertices, indices,
// pictures). Beside it, the baseline: reading the same files' bytes alone, and the megabytes of
// the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_app_bench.h"
#include "content/content_files.h"
#include "package/model_reader.h"

namespace {

std::vector<std::string> modelPaths() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(bench_support::sampleFolders().samplePackage / "models"))
        if (entry.path().extension() == ".glb") out.push_back("models/" + entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t bytesHeld(const engine::Model& m) {
    std::size_t bytes = 0;
    for (const engine::ModelMesh& mesh : m.meshes)
        for (const engine::ModelPrimitive& p : mesh.primitives)
            bytes += p.positions.size() * sizeof(engine::Vec3) + p.normals.size() * sizeof(engine::Vec3) +
                     p.texCoords.size() * sizeof(engine::Vec2) + p.colors.size() * sizeof(engine::Color) +
                     p.indices.size() * sizeof(std::uint32_t);
    for (const engine::ModelTexture& t : m.textures) bytes += t.png.size();
    return bytes;
}

void BM_LoadSampleModels(benchmark::State& state) {
    const package::FolderModelFiles files(bench_support::sampleFolders().samplePackage);
    const std::vector<std::string> paths = modelPaths();
    std::size_t bytes = 0, triangles = 0;
    for (auto _ : state) {
        bytes = triangles = 0;
        for (const std::string& path : paths) {
            const package::ModelRead read = package::readModel(files, path);
            if (!read.model) {
                state.SkipWithError(("refused: " + path).c_str());
                return;
            }
            bytes += bytesHeld(*read.model);
            triangles += read.model->triangleCount();
            benchmark::DoNotOptimize(read.model);
        }
    }
    state.counters["models"] = static_cast<double>(paths.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["MB_in_memory"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadSampleModels)->Unit(benchmark::kMillisecond);

void BM_ReadSampleModelBytes(benchmark::State& state) {
    const std::filesystem::path root = bench_support::sampleFolders().samplePackage;
    const std::vector<std::string> paths = modelPaths();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : paths) {
            std::ifstream in(root / path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            bytes += text.str().size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["MB_of_files"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadSampleModelBytes)->Unit(benchmark::kMillisecond);

}  // namespace
