/*
 * Scores each picture by how far its features stand from anything they could be mistaken for. A
 * search inside the picture gives each feature a first rival distance, and a second search over
 * the stacked descriptors of the other pictures can only lower it. The features that stay above
 * the threshold are then counted, in total and per grid cell, and the counts become the three
 * factors of the score. Models that cannot be scored keep zeros and are left out as rivals too.
 */
#include "platform/backends/desktop/tracking/target_score.h"

#include <opencv2/features2d.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Measured in the image file's pixels, not working pixels: in a picture 1280 pixels wide and less
// tall, 12 of them are 6 working pixels.
constexpr float sameSpot = 12.0f;  // image pixels
constexpr float distinctBits = 16.0f;
constexpr double fullAmount = 300.0;
constexpr int gridSide = 8;
constexpr int cellFeatures = 2;
constexpr double fullSpread = 0.7;
// Neighbours looked at within one picture: enough to step over the same spot at other scales.
constexpr int selfNeighbours = 8;

// Each feature's nearest descriptor of the same picture that lies elsewhere on it.
std::vector<float> selfRivals(const TargetModel& t) {
    // 256 is the largest distance 32-byte descriptors can have, so a feature for which no rival
    // turns up counts as distinct.
    std::vector<float> rivals(static_cast<std::size_t>(t.descriptors.rows), 256.0f);
    if (t.descriptors.rows < 2) return rivals;
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(t.descriptors, t.descriptors, knn, std::min(selfNeighbours, t.descriptors.rows));
    for (const std::vector<cv::DMatch>& near : knn)
        for (const cv::DMatch& m : near) {
            const cv::Point2f a = t.keypoints[static_cast<std::size_t>(m.queryIdx)];
            const cv::Point2f b = t.keypoints[static_cast<std::size_t>(m.trainIdx)];
            // The picture is matched against itself, so a feature can meet itself at distance 0.
            // Neighbours come nearest first, so the first one that passes is the rival.
            if (m.trainIdx == m.queryIdx || cv::norm(a - b) <= sameSpot) continue;
            rivals[static_cast<std::size_t>(m.queryIdx)] = m.distance;
            break;
        }
    return rivals;
}

// Rows and keypoints must pair up, because the row number is used to look up the position.
bool scorable(const TargetModel& t) {
    return t.descriptors.rows > 0 && t.descriptors.type() == CV_8U &&
           static_cast<std::size_t>(t.descriptors.rows) == t.keypoints.size();
}
}  // namespace

std::vector<TargetScore> scoreTargets(const std::vector<TargetModel>& targets) {
    std::vector<TargetScore> scores(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const TargetModel& model = targets[t];
        if (!scorable(model)) continue;
        std::vector<float> rivals = selfRivals(model);

        std::vector<cv::Mat> others;
        // vconcat needs equal widths and types, hence the check on each picture.
        for (std::size_t o = 0; o < targets.size(); ++o)
            if (o != t && scorable(targets[o]) && targets[o].descriptors.cols == model.descriptors.cols)
                others.push_back(targets[o].descriptors);
        if (!others.empty()) {
            cv::Mat all;
            cv::vconcat(others, all);
            std::vector<cv::DMatch> nearest;
            cv::BFMatcher(cv::NORM_HAMMING).match(model.descriptors, all, nearest);
            for (const cv::DMatch& m : nearest) {
                float& rival = rivals[static_cast<std::size_t>(m.queryIdx)];
                rival = std::min(rival, m.distance);
            }
        }

        std::vector<int> cells(gridSide * gridSide, 0);
        TargetScore& s = scores[t];
        s.features = model.descriptors.rows;
        for (std::size_t k = 0; k < rivals.size(); ++k) {
            if (rivals[k] <= distinctBits) continue;
            ++s.distinctFeatures;
            const cv::Point2f at = model.keypoints[k];
            // Adding 0.5 measures from the page's edge instead of the first pixel's centre. At
            // width 640, x = 639.5 gives column 8, which the clamp brings back to 7.
            const int col = std::clamp(static_cast<int>((at.x + 0.5f) * gridSide / model.imageSize.width), 0, gridSide - 1);
            const int row = std::clamp(static_cast<int>((at.y + 0.5f) * gridSide / model.imageSize.height), 0, gridSide - 1);
            ++cells[static_cast<std::size_t>(row * gridSide + col)];
        }
        const auto covered = std::count_if(cells.begin(), cells.end(), [](int n) { return n >= cellFeatures; });
        s.amount = std::min(1.0, s.distinctFeatures / fullAmount);
        // 0.7 x 64 is 44.8, so 45 covered cells already give the full 1.
        s.spread = std::min(1.0, static_cast<double>(covered) / (fullSpread * static_cast<double>(cells.size())));
        s.distinct = static_cast<double>(s.distinctFeatures) / s.features;
        // With 240 distinct features of 400 and 30 covered cells: 0.8 x 0.67 x 0.6 gives 32.
        s.score = static_cast<int>(std::lround(100.0 * s.amount * s.spread * s.distinct));
    }
    return scores;
}

}  // namespace engine
