// The sample book's models: one for each of its twenty scenes, the journey of the water from
// the snow on the peaks to the clouds over the sea, made by code from the shapes of
// model_shapes.h. Each begins with six parts (nodes) in the order of its scene's annotations,
// which point at them, and may have a ground or a river after them; each stands within the
// scene's plate (72 x 52 mm) and 60 mm high at most.
//
// The models are written into the sample package's models/ folder by make_models and committed
// there, so that the package stands alone; a test checks that the committed files are exactly
// what these functions make.
#pragma once

#include <string>
#include <vector>

#include "tools/model_shapes.h"

namespace sample_models {

struct SampleModel {
    std::string scene;  // the annotated scene's object name: "scene-1-1"
    std::string file;   // the file's path in the package: "models/snow-peaks.glb"
    model_shapes::ModelDesign design;
};

[[nodiscard]] std::vector<SampleModel> sampleModels();

}  // namespace sample_models
