// Pages of one made-up book that share one layout, for the tests, the benchmark and the demo
// clips: where the tracker's confusions between pages start. Every page has the same header band
// with the book's title, the same frame around its picture, the same block of text under it and
// the same footer; only the picture inside the frame differs, drawn from the page's number. The
// shared parts are two fifths of the page, so a page is told from the others by its picture alone.
// A page number always draws the same page.
#pragma once

#include <opencv2/core.hpp>

#include "platform/backends/desktop/tracking/synthetic_clip.h"

namespace engine {

// Page `number` (0 or more) as a BGR picture, 840 x 1188 pixels (A4 at about 100 dpi).
[[nodiscard]] cv::Mat sharedLayoutPage(int number);

// A clip of `pages` pages of the book, picture i being page i, shown one after another, each for
// `framesPerPage` frames (10 or more): the page slides in from the right over 8 frames, about
// 25 pixels a frame, wholly in view from its second frame on, then drifts and turns slowly in the
// middle of the view until the next page takes its place, as when the pages of a book are turned
// under the camera.
[[nodiscard]] ClipPlan sharedLayoutClip(int pages, int framesPerPage);

}  // namespace engine
