// The main of every test program. A broken ARC_ASSERT aborts the test that broke it, whatever
// build the program comes from: a test must never go on past a programmer error. A program run
// by hand, outside CTest (which gives every test a home and a cache folder of the build's own,
// and says so with ARC_TEST), still never writes into the user's cache: its cache folder, and
// that of every app it starts, is one below the system's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/assertion.h"

int main(int argc, char** argv) {
    engine::setAssertMode(engine::AssertMode::abort);
    if (!std::getenv("ARC_TEST") || !std::getenv("XDG_CACHE_HOME")) {
        const std::filesystem::path cache = std::filesystem::temp_directory_path() / "ar-companion-test-cache";
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
