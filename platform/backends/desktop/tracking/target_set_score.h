// The scores of the targets that the content declares (target_score.h), for the content check:
// each target's model is loaded as the tracker loads it (target_set.h: features from the feature
// cache), the set is scored as one, and the scores are kept beside the features (score_cache.h).
// Only the check scores targets: the tracker never needs a score to run.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/desktop/tracking/target_files.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

// The score below which a picture is worth replacing before the book is printed.
inline constexpr int goodTargetScore = 60;

// One score (0 ... 100) per description, in the same order; a target whose picture cannot be
// loaded scores 0 and adds its line to `errors`.
[[nodiscard]] std::vector<int> scoreTargetSet(const std::vector<TargetDescription>& targets, const TargetFiles& files,
                                              std::vector<std::string>& errors);

}  // namespace engine
