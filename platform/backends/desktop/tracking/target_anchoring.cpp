#include "platform/backends/desktop/tracking/target_anchoring.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

#include "platform/backends/desktop/tracking/page_geometry.h"

namespace engine {

namespace {
constexpr int roiMargin = 24;
constexpr float edgeMargin = 10.0f;
constexpr float roundTrip = 0.7f;        // pixels a corner may miss on its way back
constexpr double fitThreshold = 2.0;     // RANSAC inlier distance, pixels
constexpr double minResemblance = 0.4;  // see resemblance()
constexpr int resemblanceGrid = 5;
const cv::Size flowWindow(21, 21);
constexpr int flowLevels = 2;

cv::Matx33d shifted(const cv::Matx33d& h, cv::Point offset) {
    return cv::Matx33d(1, 0, -offset.x, 0, 1, -offset.y, 0, 0, 1) * h;
}

// Pyramidal optical flow from `from` to `to`, then back; keeps the points that return.
void flowBothWays(const cv::Mat& from, const cv::Mat& to, const std::vector<cv::Point2f>& start,
                  std::vector<cv::Point2f>& end, std::vector<unsigned char>& kept) {
    std::vector<cv::Point2f> back;
    std::vector<unsigned char> statusOut, statusBack;
    std::vector<float> error;
    const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01);
    cv::calcOpticalFlowPyrLK(from, to, start, end, statusOut, error, flowWindow, flowLevels, stop);
    cv::calcOpticalFlowPyrLK(to, from, end, back, statusBack, error, flowWindow, flowLevels, stop);
    kept.resize(start.size());
    for (std::size_t i = 0; i < start.size(); ++i)
        kept[i] = statusOut[i] && statusBack[i] && cv::norm(back[i] - start[i]) <= roundTrip;
}

// How well the fine detail (each picture less its local mean) of two pictures agrees inside
// `mask`: the median, over a grid of cells that lie mostly inside, of each cell's normalised
// cross-correlation. Fine detail and a median over cells, because pages of one book share their
// layout (a title band, a text panel) and differ in what is drawn and written on most of them;
// an occluder spoils only the cells it covers.
double resemblance(const cv::Mat& picture, const cv::Mat& frame, const cv::Mat& mask) {
    const auto detail = [&](const cv::Mat& in) {
        cv::Mat wide, local;
        in.convertTo(wide, CV_32F);
        cv::blur(wide, local, cv::Size(7, 7));
        wide -= local;
        wide.setTo(0, mask == 0);
        return wide;
    };
    const cv::Mat a = detail(picture), b = detail(frame);
    std::vector<double> cells;
    for (int row = 0; row < resemblanceGrid; ++row)
        for (int col = 0; col < resemblanceGrid; ++col) {
            const cv::Rect cell(col * mask.cols / resemblanceGrid, row * mask.rows / resemblanceGrid,
                                mask.cols / resemblanceGrid, mask.rows / resemblanceGrid);
            if (cv::countNonZero(mask(cell)) * 2 < cell.area()) continue;
            const cv::Mat ca = a(cell), cb = b(cell);
            cells.push_back(ca.dot(cb) / std::max(1e-9, std::sqrt(ca.dot(ca) * cb.dot(cb))));
        }
    if (cells.empty()) return 0.0;
    std::nth_element(cells.begin(), cells.begin() + cells.size() / 2, cells.end());
    return cells[cells.size() / 2];
}
}  // namespace

std::optional<PagePoints> anchorTarget(const TargetModel& model, const cv::Mat& frameGrey, const cv::Matx33d& guess,
                                       bool verify) {
    const cv::Rect roi = boundsInFrame(projectCorners(model, guess), frameGrey.size(), roiMargin);
    if (roi.width < 2 * roiMargin || roi.height < 2 * roiMargin) return std::nullopt;
    const cv::Matx33d imageToRoi = shifted(guess, roi.tl());
    const cv::Matx33d workingToRoi = imageToRoi * model.imageToWorking().inv();

    // The picture where the guess puts it, with the frame's own brightness and contrast, and the
    // frame itself around it so that windows at the page's edge see what the frame sees.
    const cv::Mat frame = frameGrey(roi);
    cv::Mat picture, inside;
    cv::warpPerspective(model.working, picture, workingToRoi, roi.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::warpPerspective(cv::Mat(model.working.size(), CV_8U, cv::Scalar(255)), inside, workingToRoi, roi.size(),
                        cv::INTER_NEAREST, cv::BORDER_CONSTANT);
    cv::Scalar pictureMean, pictureDev, frameMean, frameDev;
    cv::meanStdDev(picture, pictureMean, pictureDev, inside);
    cv::meanStdDev(frame, frameMean, frameDev, inside);
    if (pictureDev[0] < 1.0 || frameDev[0] < 1.0) return std::nullopt;
    const double gain = frameDev[0] / pictureDev[0];
    picture.convertTo(picture, CV_8U, gain, frameMean[0] - gain * pictureMean[0]);
    if (verify && resemblance(picture, frame, inside) < minResemblance) return std::nullopt;
    frame.copyTo(picture, inside == 0);

    std::vector<cv::Point2f> image, predicted;
    for (const cv::Point2f& a : model.anchors) {
        const cv::Vec3d p = imageToRoi * cv::Vec3d(a.x, a.y, 1.0);
        if (p[2] <= 0) continue;
        const cv::Point2f at(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2]));
        if (at.x < edgeMargin || at.y < edgeMargin || at.x > roi.width - edgeMargin || at.y > roi.height - edgeMargin)
            continue;
        image.push_back(a);
        predicted.push_back(at);
    }
    if (static_cast<int>(image.size()) < minPagePoints) return std::nullopt;
    std::vector<cv::Point2f> found;
    std::vector<unsigned char> kept;
    flowBothWays(picture, frame, predicted, found, kept);

    PagePoints out;
    for (std::size_t i = 0; i < image.size(); ++i)
        if (kept[i]) {
            out.image.push_back(image[i]);
            out.frame.push_back(found[i] + cv::Point2f(static_cast<float>(roi.x), static_cast<float>(roi.y)));
        }
    if (static_cast<int>(out.image.size()) < minPagePoints) return std::nullopt;
    std::vector<unsigned char> inliers;
    const cv::Mat h = cv::findHomography(out.image, out.frame, cv::RANSAC, fitThreshold, inliers, 500, 0.995);
    if (h.empty()) return std::nullopt;
    out.imageToFrame = cv::Matx33d(h);
    std::size_t inlierCount = 0;
    for (std::size_t i = 0; i < inliers.size(); ++i)
        if (inliers[i]) out.image[inlierCount] = out.image[i], out.frame[inlierCount] = out.frame[i], ++inlierCount;
    out.image.resize(inlierCount);
    out.frame.resize(inlierCount);
    if (static_cast<int>(inlierCount) < minPagePoints || !plausiblePage(projectCorners(model, out.imageToFrame), frameGrey.size()))
        return std::nullopt;
    return out;
}

}  // namespace engine
