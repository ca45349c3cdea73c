// The runner's own output carries outside text escaped where it prints it: --check-content's
// problem lines on stderr and the package's name in the line that finds no problems, and the
// reason a video cannot be read, as the evaluation prints it and as the camera tracking's log
// line does. Each road is fed texts that try to forge a line. (The flag errors that quote a
// value are in the runner's flag table, a track log's in the tracking flags' table.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/app_under_xvfb.h"
#include "support/forged_lines.h"

namespace {

namespace fs = std::filesystem;

struct Road {
    const char* what;
    // The runner's arguments for `text`, given a folder of the run's own.
    std::function<std::vector<std::string>(const std::string& text, const fs::path& dir)> arguments;
};

TEST(EscapedOutput, EveryRoadOfTheRunnerEscapesTheTextAndForgesNoLine) {
    const Road roads[] = {
        {"a problem line of --check-content",
         [](const std::string& text, const fs::path& dir) -> std::vector<std::string> {
             testing_support::writeOneComponentPackage(dir, "one", text);
             return {"--check-content", dir.string()};
         }},
        {"the package's name in the line of --check-content that finds no problems",
         [](const std::string& text, const fs::path& dir) -> std::vector<std::string> {
             testing_support::writeOneComponentPackage(dir, text, "GroupFader");
             return {"--check-content", dir.string()};
         }},
        {"a video the evaluation cannot read (--track-video)",
         [](const std::string& text, const fs::path& dir) -> std::vector<std::string> {
             return {"--track-video", (dir / text).string()};
         }},
        {"a video the camera tracking cannot read (--video)",
         [](const std::string& text, const fs::path& dir) -> std::vector<std::string> {
             return {"--headless", "--fixed-delta", "--frames", "1", "--config-dir", (dir / "config").string(),
                     "--video", (dir / text).string()};
         }},
    };
    for (const Road& road : roads) {
        for (const std::string& text : testing_support::forgingTexts()) {
            SCOPED_TRACE(road.what);
            testing_support::TempDir dir;
            const app_testing::AppProcess run = app_testing::runApp(road.arguments(text, dir.path()), {}, 20.0);
            ASSERT_GE(run.exitCode, 0);
            std::vector<std::string> lines = testing_support::outputLines(run.out);
            for (std::string& line : testing_support::outputLines(run.errors)) lines.push_back(std::move(line));
            EXPECT_TRUE(testing_support::holdsEscaped(lines, text));
        }
    }
}

}  // namespace
