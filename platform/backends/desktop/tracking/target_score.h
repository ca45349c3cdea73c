// How well each target picture of a set can be found, from 0 (never) to 100 (as well as any),
// judged on the tracker's own detection features (target_model.h) of every picture of the set.
// A picture is scored against the others, so the same picture scores differently in another set.
//
// For each picture, in order:
//   1. Its rival distance per feature: the Hamming distance from the feature's descriptor to the
//      nearest descriptor that a frame's feature could take for it, that is any feature of
//      another picture of the set, or a feature of the same picture more than 12 image pixels
//      away (the same spot found at two scales is no rival).
//   2. A feature is distinct when its rival distance is more than 16 bits (of 256): a
//      frame's view of it up to about 40 bits off is then still clearly nearer to it than to
//      the rival, as the tracker's ratio test (0.8) asks; nearer rivals leave the view of it to
//      chance.
//   3. amount   = min(1, distinct features / 300): enough matches survive blur, a far page
//                 and a hand over part of it;
//      spread   = min(1, covered cells / (0.7 x 64)), where the picture is cut into 8 x 8 cells
//                 and a cell is covered when it holds at least 2 distinct features: a page seen
//                 only in part is still found, and its corners are fitted from points all over
//                 it (0.7 leaves room for margins);
//      distinct = distinct features / features: repeated patterns (rows of the same word, a
//                 tiled background) and pictures that look alike match the wrong spot or the
//                 wrong page.
//   4. score = round(100 x amount x spread x distinct).
// A plain gradient has no features (0); a page of one line of text repeated has many features,
// spread everywhere, but few distinct ones; two copies of one picture leave neither distinct.
#pragma once

#include <vector>

#include "platform/backends/desktop/tracking/target_model.h"
#include "platform/backends/desktop/tracking/target_set_score.h"

namespace engine {

struct TargetScore {
    int score = 0;  // 0 ... 100
    int features = 0;
    int distinctFeatures = 0;
    double amount = 0.0, spread = 0.0, distinct = 0.0;  // each 0 ... 1, as above
};

// One score per model, in the same order; a model without features scores 0.
[[nodiscard]] std::vector<TargetScore> scoreTargets(const std::vector<TargetModel>& targets);

}  // namespace engine
