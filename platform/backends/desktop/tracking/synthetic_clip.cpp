/*
 * Places each page's picture in the frame with a homography and warps it over a background drawn
 * once, at construction. render() finds the pose of each page present in the frame, turns it into
 * a picture-to-frame matrix, and takes both the reported corners and the warped pixels from that
 * matrix, so truth and image agree. It changes no member and seeds its noise from the frame
 * number, so frames may be rendered in any order. writeClip() renders them in turn and saves them
 * through writePicture().
 */
#include "platform/backends/desktop/tracking/synthetic_clip.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "platform/backends/desktop/png_image.h"

namespace engine {

namespace {

// The product acts on column vectors, so turn is applied first, then tilt, then roll. As y points
// down, a roll of 90 degrees takes the page's right-hand direction to the frame's downward one.
cv::Matx33d rotation(const PagePose& p) {
    const double r = p.roll * CV_PI / 180, t = p.tilt * CV_PI / 180, u = p.turn * CV_PI / 180;
    const cv::Matx33d rz(std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1);
    const cv::Matx33d rx(1, 0, 0, 0, std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t));
    const cv::Matx33d ry(std::cos(u), 0, std::sin(u), 0, 1, 0, -std::sin(u), 0, std::cos(u));
    return rz * rx * ry;
}

// Angles are blended as plain numbers, not by the shorter way round: from 350 to 10 degrees, the
// halfway angle is 180.
PagePose between(const PagePose& a, const PagePose& b, double s) {
    return {a.centre + (b.centre - a.centre) * s, a.roll + (b.roll - a.roll) * s, a.tilt + (b.tilt - a.tilt) * s,
            a.turn + (b.turn - a.turn) * s};
}

// Picture pixels to frame pixels for a page at `pose`: the picture spans the page, pixel
// centres at the middle of their cells, so the picture's outer edge is the page's edge.
cv::Matx33d pictureToFrame(const ClipPlan& plan, const PagePath& path, cv::Size picture, const PagePose& pose) {
    // Focal length in pixels, from half the width and half the angle: 640 pixels and 60 degrees
    // give 320 / tan(30°), about 554. Both axes use it, so pixels are square.
    const double f = 0.5 * plan.size.width / std::tan(plan.horizontalFovDegrees * CV_PI / 360.0);
    const cv::Matx33d k(f, 0, 0.5 * plan.size.width, 0, f, 0.5 * plan.size.height, 0, 0, 1);
    const double w = path.printedWidth, h = w * picture.height / picture.width;
    // Puts the page's centre at the origin. With a width of 0.21 and 210 columns, pixel 0 lands at
    // -0.1045 and the outer edge, x = -0.5, at -0.105.
    const cv::Matx33d toPage(w / picture.width, 0, 0.5 * w / picture.width - w / 2, 0, h / picture.height,
                             0.5 * h / picture.height - h / 2, 0, 0, 1);
    const cv::Matx33d r = rotation(pose);
    // Page points have z = 0, so the rotation's third column drops out and the translation takes
    // its place, which leaves a 3x3 homography.
    const cv::Matx33d planeToCamera(r(0, 0), r(0, 1), pose.centre[0], r(1, 0), r(1, 1), pose.centre[1], r(2, 0),
                                    r(2, 1), pose.centre[2]);
    return k * planeToCamera * toPage;
}

cv::Point2f apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

cv::Mat clutter(cv::Size size, std::uint64_t seed) {
    // One generator feeds every draw below, so adding or removing a draw changes all the clutter
    // that follows it.
    cv::RNG rng(seed * 7919 + 13);
    cv::Mat out(size, CV_8UC3);
    out.setTo(cv::Scalar(rng.uniform(60, 200), rng.uniform(60, 200), rng.uniform(60, 200)));
    const auto colour = [&] { return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)); };
    const auto at = [&] { return cv::Point(rng.uniform(-40, size.width + 40), rng.uniform(-40, size.height + 40)); };
    static const char* const words[] = {"kitchen", "table", "mug", "notes", "keys", "lamp", "post", "news", "box"};
    for (int i = 0; i < 160; ++i) {
        switch (rng.uniform(0, 4)) {
        case 0: cv::rectangle(out, at(), at(), colour(), rng.uniform(0, 2) ? cv::FILLED : 3); break;
        case 1: cv::circle(out, at(), rng.uniform(4, 60), colour(), rng.uniform(0, 2) ? cv::FILLED : 2); break;
        case 2: cv::line(out, at(), at(), colour(), rng.uniform(1, 6)); break;
        default:
            // The upper bound is exclusive: 0 to 8 covers the nine words, and must change with the
            // list.
            cv::putText(out, words[rng.uniform(0, 9)], at(), cv::FONT_HERSHEY_SIMPLEX, rng.uniform(0.5, 2.0), colour(),
                        rng.uniform(1, 4));
        }
    }
    return out;
}

}  // namespace

