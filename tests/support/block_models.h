// Engine models made in code for tests that need a model without a file.
#pragma once

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/model.h"

namespace testing_support {

// Two blocks of one unit cube mesh under a root node without a mesh: one 2 units left, one 2
// units right and 1 up, stretched to 2 units high (nodes "root", "left", "right").
inline engine::ModelRef twoBlocks() {
    using engine::Mat4;
    using engine::Vec3;
    auto model = std::make_shared<engine::Model>();
    engine::ModelPrimitive cube;
    for (int corner = 0; corner < 8; ++corner)
        cube.positions.emplace_back((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    model->meshes.push_back({"block", {cube}, {}});
    model->nodes.push_back({"root", -1, Mat4(1.0f), Mat4(1.0f), -1, {}});
    model->nodes.push_back({"left", 0, glm::translate(Mat4(1.0f), Vec3(-2, 0, 0)), Mat4(1.0f), 0, {}});
    model->nodes.push_back({"right", 0, glm::scale(glm::translate(Mat4(1.0f), Vec3(2, 1, 0)), Vec3(1, 2, 1)), Mat4(1.0f), 0, {}});
    engine::finishModel(*model);
    return model;
}

}  // namespace testing_support
