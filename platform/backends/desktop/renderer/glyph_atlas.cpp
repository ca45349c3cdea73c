/*
 * Rasterises glyphs on demand and packs them into one square image, left to right in rows that
 * grow downwards. glyph() finds the face, then the cached entry, and only on a miss loads the
 * bitmap, copies it in at the pen and widens the range of dirty rows. A full image is emptied by
 * reset(), which drops every glyph but keeps the open faces.
 */
#include "platform/backends/desktop/renderer/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/engine/font.h"
#include "platform/engine/log.h"
#include "platform/engine/log_escape.h"

namespace engine {

struct GlyphAtlas::Face {
    std::string path;
    int faceIndex = 0;
    FT_Face face = nullptr;
    // Position in faces_, used in the glyph key; it holds because faces are only appended until
    // the destructor.
    std::uint32_t index = 0;
    int pixelSize = 0;  // the size the face is set to now
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlyphAtlas::GlyphAtlas(const Log& log) : log_(log), pixels_(static_cast<std::size_t>(side) * side, 0) {
    pixels_[0] = 255;  // the solid texel
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log_.write("Glyph atlas: the font engine could not start; text is not drawn");
    }
}

GlyphAtlas::~GlyphAtlas() {
    // Faces go first: closing the library frees any still open, and ~Face would then release them
    // again.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
}

GlyphAtlas::Face* GlyphAtlas::faceFor(const Font& font) {
    for (const std::unique_ptr<Face>& face : faces_)
        if (face->faceIndex == font.faceIndex() && face->path == font.path()) return face.get();
    auto face = std::make_unique<Face>();
    face->index = static_cast<std::uint32_t>(faces_.size());
    face->path = font.path();
    face->faceIndex = font.faceIndex();
    // A face that fails to open is kept with a null handle, so later calls find it and neither
    // retry nor log again.
    if (!library_ || FT_New_Face(library_, font.path().c_str(), font.faceIndex(), &face->face) != 0) {
        face->face = nullptr;
        log_.write("Glyph atlas: cannot open the font file '" + escapeForLog(font.path()) + "'; its text is not drawn");
    }
    faces_.push_back(std::move(face));
    return faces_.back().get();
}

void GlyphAtlas::reset() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    pixels_[0] = 255;
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    dirtyFirst_ = 0;
    // The whole image counts as changed, so the cleared rows are uploaded too.
    dirtyEnd_ = side;
    ++generation_;
}

AtlasGlyph GlyphAtlas::glyph(const Font& font, int pixelSize, std::uint32_t index) {
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    Face* face = faceFor(font);
    if (!face->face) return {};
    // Face from bit 40, size from bit 24, glyph index in the low 24 bits; a size of at most 256
    // cannot reach the face's bits.
    const std::uint64_t key = (static_cast<std::uint64_t>(face->index) << 40) |
                              (static_cast<std::uint64_t>(pixelSize) << 24) | static_cast<std::uint64_t>(index & 0xFFFFFFu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    if (face->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
        face->pixelSize = pixelSize;
    }
    AtlasGlyph g;
    if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->face->glyph;
        const int w = static_cast<int>(slot->bitmap.width);
        const int h = static_cast<int>(slot->bitmap.rows);
        // A glyph without a bitmap, such as a space, skips the packing and is cached empty, as is
        // one that fails to load.
        if (w > 0 && h > 0 && w < side - 2 && h < side - 2) {
            // The extra 1 keeps an empty texel between neighbours, so that filtering does not mix
            // them.
            if (penX_ + w + 1 > side) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (penY_ + h + 1 > side) {
                reset();
                // Recurses once at most: the size check above ensures that the glyph fits an empty
                // image.
                return glyph(font, pixelSize, index);
            }
            for (int y = 0; y < h; ++y) {
                // Rows in FreeType's bitmap lie pitch bytes apart, which can be more than w.
                const std::uint8_t* src = slot->bitmap.buffer + y * slot->bitmap.pitch;
                std::copy(src, src + w, pixels_.data() + static_cast<std::size_t>(penY_ + y) * side + penX_);
            }
            g.uvMin = Vec2(static_cast<float>(penX_), static_cast<float>(penY_)) / static_cast<float>(side);
            g.uvMax = Vec2(static_cast<float>(penX_ + w), static_cast<float>(penY_ + h)) / static_cast<float>(side);
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
            dirtyFirst_ = std::min(dirtyFirst_, penY_);
            dirtyEnd_ = std::max(dirtyEnd_, penY_ + h);
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
        }
    }
    ++rasterised_;
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::takeDirtyRows(int& first, int& end) {
    // With nothing dirty the fields are side and 0, so the minimum makes the range 0 to 0, not
    // 2048 to 0.
    first = std::min(dirtyFirst_, dirtyEnd_);
    end = dirtyEnd_;
    dirtyFirst_ = side;
    dirtyEnd_ = 0;
}

}  // namespace engine