// background_ is built from the members, as the parameter has been moved from by then; this relies
// on plan_ being declared before background_.
ClipRenderer::ClipRenderer(ClipPlan plan, std::vector<cv::Mat> pictures)
    : plan_(std::move(plan)), pictures_(std::move(pictures)), background_(clutter(plan_.size, plan_.seed)) {}

ClipFrame ClipRenderer::render(int frame) const {
    ClipFrame out;
    // Copying a cv::Mat shares its pixels, so without the clone the pages would be painted into
    // background_ and show up in later frames.
    out.bgr = background_.clone();
    for (std::size_t i = 0; i < plan_.pages.size(); ++i) {
        const PagePath& path = plan_.pages[i];
        if (frame < path.firstFrame || frame > path.lastFrame) continue;
        // A path over frames 10 to 20 gives 0.5 at frame 15. A path of one frame stays at `from`,
        // which avoids dividing zero by zero.
        const double s = path.lastFrame > path.firstFrame
                             ? static_cast<double>(frame - path.firstFrame) / (path.lastFrame - path.firstFrame)
                             : 0.0;
        const cv::Mat& picture = pictures_[path.picture];
        const PagePose pose = between(path.from, path.to, s);
        const cv::Matx33d h = pictureToFrame(plan_, path, picture.size(), pose);
        PageTruth truth;
        truth.path = i;
        truth.centre = pose.centre;
        const cv::Point2f w(picture.cols - 0.5f, picture.rows - 0.5f);
        truth.corners = {apply(h, {-0.5f, -0.5f}), apply(h, {w.x, -0.5f}), apply(h, w), apply(h, {-0.5f, w.y})};
        truth.wholeInView = true;
        for (const cv::Point2f& c : truth.corners)
            truth.wholeInView = truth.wholeInView && c.x >= 0 && c.y >= 0 && c.x < plan_.size.width && c.y < plan_.size.height;
        out.pages.push_back(truth);

        // Shrink the picture to a little over its size on screen before warping it.
        const double onScreen = cv::norm(truth.corners[3] - truth.corners[0]) / picture.rows;
        cv::Mat source = picture;
        cv::Matx33d warp = h;
        if (onScreen < 0.7) {
            // Aims 1.4 times above the size on screen, leaving the last reduction to the warp: at
            // 0.5 the picture shrinks to 0.7.
            const double k = std::min(1.0, onScreen * 1.4);
            cv::resize(picture, source, cv::Size(), k, k, cv::INTER_AREA);
            // resize() rounds to whole pixels, so the true scales are measured: 101 columns at
            // 0.35 become 35, a scale of 0.3465.
            const double kx = static_cast<double>(source.cols) / picture.cols, ky = static_cast<double>(source.rows) / picture.rows;
            // Scales about the outer edge rather than the first pixel's centre: x = -0.5 stays at
            // -0.5, so the warped page still meets the truth corners.
            const cv::Matx33d shrink(kx, 0, 0.5 * kx - 0.5, 0, ky, 0.5 * ky - 0.5, 0, 0, 1);
            warp = h * shrink.inv();
        }
        // The transparent border leaves pixels outside the page untouched, which keeps the
        // background and the earlier pages.
        cv::warpPerspective(source, out.bgr, warp, plan_.size, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    }

    // Progress through the whole clip, unlike the `s` of each path above; it reaches 1 at the last
    // frame.
    const double s = plan_.frames > 1 ? static_cast<double>(frame) / (plan_.frames - 1) : 0.0;
    if (plan_.occluder && !plan_.pages.empty() && s > 1.0 / 3 && s < 2.0 / 3) {
        const double along = (s - 1.0 / 3) * 3;  // 0..1 across the frame
        // Runs from 80 pixels left of the frame to 80 right of it, so the shape enters and leaves
        // from outside. In a clip of 30 frames it is drawn in frames 10 to 19.
        const cv::Point centre(static_cast<int>(-80 + along * (plan_.size.width + 160)), plan_.size.height / 2);
        cv::ellipse(out.bgr, centre, cv::Size(55, 130), 15, 0, 360, cv::Scalar(120, 150, 205), cv::FILLED);
        cv::ellipse(out.bgr, centre + cv::Point(0, -60), cv::Size(35, 50), 0, 0, 360, cv::Scalar(105, 135, 190), cv::FILLED);
    }
    // With a drop of 0.4, the last frame has gain 0.6 and offset 4, so a level of 200 becomes 124.
    const double gain = 1.0 - plan_.lightingDrop * s;
    if (gain != 1.0) out.bgr.convertTo(out.bgr, CV_8UC3, gain, 10.0 * plan_.lightingDrop * s);
    if (plan_.blurSigma > 0) cv::GaussianBlur(out.bgr, out.bgr, cv::Size(), plan_.blurSigma);
    if (plan_.noiseSigma > 0) {
        cv::RNG rng(plan_.seed * 104729 + static_cast<std::uint64_t>(frame));
        // Signed 16-bit values hold negative noise and sums above 255; the conversion back clamps
        // them to 0..255.
        cv::Mat noise(out.bgr.size(), CV_16SC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, plan_.noiseSigma);
        cv::Mat wide;
        out.bgr.convertTo(wide, CV_16SC3);
        wide += noise;
        wide.convertTo(out.bgr, CV_8UC3);
    }
    return out;
}

cv::Mat readPicture(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    std::optional<RgbImage> rgb = readRgbPng(file, error, limits);
    cv::Mat bgr;
    if (!rgb) error = file.string() + " " + error;
    // The inner Mat only borrows the buffer of `rgb`; cvtColor() writes to memory that `bgr` owns,
    // so the result outlives it.
    if (rgb) cv::cvtColor(cv::Mat(rgb->height, rgb->width, CV_8UC3, rgb->rgb.data()), bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

bool writePicture(const std::filesystem::path& file, const cv::Mat& bgr, std::string& error) {
    RgbImage image{bgr.cols, bgr.rows, std::vector<std::uint8_t>(bgr.total() * 3)};
    // The destination already has the right size and type, so cvtColor() fills image.rgb in place
    // instead of allocating.
    cv::cvtColor(bgr, cv::Mat(bgr.size(), CV_8UC3, image.rgb.data()), cv::COLOR_BGR2RGB);
    return writePng(file, image, error);
}

// Must stay in step with the name format in writeClip().
std::string clipPattern(const std::filesystem::path& dir) { return (dir / "frame-%04d.png").string(); }

std::vector<std::vector<PageTruth>> writeClip(const ClipRenderer& renderer, const std::filesystem::path& dir,
                                              std::string& error) {
    std::vector<std::vector<PageTruth>> truth;
    std::filesystem::create_directories(dir);
    for (int f = 0; f < renderer.plan().frames; ++f) {
        ClipFrame frame = renderer.render(f);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", f);
        // After a failure the truth holds just the frames already written, so it is shorter than
        // the plan's frame count.
        if (!writePicture(dir / name, frame.bgr, error)) return truth;
        truth.push_back(std::move(frame.pages));
    }
    return truth;
}

}  // namespace engine
