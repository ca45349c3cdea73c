// --check-content scores every target picture of the package: one line each on stdout, in the
// package's order, and a warning on stderr for a picture below the good score, which does not
// fail the check. The sample pages all score well; a copy of the sample package whose second
// page is a plain gradient warns about that page alone.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/app_under_xvfb.h"
#include "platform/backends/desktop/png_image.h"
#include "support/files.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

namespace app_testing {
namespace {

// The score on each "target NAME: score N" line of `out`, in order.
std::vector<std::pair<std::string, int>> scoresIn(const std::string& out) {
    std::vector<std::pair<std::string, int>> scores;
    const std::regex line("target (\\S+): score (\\d+)\n");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        scores.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
    return scores;
}

TEST(CheckContentScores, EachTargetHasItsScoreAndAPoorOneIsAWarning) {
    const testing_support::TempDir dir;
    const std::filesystem::path copy = dir.path() / "book";
    std::filesystem::copy(testing_support::sampleFolders().samplePackage, copy, std::filesystem::copy_options::recursive);
    engine::RgbImage gradient{840, 1188, {}};
    for (int row = 0; row < gradient.height; ++row)
        for (int col = 0; col < gradient.width; ++col)
            for (int c = 0; c < 3; ++c) gradient.rgb.push_back(static_cast<std::uint8_t>(40 + row / 8 + c * 20));
    std::filesystem::create_directories(copy / "targets");
    std::string error;
    ASSERT_TRUE(engine::writePng(copy / "targets/gradient.png", gradient, error)) << error;
    std::string book = testing_support::readFile(copy / "templates/book.json");
    const std::string page = "\"imageFile\": \"target-2.png\"";
    ASSERT_NE(book.find(page), std::string::npos);
    book.replace(book.find(page), page.size(), "\"imageFile\": \"gradient.png\"");
    testing_support::writeFile(copy / "templates/book.json", book);

    const struct {
        const char* what;
        std::filesystem::path package;
        int poorTarget;  // 1-based, 0: none
    } cases[] = {{"the sample package", testing_support::sampleFolders().samplePackage, 0},
                 {"its second page a plain gradient", copy, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AppProcess run = runApp({"--check-content", c.package.string()}, {}, 60.0);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const auto scores = scoresIn(run.out);
        ASSERT_EQ(scores.size(), 5u) << run.out;
        for (int t = 1; t <= 5; ++t) {
            EXPECT_EQ(scores[t - 1].first, "target-" + std::to_string(t));
            if (t == c.poorTarget) EXPECT_LT(scores[t - 1].second, 60);
            else EXPECT_GE(scores[t - 1].second, 60);
        }
        EXPECT_NE(run.out.find(": no problems\n"), std::string::npos) << run.out;
        const std::string warning = c.poorTarget ? "ar-companion: warning: target target-" + std::to_string(c.poorTarget) +
                                                       ": score " + std::to_string(scores[c.poorTarget - 1].second) +
                                                       " is below 60, so the page may be hard to find (too few "
                                                       "features, crowded in one part, or repeated)\n"
                                                 : "";
        EXPECT_EQ(run.errors, warning);
    }
}

}  // namespace
}  // namespace app_testing
