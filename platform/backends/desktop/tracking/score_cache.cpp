/*
 * Keeps the scores of a whole target set in one binary file, so that an unchanged set is not
 * scored again. The key hashes the set's contents and the scoring version, and it serves both as
 * the file's name and as a check inside the file. A lookup that fails for whatever reason leads to
 * scoring and a fresh write, and a failed write is silent, because the scores are returned either
 * way. Values are stored as raw memory, so the layout and byte order are those of the machine that
 * wrote them.
 */
#include "platform/backends/desktop/tracking/score_cache.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/backends/desktop/tracking/feature_cache.h"

namespace engine {

namespace {
constexpr std::uint32_t magic = 0x41524353;  // "ARCS"
// Any change to the score's formula or its constants must change this text.
constexpr std::string_view scoreVersion = "target score v1";

std::filesystem::path fileFor(const std::filesystem::path& dir, std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.scores", static_cast<unsigned long long>(key));
    return dir / name;
}

template <class T>
void append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The fields of one score, as they are kept.
struct Stored {
    // Four 4-byte integers fill 16 bytes, so the doubles follow without hidden padding, whose
    // bytes would be indeterminate in the file.
    std::int32_t score, features, distinctFeatures, zero;  // zero: the doubles' alignment, written too
    double amount, spread, distinct;
};
}  // namespace

std::uint64_t scoreKey(const std::vector<TargetModel>& targets) {
    std::string bytes;
    for (const TargetModel& t : targets) {
        // Sizes and counts go in before the data they describe, so bytes cannot move from one
        // field or target to the next and still give the same string.
        append(bytes, static_cast<std::int32_t>(t.imageSize.width));
        append(bytes, static_cast<std::int32_t>(t.imageSize.height));
        append(bytes, static_cast<std::uint32_t>(t.keypoints.size()));
        bytes.append(reinterpret_cast<const char*>(t.keypoints.data()), t.keypoints.size() * sizeof(cv::Point2f));
        // A matrix that is a view into a larger one has gaps between its rows; the clone packs
        // them, so that one append covers all the descriptors.
        const cv::Mat d = t.descriptors.isContinuous() ? t.descriptors : t.descriptors.clone();
        append(bytes, static_cast<std::uint32_t>(d.rows));
        append(bytes, static_cast<std::uint32_t>(d.cols));
        bytes.append(reinterpret_cast<const char*>(d.data), d.total() * d.elemSize());
    }
    return featureKey(bytes, scoreVersion);
}

std::optional<std::vector<TargetScore>> readCachedScores(const std::filesystem::path& dir, std::uint64_t key,
                                                         std::size_t count) {
    if (dir.empty()) return std::nullopt;
    std::ifstream in(fileFor(dir, key), std::ios::binary);
    std::uint32_t fileMagic = 0;
    std::uint64_t fileKey = 0, fileCount = 0;
    in.read(reinterpret_cast<char*>(&fileMagic), sizeof fileMagic);
    in.read(reinterpret_cast<char*>(&fileKey), sizeof fileKey);
    in.read(reinterpret_cast<char*>(&fileCount), sizeof fileCount);
    // The count is compared with the caller's before the vector is sized, so a damaged count
    // cannot cause a huge allocation.
    if (!in || fileMagic != magic || fileKey != key || fileCount != count) return std::nullopt;
    std::vector<TargetScore> scores(count);
    for (TargetScore& s : scores) {
        Stored kept{};
        if (!in.read(reinterpret_cast<char*>(&kept), sizeof kept)) return std::nullopt;
        // NaN fails both comparisons and is therefore rejected as well.
        const auto share = [](double v) { return v >= 0.0 && v <= 1.0; };
        if (kept.zero != 0 || kept.score < 0 || kept.score > 100 || kept.features < 0 || kept.distinctFeatures < 0 ||
            kept.distinctFeatures > kept.features || !share(kept.amount) || !share(kept.spread) || !share(kept.distinct))
            return std::nullopt;
        s = {kept.score, kept.features, kept.distinctFeatures, kept.amount, kept.spread, kept.distinct};
    }
    // Bytes after the last score mean that the file is not what was written. With a 20-byte header
    // and 40 bytes a score, two scores must end at byte 100.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return scores;
}

void writeCachedScores(const std::filesystem::path& dir, std::uint64_t key, const std::vector<TargetScore>& scores) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path final = fileFor(dir, key);
    std::filesystem::path temp = final;
    // The random part keeps two processes that store the same set from writing into one temporary
    // file. It stays in the same directory, so the rename does not cross file systems.
    temp += "." + std::to_string(std::random_device{}()) + ".tmp";
    {
        std::string bytes;
        append(bytes, magic);
        append(bytes, key);
        append(bytes, static_cast<std::uint64_t>(scores.size()));
        for (const TargetScore& s : scores)
            append(bytes, Stored{s.score, s.features, s.distinctFeatures, 0, s.amount, s.spread, s.distinct});
        std::ofstream out(temp, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A directory that could not be created also shows up here, as a stream that never opened.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // The block above has closed the stream by now. Readers find either the earlier file or the
    // complete new one under the final name.
    std::filesystem::rename(temp, final, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

std::vector<TargetScore> cachedScores(const std::vector<TargetModel>& targets, const std::filesystem::path& dir) {
    const std::uint64_t key = scoreKey(targets);
    // The target count is passed along so that a result always has one score per target.
    if (std::optional<std::vector<TargetScore>> kept = readCachedScores(dir, key, targets.size())) return *kept;
    std::vector<TargetScore> scores = scoreTargets(targets);
    writeCachedScores(dir, key, scores);
    return scores;
}

}  // namespace engine
