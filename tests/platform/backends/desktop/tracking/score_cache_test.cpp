// The score cache gives back exactly what was kept for a key, and nothing for a file that is
// short, damaged, of another key or of another number of targets.
#include "platform/backends/desktop/tracking/score_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/files.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

const std::vector<TargetScore> kept = {{80, 1000, 800, 1.0, 0.9, 0.8}, {0, 0, 0, 0.0, 0.0, 0.0}};

// Returns the first entry met, or an empty path if there is none. That is enough here because each
// case has a fresh folder with one write into it.
std::filesystem::path onlyFileIn(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) return entry.path();
    return {};
}

TEST(ScoreCache, GivesBackWhatWasKeptAndNothingForABadFile) {
    const struct {
        const char* what;
        // Runs between the write and the read. The lambdas capture nothing, which lets them
        // convert to this plain function pointer.
        void (*spoil)(const std::filesystem::path& file);
        // The key to read with. The file is written under key 7 in each case, so 8 must find
        // nothing.
        std::uint64_t key;
        std::size_t count;
        bool read;
    } cases[] = {
        {"the file as written", [](const std::filesystem::path&) {}, 7, 2, true},
        {"another key", [](const std::filesystem::path&) {}, 8, 2, false},
        {"another number of targets", [](const std::filesystem::path&) {}, 7, 3, false},
        {"a short file", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 1); }, 7, 2, false},
        {"a longer file", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app) << 'x'; }, 7, 2, false},
        {"a score out of range",
         [](const std::filesystem::path& f) {
             std::string bytes = testing_support::readFile(f);
             // Changes one byte in place, from 80 to 127, so the file keeps its length and a
             // length check alone would not refuse it.
             bytes[20] = '\x7f';  // the first score's lowest byte: 127
             testing_support::writeFile(f, bytes);
         },
         7, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        writeCachedScores(dir.path(), 7, kept);
        c.spoil(onlyFileIn(dir.path()));
        const std::optional<std::vector<TargetScore>> read = readCachedScores(dir.path(), c.key, c.count);
        // Stops the test on a mismatch, so the loop below runs only for the case that expects
        // scores, whose count of 2 matches kept.
        ASSERT_EQ(read.has_value(), c.read);
        if (read)
            for (std::size_t i = 0; i < kept.size(); ++i) {
                // Compared exactly, with no tolerance: the cache must return the stored values
                // unchanged.
                EXPECT_EQ((*read)[i].score, kept[i].score);
                EXPECT_EQ((*read)[i].distinctFeatures, kept[i].distinctFeatures);
                EXPECT_EQ((*read)[i].spread, kept[i].spread);
            }
    }
}

}  // namespace
