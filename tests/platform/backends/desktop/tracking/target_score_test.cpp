// The target score over sets of pictures: the sample pages score well in their own set; a plain
// gradient, a page of one line of text repeated and a picture crowded into one corner score
// poorly; a picture that is in a set
// twice scores lower than alone, since each copy is a rival of the other.
#include "platform/backends/desktop/tracking/target_score.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "platform/backends/desktop/tracking/clip_fixture.h"

using namespace engine;
using namespace tracking_tests;

namespace {

cv::Mat gradient() {
    cv::Mat out(1188, 840, CV_8UC3);
    for (int row = 0; row < out.rows; ++row)
        out.row(row).setTo(cv::Scalar(60 + row * 160 / out.rows, 90 + row * 120 / out.rows, 200 - row * 100 / out.rows));
    return out;
}

cv::Mat repeatedText() {
    cv::Mat out(1188, 840, CV_8UC3, cv::Scalar(245, 245, 245));
    for (int row = 0; row < 34; ++row)
        cv::putText(out, "The river flows on and on.", cv::Point(40, 50 + row * 33), cv::FONT_HERSHEY_DUPLEX, 1.2,
                    cv::Scalar(30, 30, 30), 2);
    return out;
}

// A sample page shrunk into the top-left corner of a blank page: its features are many and
// distinct, but all in one place.
cv::Mat inACorner() {
    cv::Mat out(1188, 840, CV_8UC3, cv::Scalar(250, 250, 250));
    cv::resize(samplePictures()[2], out(cv::Rect(0, 0, 210, 297)), cv::Size(210, 297), 0, 0, cv::INTER_AREA);
    return out;
}

// The pictures as tracker models, built without a cache from files of their own.
std::vector<TargetModel> modelsOf(const std::vector<cv::Mat>& pictures) {
    testing_support::TempDir dir;
    std::vector<TargetModel> models;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::filesystem::path file = dir.path() / ("page-" + std::to_string(i) + ".png");
        std::string error;
        EXPECT_TRUE(writePicture(file, pictures[i], error)) << error;
        std::optional<TargetModel> model = loadTargetModel(file.stem().string(), file, 0.21f, {}, samplePictureLimits, error);
        EXPECT_TRUE(model) << error;
        if (model) models.push_back(std::move(*model));
    }
    return models;
}

TEST(TargetScore, TheSamplePagesScoreWellAndPoorPicturesBadly) {
    const std::vector<TargetScore> samples = scoreTargets(modelsOf(samplePictures()));
    ASSERT_EQ(samples.size(), samplePictures().size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_GE(samples[i].score, goodTargetScore) << "target-" << i + 1;
        EXPECT_LE(samples[i].score, 100);
    }
    const struct {
        const char* name;
        cv::Mat picture;
    } poor[] = {{"plain gradient", gradient()}, {"repeated text", repeatedText()}, {"picture in a corner", inACorner()}};
    for (const auto& p : poor) {
        const std::vector<TargetScore> alone = scoreTargets(modelsOf({p.picture}));
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_LT(alone[0].score, goodTargetScore) << p.name;
        EXPECT_GE(alone[0].score, 0);
    }
}

TEST(TargetScore, EachOfTwoCopiesOfAPictureScoresLowerThanItAlone) {
    const cv::Mat page = samplePictures()[1];
    const std::vector<TargetScore> alone = scoreTargets(modelsOf({page}));
    const std::vector<TargetScore> twice = scoreTargets(modelsOf({page, page}));
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(twice.size(), 2u);
    for (const TargetScore& copy : twice) EXPECT_LT(copy.score, alone[0].score);
    EXPECT_GE(alone[0].score, goodTargetScore);
}

TEST(TargetScore, AModelWithoutFeaturesScoresZero) {
    const std::vector<TargetScore> scores = scoreTargets({TargetModel{}});
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 0);
}

}  // namespace
