// The target scores kept beside the feature cache (feature_cache.h), so that a later check of the
// same set skips the matching. A score belongs to its whole set (target_score.h), so one file
// holds the scores of one set, named after a hash of every model's picture size, features and
// descriptors in set order and of the scoring's version: another set, another picture or a
// changed formula never reads stale scores. Written to a temporary name and renamed into place;
// a damaged, short or foreign file reads as absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/backends/desktop/tracking/target_model.h"
#include "platform/backends/desktop/tracking/target_score.h"

namespace engine {

[[nodiscard]] std::uint64_t scoreKey(const std::vector<TargetModel>& targets);

// Nullopt unless the file holds exactly `count` scores for `key`; an empty `dir` holds none.
[[nodiscard]] std::optional<std::vector<TargetScore>> readCachedScores(const std::filesystem::path& dir,
                                                                       std::uint64_t key, std::size_t count);
// Best effort, as the feature cache.
void writeCachedScores(const std::filesystem::path& dir, std::uint64_t key, const std::vector<TargetScore>& scores);

// The scores of `targets`, from the cache in `dir` when it holds them, else computed and kept there.
[[nodiscard]] std::vector<TargetScore> cachedScores(const std::vector<TargetModel>& targets,
                                                    const std::filesystem::path& dir);

}  // namespace engine
