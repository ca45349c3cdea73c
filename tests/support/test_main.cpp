// The main of every test program. A broken ARC_ASSERT aborts the test that broke it, whatever
// build the program comes from: a test must never go on past a programmer error.
#include <gtest/gtest.h>

#include "platform/engine/assertion.h"

int main(int argc, char** argv) {
    engine::setAssertMode(engine::AssertMode::abort);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
