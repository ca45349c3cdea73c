// The sample content as data: "The River's Journey", an illustrated book of five pages, each a
// chapter of a river's way from the snow on the mountains to the sea and back to the clouds.
// Each page is an image target with four annotated scenes (20 in all) of six annotations each
// (120 in all). Header-only and constexpr on the standard library, so that build tools (the
// narration generator) include it without the engine.
//
// Every scene's six annotations use all four directions and both audioSync settings; their key
// fractions increase through the scene within [0.05, 0.85]. The four scenes of a page sit in a
// 2x2 grid inside it and do not overlap.
#pragma once

#include "content/sample/chapter_1.h"
#include "content/sample/chapter_2.h"
#include "content/sample/chapter_3.h"
#include "content/sample/chapter_4.h"
#include "content/sample/chapter_5.h"
#include "content/sample/intro.h"
#include "content/sample/types.h"

namespace content::sample {

inline constexpr Texts bookTitle{"رحلة النهر", "The River's Journey", "Die Reise des Flusses",
                                 "Le voyage du fleuve"};

inline constexpr std::array<Target, 5> targets{chapter1, chapter2, chapter3, chapter4, chapter5};

}  // namespace content::sample
