// The main of every test program. A broken ARC_ASSERT aborts the test that broke it, whatever
// build the program comes from: a test must never go on past a programmer error. Every test,
// and every app a test starts, keeps what it caches in the build's own cache folder
// (ARC_TEST_CACHE_HOME), never in the user's: it is set here, before any test runs, however
// the program was started.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/assertion.h"

int main(int argc, char** argv) {
    setenv("XDG_CACHE_HOME", ARC_TEST_CACHE_HOME, 1);
    engine::setAssertMode(engine::AssertMode::abort);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
