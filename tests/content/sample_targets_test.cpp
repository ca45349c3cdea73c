// The sample package ships its printed pages as pictures (targets/), drawn by make_targets and
// committed so that the package stands alone. They must be what the program draws from the
// package now: the same files, each of the same size and the same pixels, within a tolerance,
// since the program's fonts are the system's and another version of a font moves a few edges
// of the text. A page whose book changed (a title, a scene moved, another seed) differs far more.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/backends/desktop/png_image.h"
#include "support/files.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr engine::PictureLimits pageLimits{16u << 20, 4096, 4096};
// A pixel differs when one of its channels is off by more than this.
constexpr int channelTolerance = 48;
// At most this share of a page's pixels may differ.
constexpr double differingShare = 0.01;

// Runs the built program on the sample package, drawing into `out`; its exit status.
int drawPages(const fs::path& out) {
    std::vector<std::string> args{ARC_MAKE_TARGETS, testing_support::sampleFolders().samplePackage.string(), out.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(SampleTargets, TheCommittedPagesAreWhatMakeTargetsDraws) {
    testing_support::TempDir dir;
    ASSERT_EQ(drawPages(dir.path()), 0);
    const fs::path committed = testing_support::sampleFolders().samplePackage / "targets";
    const std::set<std::string> drawn = filesIn(dir.path());
    ASSERT_EQ(filesIn(committed), drawn) << "draw them again: make_targets content/sample_package content/sample_package/targets";
    for (const std::string& name : drawn) {
        SCOPED_TRACE(name);
        std::string error;
        const engine::RgbaImage want = engine::readPng(dir.path() / name, error, pageLimits);
        const engine::RgbaImage have = engine::readPng(committed / name, error, pageLimits);
        ASSERT_FALSE(want.empty() || have.empty()) << error;
        ASSERT_EQ(have.width, want.width);
        ASSERT_EQ(have.height, want.height);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < want.pixels.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(int{want.pixels[i + c]} - int{have.pixels[i + c]}) > channelTolerance) {
                    ++differing;
                    break;
                }
        const double share = static_cast<double>(differing) / (static_cast<double>(want.width) * want.height);
        EXPECT_LE(share, differingShare) << "draw them again: make_targets content/sample_package content/sample_package/targets";
    }
}

}  // namespace
