// Checks of 2D and 3D vectors for tests: each axis within a tolerance, each failure naming its axis.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/transform.h"

namespace testing_support {

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace testing_support
