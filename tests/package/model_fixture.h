// Models for the model tests, made by code (tools/gltf_writer.h): read from memory as a package
// would hold them, and PNG pictures of any size for their textures.
#pragma once

#include <string>

#include "package/model_reader.h"
#include "platform/backends/desktop/png_image.h"
#include "support/files.h"
#include "support/test_engine.h"
#include "tools/gltf_writer.h"

namespace package {

using gltf_writer::GltfFile;

// The reading of `file` as models/m.glb (or, with a buffer beside it, models/m.gltf).
inline ModelRead readGlb(const GltfFile& file) {
    const PackageFiles files{{"models/m.glb", file.glb()}};
    return readModel(MemoryModelFiles(files), "models/m.glb");
}
inline ModelRead readGltf(const GltfFile& file) {
    const PackageFiles files{{"models/m.gltf", file.gltf("m.bin")}, {"models/m.bin", file.bytes}};
    return readModel(MemoryModelFiles(files), "models/m.gltf");
}

// A PNG picture of `width` x `height` grey pixels, as its bytes.
inline std::string pngBytes(int width, int height) {
    engine::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 128);
    testing_support::TempDir dir;
    std::string error;
    if (!engine::writePng(dir.path() / "p.png", image, error)) return {};
    return testing_support::readFile(dir.path() / "p.png");
}

// The square model (gltf_writer::squareModel) with a base colour texture: the picture's bytes
// in a buffer view of the model.
inline GltfFile texturedSquare(const std::string& png) {
    GltfFile f = gltf_writer::squareModel();
    f.add("images", {{"bufferView", f.addView(png)}, {"mimeType", "image/png"}});
    f.add("textures", {{"source", 0}});
    f.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    return f;
}

}  // namespace package
