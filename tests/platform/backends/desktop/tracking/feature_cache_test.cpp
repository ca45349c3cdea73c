// The feature cache is outside input: a page's features are read back as they were written, and
// a file that is truncated, corrupted, foreign (another picture's, or no cache file at all) or
// whose points leave the picture is ignored; the target gets the features built afresh, and the
// file is written again whole. The cache is keyed by the picture's content, so the same picture
// under another name and in another folder is prepared once.
#include "platform/backends/desktop/tracking/feature_cache.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/backends/desktop/tracking/target_model.h"
#include "platform/backends/desktop/tracking/clip_fixture.h"
#include "support/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tracking_tests::samplePictureLimits;

const fs::path pageOne = fs::path(ARC_TARGETS_DIR) / "target-1.png";
const fs::path pageTwo = fs::path(ARC_TARGETS_DIR) / "target-2.png";

TargetModel load(const fs::path& picture, const fs::path& cacheDir) {
    std::string error;
    std::optional<TargetModel> model = loadTargetModel("page", picture, 0.21f, cacheDir, samplePictureLimits, error);
    EXPECT_TRUE(model) << error;
    return model ? std::move(*model) : TargetModel{};
}

// The one cache file of `dir`, and its key as its name and the sample page's size give it.
std::pair<fs::path, FeatureKey> onlyFile(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    if (files.empty()) return {};
    unsigned long long picture = 0, version = 0;
    EXPECT_EQ(std::sscanf(files[0].filename().c_str(), "%16llx-%16llx.features", &picture, &version), 2);
    return {files[0], {picture, version, {840, 1188}}};
}

bool sameFeatures(const TargetModel& a, const CachedFeatures& b) {
    return a.keypoints == b.keypoints && a.anchors == b.anchors && a.descriptors.size() == b.descriptors.size() &&
           cv::norm(a.descriptors, b.descriptors, cv::NORM_HAMMING) == 0;
}

TEST(FeatureCache, APageIsPreparedOnceWhereverItsPictureLies) {
    testing_support::TempDir cache, elsewhere;
    const TargetModel built = load(pageOne, cache.path());
    const auto [file, key] = onlyFile(cache.path());
    const std::optional<CachedFeatures> read = readCachedFeatures(cache.path(), key);
    ASSERT_TRUE(read);
    EXPECT_TRUE(sameFeatures(built, *read));
    EXPECT_FALSE(built.keypoints.empty());

    // The same picture under another name, in another folder: the file already there serves it.
    fs::copy_file(pageOne, elsewhere.path() / "chapter-one.png");
    const fs::file_time_type written = fs::last_write_time(file);
    const TargetModel again = load(elsewhere.path() / "chapter-one.png", cache.path());
    EXPECT_TRUE(sameFeatures(again, *read));
    EXPECT_EQ(onlyFile(cache.path()).first, file);
    EXPECT_EQ(fs::last_write_time(file), written);
}

TEST(FeatureCache, AFileItCannotTrustIsIgnoredAndWrittenAgain) {
    testing_support::TempDir reference, other;
    const TargetModel built = load(pageOne, reference.path());
    const std::string sound = testing_support::readFile(onlyFile(reference.path()).first);
    (void)load(pageTwo, other.path());
    const std::string foreign = testing_support::readFile(onlyFile(other.path()).first);
    std::string flipped = sound;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"truncated in its header", sound.substr(0, 12)},
        {"empty", ""},
        {"corrupted", flipped},
        {"with bytes after its end", sound + "more"},
        {"another picture's file", foreign},
        {"no cache file at all", testing_support::readFile(pageOne).substr(0, 4096)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir cache;
        (void)load(pageOne, cache.path());
        const auto [file, key] = onlyFile(cache.path());
        testing_support::writeFile(file, c.bytes);
        EXPECT_FALSE(readCachedFeatures(cache.path(), key));
        const TargetModel rebuilt = load(pageOne, cache.path());
        EXPECT_TRUE(sameFeatures(built, {rebuilt.keypoints, rebuilt.descriptors, rebuilt.anchors}));
        EXPECT_EQ(testing_support::readFile(file), sound);
    }
}

// A file whose checksum holds but whose points lie outside the picture is refused too: what it
// says is checked, not only that it came whole.
TEST(FeatureCache, PointsOutsideThePictureAreNotTrusted) {
    testing_support::TempDir cache;
    const TargetModel built = load(pageOne, cache.path());
    const auto [file, key] = onlyFile(cache.path());
    for (const cv::Point2f outside : {cv::Point2f(-3.0f, 10.0f), cv::Point2f(10.0f, 1188.0f), cv::Point2f(NAN, 1.0f)}) {
        SCOPED_TRACE(std::to_string(outside.x) + "," + std::to_string(outside.y));
        CachedFeatures features{built.keypoints, built.descriptors, built.anchors};
        features.anchors.back() = outside;
        writeCachedFeatures(cache.path(), key, features);
        EXPECT_FALSE(readCachedFeatures(cache.path(), key));
    }
}

}  // namespace
}  // namespace engine
