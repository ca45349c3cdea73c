// The record types of the sample content's tables: targets (printed pages), their annotated
// scenes, the boxes of each scene's set piece and each scene's annotations, with every text in
// the four languages. Plain constexpr data on the standard library alone, so that build tools
// include it without the engine; the scene builders walk it, and a content file format can
// replace it later without changing them.
//
// Geometry, in metres: a target's page lies in its local x-z plane (x to the right, z to the top
// of the page) with its content standing along local +y. A scene's position is local to its
// target, a piece's and an annotation's position local to their scene; a piece's position is the
// centre of its box, which stands on the page (its bottom at y = 0).
#pragma once

#include <array>
#include <string_view>

namespace content::sample {

// The languages of the content, in the order of every Texts array.
inline constexpr int languageCount = 4;
inline constexpr std::array<std::string_view, languageCount> languageCodes{"AR", "EN", "GE", "FR"};
// The espeak-ng voice that speaks each language's narration.
inline constexpr std::array<std::string_view, languageCount> speechVoices{"ar", "en", "de", "fr"};

// One text per language, in the order of languageCodes. Arabic is in logical order, unshaped.
using Texts = std::array<std::string_view, languageCount>;

struct Point3 {
    float x, y, z;
};

// The direction of an annotation's entrance slide.
enum class Direction : int { up = 0, down = 1, left = 2, right = 3 };

// One box of a scene's set piece.
struct Piece {
    Point3 position;  // centre of the box
    Point3 size;
};

struct Annotation {
    std::string_view name;  // unique across the content, "annotation-T-N-I"
    Direction direction;
    float keyFraction;  // entrance start as a fraction of the scene's narration length, in [0, 0.9)
    float duration;     // entrance fade and slide, seconds
    bool audioSync;
    Point3 position;          // resting position
    std::string_view sprite;  // one of spriteNames
    Texts label;              // one to three words
};

struct Scene {
    std::string_view name;  // "scene-T-N"
    Point3 position;        // centre of the footprint on the page
    Point3 borderSize;      // footprint of the border frame in x and z, its bar thickness in y
    std::array<Piece, 3> pieces;
    Texts title;
    Texts narration;  // two or three sentences, spoken into the scene's narration clip
    std::array<Annotation, 6> annotations;  // in the order of their key fractions
};

struct Target {
    std::string_view name;  // "target-1" ... "target-5"
    Point3 worldPosition;
    float width, height;  // the printed page
    Texts title;
    std::array<Scene, 4> scenes;  // top left, top right, bottom left, bottom right
};

// The sprites that annotations name: a plain label plate and arrows pointing at a detail.
inline constexpr std::array<std::string_view, 5> spriteNames{"label", "arrow-left", "arrow-right",
                                                             "arrow-up", "arrow-down"};

// An A4 page in portrait.
inline constexpr float pageWidth = 0.21f;
inline constexpr float pageHeight = 0.297f;
// Every scene's border frame: 0.08 x 0.06 on the page, bars 4 mm thick.
inline constexpr Point3 borderSize{0.08f, 0.004f, 0.06f};

}  // namespace content::sample
