/*
 * Draws made-up book pages that differ only in their picture, and plans a clip that shows them one
 * after another. A page is painted in layers on a paper-coloured sheet: random shapes seeded by
 * the page number, then the fixed layout over them. The clip plan gives each page two legs of
 * motion, a quick slide in and a slow drift, and refers to pages by index only, so the caller
 * supplies the pictures in the same order.
 */
#include "platform/backends/desktop/tracking/shared_layout_pages.h"

#include <opencv2/imgproc.hpp>

#include <string>

namespace engine {

namespace {
const cv::Size pageSize(840, 1188);
const cv::Rect pictureArea(50, 170, 740, 720);
const cv::Scalar ink(40, 30, 20), paper(235, 242, 246), band(70, 50, 30);

// The same on every page: header, frame, text block, footer.
void drawLayout(cv::Mat& page) {
    cv::rectangle(page, cv::Rect(0, 0, pageSize.width, 130), band, cv::FILLED);
    cv::putText(page, "A Year by the Sea", cv::Point(50, 80), cv::FONT_HERSHEY_TRIPLEX, 2.0, paper, 3, cv::LINE_AA);
    cv::rectangle(page, pictureArea, ink, 6);
    static const char* const lines[] = {
        "The tide comes in twice a day and leaves",
        "shells, weed and driftwood on the sand.",
        "Look closely: something new is hidden",
        "in every picture of this book.",
    };
    // The baselines fall at 950, 992, 1034 and 1076, between the frame's lower edge at 890 and the
    // footer rule at 1125.
    for (int i = 0; i < 4; ++i)
        cv::putText(page, lines[i], cv::Point(50, 950 + 42 * i), cv::FONT_HERSHEY_SIMPLEX, 1.05, ink, 2, cv::LINE_AA);
    cv::line(page, cv::Point(50, 1125), cv::Point(790, 1125), ink, 2);
    cv::putText(page, "Seaside Press", cv::Point(50, 1165), cv::FONT_HERSHEY_SIMPLEX, 0.9, ink, 2, cv::LINE_AA);
}

// The page's own picture: shapes of many sizes and colours, placed from the page's number.
void drawPicture(cv::Mat& page, int number) {
    // This is a view on the page's own pixels, so drawing in it changes the page, and shapes that
    // reach past the picture area are clipped.
    cv::Mat area = page(pictureArea);
    // The sequence of draws from this generator decides the whole picture: adding, removing or
    // reordering one changes the pages.
    cv::RNG rng(static_cast<std::uint64_t>(number) * 2654435761u + 17);
    area.setTo(cv::Scalar(rng.uniform(150, 256), rng.uniform(150, 256), rng.uniform(150, 256)));
    const auto colour = [&] { return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)); };
    const auto at = [&] { return cv::Point(rng.uniform(0, pictureArea.width), rng.uniform(0, pictureArea.height)); };
    for (int i = 0; i < 260; ++i) {
        switch (rng.uniform(0, 4)) {
        case 0: cv::circle(area, at(), rng.uniform(4, 50), colour(), rng.uniform(0, 2) ? cv::FILLED : 3, cv::LINE_AA); break;
        case 1: {
            const cv::Point a = at();
            cv::rectangle(area, a, a + cv::Point(rng.uniform(-80, 80), rng.uniform(-80, 80)), colour(),
                          rng.uniform(0, 2) ? cv::FILLED : 3);
            break;
        }
        case 2: cv::line(area, at(), at(), colour(), rng.uniform(2, 8), cv::LINE_AA); break;
        default: {
            std::vector<cv::Point> corners;
            const cv::Point centre = at();
            // The bound is drawn anew on each pass. The first three passes always run and k = 5
            // never does, so a polygon has 3 to 5 corners. Drawing the bound once before the loop
            // would alter the pages.
            for (int k = 0; k < 3 + rng.uniform(0, 3); ++k)
                corners.push_back(centre + cv::Point(rng.uniform(-60, 60), rng.uniform(-60, 60)));
            cv::fillPoly(area, std::vector<std::vector<cv::Point>>{corners}, colour(), cv::LINE_AA);
        }
        }
    }
}
}  // namespace

cv::Mat sharedLayoutPage(int number) {
    cv::Mat page(pageSize, CV_8UC3, paper);
    // The picture comes first so that the frame's thick stroke, which reaches inside the picture
    // area, stays whole on top of it.
    drawPicture(page, number);
    drawLayout(page);
    return page;
}

ClipPlan sharedLayoutClip(int pages, int framesPerPage) {
    ClipPlan plan;
    plan.frames = pages * framesPerPage;
    plan.seed = 21;
    plan.blurSigma = 0.8;
    plan.noiseSigma = 3.0;
    const int slide = 8;
    for (int p = 0; p < pages; ++p) {
        const int first = p * framesPerPage;
        // Odd pages mirror the sideways offset and some of the angles, so that neighbouring pages
        // do not move alike.
        const double side = p % 2 ? -1.0 : 1.0;
        const PagePose enter{{0.26, 0.01 * side, 0.62}, 3 * side, 10, -10};
        const PagePose middle{{0.06, 0.0, 0.6}, 2 * side, 15, -5 * side};
        const PagePose leave{{0.0, 0.02 * side, 0.58}, -2 * side, 22, 8 * side};
        const auto picture = static_cast<std::size_t>(p);
        // Both legs meet at `middle` on successive frames, so the motion does not jump. With 30
        // frames a page, page 1 slides over frames 30 to 38 and drifts over 39 to 59. With 10, the
        // drift is the single frame first + 9; fewer would end it before it starts.
        plan.pages.push_back({picture, 0.21, enter, middle, first, first + slide});
        plan.pages.push_back({picture, 0.21, middle, leave, first + slide + 1, first + framesPerPage - 1});
    }
    return plan;
}

}  // namespace engine
