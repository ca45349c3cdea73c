/*
 * Loads the set's models, gets their scores by way of the score cache and passes on just the
 * whole-number score of each.
 */
#include "platform/backends/desktop/tracking/target_set_score.h"

#include "platform/backends/desktop/tracking/score_cache.h"
#include "platform/backends/desktop/tracking/target_set.h"

namespace engine {

std::vector<int> scoreTargetSet(const std::vector<TargetDescription>& targets, const TargetFiles& files,
                                std::vector<std::string>& errors) {
    // A picture that fails to load still takes its place as an empty model.
    const std::vector<TargetScore> scores = cachedScores(loadTargetSet(targets, files, errors), files.cacheDir);
    std::vector<int> out;
    for (const TargetScore& s : scores) out.push_back(s.score);
    return out;
}

}  // namespace engine
