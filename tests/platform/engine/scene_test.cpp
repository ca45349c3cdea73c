/*
 * Instantiates one object template twice, first at a given pose and then under the first copy, and
 * checks position, parent, child and hook timing.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(Templates, InstantiateBuildsAtAPoseAndRunsHooksAfterTheBuild) {
    TestEngine t;
    struct SeesField : Component {
        int field = 0;
        // Tells the failures apart: -1 means the hook never ran, 0 that it ran before the builder
        // assigned 42.
        int seenAtCreate = -1;
        void onCreated() override { seenAtCreate = field; }
    };
    ObjectTemplate tmpl{"plate", [](SceneObject& root) {
                            root.addComponent<SeesField>().field = 42;
                            root.createChild("Title");
                        }};
    SceneObject& a = t->instantiate(tmpl, {1, 2, 3}, quatFromEulerDegrees({0, 90, 0}));
    SceneObject& b = t->instantiate(tmpl, {0, 0, 0}, Quat(1, 0, 0, 0), &a);
    EXPECT_EQ(a.getComponent<SeesField>()->seenAtCreate, 42);
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b.parent(), &a);
    EXPECT_NE(a.findChild("Title"), nullptr);
}

}  // namespace
