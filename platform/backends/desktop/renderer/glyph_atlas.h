// The glyph atlas: every glyph the renderer has drawn, rasterised once by FreeType into one
// 8-bit coverage image that the renderer keeps as a texture.
//
// A glyph is keyed by face (font file and face index), pixel size and glyph index, the glyph
// that text_setting.h chose for the text; glyph() rasterises it on first use
// and returns the same entry from then on, so text that does not change never touches FreeType
// again. New glyphs mark the image dirty; the renderer uploads the dirty rows once per frame
// (takeDirtyRows). When the image is full, the atlas starts again empty (generation() grows by
// one) and cached text built on the old generation must be rebuilt. Pixel sizes are clamped to
// 1..maxPixelSize. The texel at (0, 0) is always fully covered, for solid fills. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/transform.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class Font;
class Log;

struct AtlasGlyph {
    Vec2 uvMin{0.0f};  // texture coordinates of the bitmap's top-left corner
    Vec2 uvMax{0.0f};  // and of its bottom-right corner
    Vec2 size{0.0f};   // bitmap size in pixels
    Vec2 bearing{0.0f};  // from the pen on the baseline to the bitmap's top-left corner, y up
};

class GlyphAtlas {
public:
    static constexpr int side = 2048;
    static constexpr int maxPixelSize = 256;

    explicit GlyphAtlas(const Log& log);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Glyph `index` of `face` at `pixelSize`; an empty glyph when the face cannot be opened.
    [[nodiscard]] AtlasGlyph glyph(const Font& face, int pixelSize, std::uint32_t index);

    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }
    // Glyphs rasterised since the atlas was made, over every generation.
    [[nodiscard]] std::uint64_t rasterised() const { return rasterised_; }
    // The rows [first, end) changed since the last call; first == end when none did.
    void takeDirtyRows(int& first, int& end);

private:
    struct Face;
    [[nodiscard]] Face* faceFor(const Font& font);
    void reset();

    const Log& log_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;  // a few, searched in order
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int dirtyFirst_ = side, dirtyEnd_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t rasterised_ = 0;
};

}  // namespace engine
