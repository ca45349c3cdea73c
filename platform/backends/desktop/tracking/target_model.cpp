#include "platform/backends/desktop/tracking/target_model.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>


#include "platform/backends/desktop/tracking/feature_cache.h"
#include "platform/backends/desktop/picture_file.h"

namespace engine {

namespace {
// Features at ten scales a factor 1.2 apart, so that a page is matched from filling the frame
// down to about a fifth of the working size; a low corner threshold keeps blurred frames in reach.
constexpr int featureCount = 1000;
constexpr float pyramidScale = 1.2f;
constexpr int pyramidLevels = 10;
constexpr int edgeThreshold = 15;
constexpr int fastThreshold = 12;
// Follow corners: the strongest few hundred, at least 10 working pixels apart.
constexpr int anchorCount = 220;
constexpr double anchorQuality = 0.01;
constexpr double anchorSpacing = 10.0;
// The tracker's version, as the feature cache knows it: any change to the values above or to how
// the features are built must change this text, so that cached features are rebuilt.
constexpr std::string_view trackerVersion = "orb 1000 1.2 10 15 12; corners 220 0.01 10; side 640; v1";

CachedFeatures buildFeatures(const TargetModel& m) {
    CachedFeatures f;
    auto orb = cv::ORB::create(featureCount, pyramidScale, pyramidLevels, edgeThreshold, 0, 2, cv::ORB::HARRIS_SCORE,
                               31, fastThreshold);
    std::vector<cv::KeyPoint> keypoints;
    orb->detectAndCompute(m.working, cv::noArray(), keypoints, f.descriptors);
    const double toImage = 1.0 / m.scale;
    for (const cv::KeyPoint& k : keypoints)
        f.keypoints.emplace_back(static_cast<float>((k.pt.x + 0.5) * toImage - 0.5),
                                 static_cast<float>((k.pt.y + 0.5) * toImage - 0.5));
    std::vector<cv::Point2f> corners;
    cv::goodFeaturesToTrack(m.working, corners, anchorCount, anchorQuality, anchorSpacing);
    for (const cv::Point2f& c : corners)
        f.anchors.emplace_back(static_cast<float>((c.x + 0.5) * toImage - 0.5),
                               static_cast<float>((c.y + 0.5) * toImage - 0.5));
    return f;
}
}  // namespace

std::array<cv::Point2f, 4> TargetModel::pageCorners() const {
    const float w = static_cast<float>(imageSize.width) - 0.5f, h = static_cast<float>(imageSize.height) - 0.5f;
    return {cv::Point2f(-0.5f, -0.5f), cv::Point2f(w, -0.5f), cv::Point2f(w, h), cv::Point2f(-0.5f, h)};
}

cv::Matx33d TargetModel::imageToWorking() const {
    const double shift = 0.5 * scale - 0.5;
    return {scale, 0, shift, 0, scale, shift, 0, 0, 1};
}

std::optional<TargetModel> loadTargetModel(const std::string& name, const std::filesystem::path& image,
                                           float printedWidth, const std::filesystem::path& cacheDir,
                                           const PictureLimits& limits, std::string& error) {
    std::optional<RgbImage> rgb = readRgbImage(image, error, limits);
    if (!rgb) {
        error = image.string() + " " + error;
        return std::nullopt;
    }
    if (rgb->width < 32 || rgb->height < 32) {
        error = image.string() + " is too small to track (" + std::to_string(rgb->width) + "x" +
                std::to_string(rgb->height) + ")";
        return std::nullopt;
    }
    TargetModel m;
    m.name = name;
    m.printedWidth = printedWidth;
    m.imageSize = {rgb->width, rgb->height};
    cv::Mat grey;
    cv::cvtColor(cv::Mat(rgb->height, rgb->width, CV_8UC3, rgb->rgb.data()), grey, cv::COLOR_RGB2GRAY);
    m.scale = static_cast<double>(workingSide) / std::max(rgb->width, rgb->height);
    cv::resize(grey, m.working, cv::Size(cvRound(rgb->width * m.scale), cvRound(rgb->height * m.scale)), 0, 0,
               m.scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    m.scale = static_cast<double>(m.working.cols) / rgb->width;

    const std::string_view pixels(reinterpret_cast<const char*>(rgb->rgb.data()), rgb->rgb.size());
    const FeatureKey key{pictureHash(pixels, m.imageSize), versionHash(trackerVersion), m.imageSize};
    std::optional<CachedFeatures> features = readCachedFeatures(cacheDir, key);
    if (!features) {
        features = buildFeatures(m);
        writeCachedFeatures(cacheDir, key, *features);
    }
    m.keypoints = std::move(features->keypoints);
    m.descriptors = std::move(features->descriptors);
    m.anchors = std::move(features->anchors);
    return m;
}

}  // namespace engine
