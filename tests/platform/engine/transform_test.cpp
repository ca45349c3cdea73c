/*
 * Checks how a transform's local values and world pose follow from each other: composed through a
 * scaled and rotated parent, kept or recomputed when the parent changes, and converted between
 * Euler degrees and quaternions. Results are compared with a small tolerance, since they pass
 * through rotations in float.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, WorldPoseComposesThroughParents) {
    TestEngine t;
    SceneObject& p = t->createObject("p");
    p.transform().setLocalPosition({1, 0, 0});
    p.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    p.transform().setLocalScale({2, 2, 2});
    SceneObject& c = p.createChild("c");
    c.transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0,0,1) doubles to (0,0,2), a quarter turn about y
    // takes it to (2,0,0), and the parent's place makes it (3,0,0).
    expectNear(c.transform().position(), {3, 0, 0});
    // The same way back: (1,1,0) less (1,0,0) is (0,1,0), which the turn about y leaves alone and
    // the scale halves.
    c.transform().setPosition({1, 1, 0});
    expectNear(c.transform().localPosition(), {0, 0.5f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    TestEngine t;
    SceneObject& a = t->createObject("a");
    a.transform().setLocalPosition({0, 0, 5});
    a.transform().setLocalScale({2, 1, 1});
    SceneObject& b = t->createObject("b");
    b.transform().setLocalPosition({1, 2, 3});
    b.transform().setLocalRotation(glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0)));
    const Vec3 world = b.transform().position();
    const Quat rot = b.transform().rotation();
    b.setParent(&a, true);
    expectNear(b.transform().position(), world);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(b.transform().rotation(), rot)), 1.0f, 1e-5f);
    // The parent's x scale of 2 is cancelled by a local 0.5.
    expectNear(b.transform().localScale(), {0.5f, 1, 1});
    SceneObject& c = t->createObject("c");
    c.transform().setLocalPosition({1, 0, 0});
    c.setParent(&a, false);
    expectNear(c.transform().localPosition(), {1, 0, 0});
    expectNear(c.transform().position(), {2, 0, 5});
    EXPECT_EQ(a.childCount(), 2u);
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(90, 0, 0), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 350)}) {
        expectNear(eulerDegreesOf(quatFromEulerDegrees(e)), e);
    }
}

}  // namespace
