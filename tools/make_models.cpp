// Writes the sample book's models (tools/sample_models.h) as .glb files into a content package:
//
//   make_models PACKAGE_DIR
//
// writes PACKAGE_DIR/models/<name>.glb for each scene and prints each file with its triangles.
// The sample package's models are committed; run this after changing a model, and commit the
// files it wrote (a test compares the committed files with what this program makes).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/backends/desktop/output_file.h"
#include "tools/sample_models.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_models PACKAGE_DIR\n");
        return 2;
    }
    const std::filesystem::path package = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(package / "models", ec);
    for (const sample_models::SampleModel& m : sample_models::sampleModels()) {
        const std::string bytes = model_shapes::glbOf(m.design);
        std::string error;
        auto file = engine::OutputFile::open(package / m.file, error);
        if (file) file->write(bytes);
        if (!file || !file->close(error)) {
            std::fprintf(stderr, "make_models: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s  %s  %zu triangles, %zu bytes\n", m.scene.c_str(), m.file.c_str(), m.design.triangleCount(), bytes.size());
    }
    return 0;
}
