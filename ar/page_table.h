// The table of the book without the camera: where the pages lie and from where a page is read.
//
// The pages lie flat in one row along x, in page order, their printed side up (local y) and
// the top of each picture away from the reader (local +z), `gap` apart between neighbouring
// edges, the row centred on the table's centre. A page is read from the reader's side (-z),
// looking down at readingPitchDegrees below the horizon, from the nearest distance at which
// the whole page fits in the view with a margin (its corners within `fill` of the view's
// half-width, and of its half-height below the band of topShare of the height kept for the
// controls along the top), centred in what is left: the page stays whole and clear of the
// controls in a wide view as in a tall one.
#pragma once

#include "platform/engine.h"

namespace ar::page_table {

// An A4 page in portrait, for a page whose picture's shape is not known.
constexpr float pageAspect = 0.297f / 0.21f;
constexpr float defaultPageWidth = 0.21f;
constexpr float gap = 0.06f;
constexpr float readingPitchDegrees = 55.0f;
constexpr float fill = 0.9f;
constexpr float topShare = 0.35f;

struct Pose {
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Where page `index` of `count` pages `pageWidth` wide lies on a table centred on `centre`.
[[nodiscard]] Pose pageOnTable(int index, int count, float pageWidth, engine::Vec3 centre);
// The camera pose that reads the page at `page` (lying as pageOnTable lays it), `pageWidth`
// wide and `pageHeight` high, through a view whose projection is `projection` (the camera's,
// for its viewport).
[[nodiscard]] Pose readingView(const Pose& page, float pageWidth, float pageHeight, const engine::Mat4& projection);

}  // namespace ar::page_table
