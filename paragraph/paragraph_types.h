// The settings enumerations of a paragraph panel: how its plates are aligned, which language
// its texts are in, and how its lines enter.
#pragma once

namespace paragraph {

enum class Alignment { left = 0, center = 1, Right = 2 };
enum class Language { EN = 0, AR = 1 };
enum class AnimationType { upDown = 0, downUp = 1 };

}  // namespace paragraph
