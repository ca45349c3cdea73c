// Fonts and their metrics. A FontLibrary owns the font engine and every font loaded through it;
// a Font is found by family name through the system's font configuration, or opened from a
// file, and keeps its own pixel size (16 unless set at load).
//
// A font may carry fallback faces (addFamilies): the faces, in order, that serve the characters
// the font itself lacks, as the Arabic face of a family serves its Latin face's Arabic text.
// Text is set in a font and its fallbacks by text_setting.h, which HarfBuzz drives with the
// same face that FreeType opened.
//
// Guarantees:
// - A font that cannot be found or opened gives a FontLoad without a font and with an error
//   text, and one log line; nothing crashes and nothing is registered. Of several families, a
//   missing one writes one log line and the others stand in for it.
// - Advances are whole pixels: the glyph's advance in font units scaled to the pixel size and
//   rounded to the nearest pixel, so the same character always measures the same at a given
//   size, whatever the hinting. A character the font lacks measures as the font's notdef glyph
//   (a visible box in most fonts), never as 0. These are single characters' advances; a line's
//   width, with kerning and marks, is what text_setting.h sets.
// - The advance of a character is read from the font file once; every later query, at any
//   pixel size, comes from the font's cache without calling the font engine.
// - A registered font stays at the same address until its library is destroyed, so components
//   may keep the pointer that findFont returned; no font may be used after its library ends.
//
// Order: construct the library, add the fonts (the content does so at start-up), then look them
// up by name. Queries are not thread-safe (the cache fills on first use); everything runs on
// the main thread.
#pragma once

#include "platform/engine/log.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _FcConfig;
struct hb_font_t;

namespace engine {

class FontLookupMemo;  // font_lookup_memo.h

// Vertical metrics in pixels at one pixel size, unrounded. The descender is negative (below
// the baseline); lineHeight is the baseline-to-baseline distance the font recommends; capHeight
// is the height of a flat capital letter above the baseline (the font's own figure, else its
// "H"'s).
struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
    float capHeight = 0;
};

class Font {
public:
    static constexpr int defaultPixelSize = 16;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The family name stored in the font file.
    [[nodiscard]] const std::string& family() const { return family_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // The face's index within its file (0 but for font collections).
    [[nodiscard]] int faceIndex() const { return faceIndex_; }
    [[nodiscard]] int pixelSize() const { return pixelSize_; }
    [[nodiscard]] int unitsPerEm() const { return unitsPerEm_; }

    // Whether this face itself has a glyph for c (its fallbacks do not count).
    [[nodiscard]] bool hasGlyph(char32_t c) const;
    // The first of this face and its fallbacks that has a glyph for c; this face when none has.
    [[nodiscard]] const Font& faceFor(char32_t c) const;
    // The faces that serve what this one lacks, in the order they are tried.
    [[nodiscard]] std::span<const std::unique_ptr<Font>> fallbacks() const { return fallbacks_; }
    // The face as HarfBuzz reads it (text_setting.h); owned by the font.
    [[nodiscard]] hb_font_t* harfBuzzFont() const { return harfBuzz_; }
    // Horizontal advance in whole pixels at the font's own size.
    [[nodiscard]] int advance(char32_t c) const { return advanceAt(c, pixelSize_); }
    // Horizontal advance in whole pixels at pixelSize; a size of 0 or less means the own size.
    [[nodiscard]] int advanceAt(char32_t c, int pixelSize) const;
    // A size of 0 or less means the own size.
    [[nodiscard]] LineMetrics lineMetrics(int pixelSize = 0) const;

private:
    friend class FontLibrary;
    Font(FT_FaceRec_* face, std::string family, std::string path, int faceIndex, int pixelSize);

    [[nodiscard]] int32_t advanceUnits(char32_t c) const;
    [[nodiscard]] int32_t measureUnits(char32_t c) const;

    static constexpr int32_t unmeasured_ = -1;
    using AdvancePage = std::array<int32_t, 256>;

    FT_FaceRec_* face_;
    hb_font_t* harfBuzz_;
    std::string family_;
    std::string path_;
    int faceIndex_;
    int pixelSize_;
    int unitsPerEm_;
    int capHeightUnits_ = 0;
    std::vector<std::unique_ptr<Font>> fallbacks_;
    // Advances in font units: pages of 256 code points for the Basic Multilingual Plane,
    // allocated when a character of the page is first measured; a map for the other planes.
    mutable std::array<std::unique_ptr<AdvancePage>, 256> bmpAdvances_;
    mutable std::unordered_map<char32_t, int32_t> otherAdvances_;
};

// The result of loading a font: the font (owned by the library) or why there is none.
struct FontLoad {
    const Font* font = nullptr;
    std::string error;

    [[nodiscard]] explicit operator bool() const { return font != nullptr; }
};

class FontLibrary {
public:
    explicit FontLibrary(Log log = Log{});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the installed font whose family name is `family` (case and blanks ignored; generic
    // names such as "sans-serif" are not families) and registers it under `name`.
    FontLoad addFamily(std::string_view name, std::string_view family,
                       int pixelSize = Font::defaultPixelSize);
    // Opens the font file at `path` (its first face) and registers it under `name`.
    FontLoad addFile(std::string_view name, std::string_view path,
                     int pixelSize = Font::defaultPixelSize);
    // Registers under `name` the first installed family of `families`, with every later
    // installed one as a fallback for the characters those before it lack. Each missing family
    // writes one log line; with none installed nothing is registered.
    FontLoad addFamilies(std::string_view name, std::span<const std::string_view> families,
                         int pixelSize = Font::defaultPixelSize);

    // The font registered under `name`, or nullptr.
    [[nodiscard]] const Font* findFont(std::string_view name) const;

    // From now on, families are looked up in the memory kept in `file` first, and what
    // fontconfig finds is remembered there (font_lookup_memo.h): a later run with the same font
    // set finds its faces without starting fontconfig.
    void rememberLookupsIn(std::filesystem::path file);

private:
    // The installed family's face, or nullptr with `error` set.
    std::unique_ptr<Font> openFamily(std::string_view family, int pixelSize, std::string& error);
    std::unique_ptr<Font> openFile(const std::string& file, int faceIndex, int pixelSize,
                                   std::string& error);
    // Checks that `name` is free and `pixelSize` usable; the error otherwise.
    [[nodiscard]] std::string refusal(std::string_view name, int pixelSize) const;
    FontLoad enroll(std::string_view name, std::unique_ptr<Font> font);
    FontLoad fail(std::string_view name, std::string_view reason) const;

    Log log_;
    FT_LibraryRec_* library_ = nullptr;
    _FcConfig* fontConfig_ = nullptr;  // loaded on the first lookup by family that is not remembered
    std::unique_ptr<FontLookupMemo> lookups_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

}  // namespace engine
