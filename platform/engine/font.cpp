/*
 * Opens font faces with FreeType, gives each a HarfBuzz font over the same face, and answers
 * glyph, advance and line metric queries from it. The library's add functions share one path:
 * refusal() checks the request, openFamily() or openFile() builds the Font, and enroll() stores it
 * or fail() logs the reason. A family name is tried in the remembered lookups first, then in
 * fontconfig, which is loaded on demand and kept. Advances are cached in font units and scaled per
 * query, so one cache serves all pixel sizes.
 */
#include "platform/engine/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <utility>

#include "platform/engine/font_lookup_memo.h"
#include "platform/engine/log_escape.h"

namespace engine {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Surrogates are refused along with values past the last code point, so callers treat both as
// missing characters without asking FreeType.
[[nodiscard]] bool isCodePoint(char32_t c) {
    return c <= kLastCodePoint && !(c >= 0xD800 && c <= 0xDFFF);
}

// A name, family or path in a log line: quoted and escaped.
[[nodiscard]] std::string quoted(std::string_view text) {
    std::string out = escapeForLog(text);
    out.insert(out.begin(), '"');
    out.push_back('"');
    return out;
}

// Family names compare as fontconfig compares them: ASCII case and blanks do not count.
[[nodiscard]] bool sameFamily(std::string_view a, std::string_view b) {
    // Yields the next byte with ASCII letters in lower case, or -1 at the end. Blanks are skipped
    // before the end test, so "Noto Sans " and "notosans" run out at the same step. Bytes are read
    // unsigned, so none can be mistaken for -1.
    auto next = [](std::string_view text, std::size_t& i) -> int {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) return -1;
        const unsigned char c = static_cast<unsigned char>(text[i++]);
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        const int x = next(a, i);
        const int y = next(b, j);
        // For "Noto" against "Noto Sans" the fifth step compares -1 with 's' and fails; -1 on both
        // sides means that both names ended together.
        if (x != y) return false;
        if (x < 0) return true;
    }
}

// The file and face index of the installed font whose family is `family`; not found when
// fontconfig's best match is a fallback of another family.
[[nodiscard]] FontLookup matchFamily(FcConfig* config, const std::string& family) {
    FontLookup out;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return out;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A match needs both substitutions first: the configuration's rules, then defaults for what
    // the pattern leaves open. The rules may add other families to the request, so the result has
    // to be compared with the wanted name below.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return out;

    bool found = false;
    FcChar8* candidate = nullptr;
    // A font can carry several family names, for example one per language, and a match with any of
    // them counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &candidate) == FcResultMatch; ++i) {
        if (sameFamily(reinterpret_cast<const char*>(candidate), family)) {
            found = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        out.found = true;
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        out.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.faceIndex = index;
    }
    FcPatternDestroy(match);
    return out;
}

// What fontconfig's answers rest on: its configuration files and folders, and its font folders
// with every folder below them.
[[nodiscard]] std::vector<std::filesystem::path> fontSetFiles(FcConfig* config) {
    std::vector<std::filesystem::path> files;
    // The order of the paths matters: FontLookupMemo compares its stamps position by position.
    // Each list is released here once its strings are copied.
    for (FcStrList* list : {FcConfigGetConfigFiles(config), FcConfigGetConfigDirs(config), FcConfigGetFontDirs(config)}) {
        if (!list) continue;
        while (FcChar8* path = FcStrListNext(list)) files.emplace_back(reinterpret_cast<const char*>(path));
        FcStrListDone(list);
    }
    return files;
}

}  // namespace

// ---- Font -------------------------------------------------------------------------------------

Font::Font(FT_FaceRec_* face, std::string family, std::string path, int faceIndex, int pixelSize)
    : face_(face),
      harfBuzz_(nullptr),
      family_(std::move(family)),
      path_(std::move(path)),
      faceIndex_(faceIndex),
      pixelSize_(pixelSize),
      unitsPerEm_(face->units_per_EM > 0 ? face->units_per_EM : 2048) {
    // HarfBuzz reads the tables of the same FreeType face and works in font units (its default
    // scale is the face's units per em); text_setting.h scales to pixels.
    hb_face_t* shapingFace = hb_ft_face_create_referenced(face);
    // The HarfBuzz font takes its own reference to the shaping face, so the local one can be
    // dropped at once.
    harfBuzz_ = hb_font_create(shapingFace);
    hb_face_destroy(shapingFace);
    // The OS/2 table's figure (from its version 2 on), else the outline of "H".
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Both sources give font units, as FT_LOAD_NO_SCALE leaves the outline unscaled. When neither
    // gives a figure, the cap height stays 0.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
        capHeightUnits_ = os2->sCapHeight;
    } else if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0) {
        capHeightUnits_ = static_cast<int>(face->glyph->metrics.horiBearingY);
    }
}

Font::~Font() {
    fallbacks_.clear();
    hb_font_destroy(harfBuzz_);  // drops its reference to the FreeType face first
    // FreeType counts references to a face; this returns the one that came from FT_New_Face in
    // openFile().
    FT_Done_Face(face_);
}

bool Font::hasGlyph(char32_t c) const {
    return isCodePoint(c) && FT_Get_Char_Index(face_, c) != 0;
}

// The fallbacks are asked with hasGlyph(), not faceFor(), so the search goes one level deep and
// the first match in list order wins. Returning this face at the end makes a character that nobody
// has show as this font's notdef glyph.
const Font& Font::faceFor(char32_t c) const {
    if (hasGlyph(c)) return *this;
    for (const std::unique_ptr<Font>& fallback : fallbacks_)
        if (fallback->hasGlyph(c)) return *fallback;
    return *this;
}

int Font::advanceAt(char32_t c, int pixelSize) const {
    if (pixelSize <= 0) pixelSize = pixelSize_;
    const int64_t units = advanceUnits(c);
    // Adding half an em before the division rounds to the nearest pixel. With 1139 units, 2048
    // units per em and size 16: 18224 + 1024 = 19248, divided by 2048 gives 9 (exactly 8.9). The
    // 64-bit units keep the product from overflowing.
    return static_cast<int>((units * pixelSize + unitsPerEm_ / 2) / unitsPerEm_);
}

LineMetrics Font::lineMetrics(int pixelSize) const {
    if (pixelSize <= 0) pixelSize = pixelSize_;
    // With 2048 units per em and size 16 the scale is 0.0078125, so an ascender of 1854 units
    // becomes about 14.48 pixels.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(unitsPerEm_);
    LineMetrics metrics;
    metrics.ascender = static_cast<float>(face_->ascender) * scale;
    metrics.descender = static_cast<float>(face_->descender) * scale;
    metrics.lineHeight = static_cast<float>(face_->height) * scale;
    metrics.capHeight = static_cast<float>(capHeightUnits_) * scale;
    return metrics;
}

int32_t Font::advanceUnits(char32_t c) const {
    if (c < 0x10000) {
        // The high byte picks the page and the low byte the slot: U+0416 is slot 0x16 of page 4.
        std::unique_ptr<AdvancePage>& page = bmpAdvances_[c >> 8];
        if (!page) {
            page = std::make_unique<AdvancePage>();
            page->fill(unmeasured_);
        }
        int32_t& slot = (*page)[c & 0xFF];
        // measureUnits() never returns a negative value, so -1 can mark an empty slot. A failed
        // measurement is stored as 0 and not repeated.
        if (slot == unmeasured_) slot = measureUnits(c);
        return slot;
    }
    if (!isCodePoint(c)) c = 0;  // measured as the notdef glyph, like any missing character
    // Invalid values share the entry under key 0, which no real character uses because U+0000
    // lives in the pages. Stray input therefore adds at most one entry to the map.
    const auto found = otherAdvances_.find(c);
    if (found != otherAdvances_.end()) return found->second;
    const int32_t units = measureUnits(c);
    otherAdvances_.emplace(c, units);
    return units;
}

int32_t Font::measureUnits(char32_t c) const {
    // Glyph index 0 is the notdef glyph, which FreeType returns for a missing character.
    const FT_UInt glyph = isCodePoint(c) ? FT_Get_Char_Index(face_, c) : 0;
    FT_Fixed units = 0;
    if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units) != 0 || units < 0) return 0;
    return static_cast<int32_t>(units);
}

// ---- FontLibrary ------------------------------------------------------------------------------

FontLibrary::FontLibrary(Log log) : log_(log) {
    if (FT_Init_FreeType(&library_) != 0) {
        // refusal() tests for this null, so later additions fail with a message and never reach
        // FreeType.
        library_ = nullptr;
        log_.write("font library: FreeType failed to start; no font can be loaded");
    }
}

FontLibrary::~FontLibrary() {
    // Members are destroyed only after this body ends, so without this line the fonts would
    // release their faces after FT_Done_FreeType.
    fonts_.clear();  // every face before the library that made it
    if (fontConfig_) FcConfigDestroy(fontConfig_);
    if (library_) FT_Done_FreeType(library_);
}

FontLoad FontLibrary::addFamily(std::string_view name, std::string_view family, int pixelSize) {
    if (std::string refused = refusal(name, pixelSize); !refused.empty()) return fail(name, refused);
    std::string error;
    std::unique_ptr<Font> font = openFamily(family, pixelSize, error);
    if (!font) return fail(name, error);
    return enroll(name, std::move(font));
}

FontLoad FontLibrary::addFile(std::string_view name, std::string_view path, int pixelSize) {
    if (std::string refused = refusal(name, pixelSize); !refused.empty()) return fail(name, refused);
    std::string error;
    std::unique_ptr<Font> font = openFile(std::string(path), 0, pixelSize, error);
    if (!font) return fail(name, error);
    return enroll(name, std::move(font));
}

// If the first of three families is missing, the second becomes the registered font and the third
// its fallback. The fallbacks are owned by that font and get no name of their own in the library.
FontLoad FontLibrary::addFamilies(std::string_view name, std::span<const std::string_view> families,
                                  int pixelSize) {
    if (std::string refused = refusal(name, pixelSize); !refused.empty()) return fail(name, refused);
    std::unique_ptr<Font> font;
    std::string error;
    for (const std::string_view family : families) {
        std::unique_ptr<Font> face = openFamily(family, pixelSize, error);
        if (!face) {
            log_.write("font " + quoted(name) + ": " + error + "; its other families stand in");
            continue;
        }
        if (!font)
            font = std::move(face);
        else
            font->fallbacks_.push_back(std::move(face));
    }
    if (!font) return fail(name, "none of its families is installed");
    return enroll(name, std::move(font));
}

const Font* FontLibrary::findFont(std::string_view name) const {
    const auto found = fonts_.find(name);
    return found == fonts_.end() ? nullptr : found->second.get();
}

// An empty result means the request may go on. It runs before any file is opened, and enroll()
// relies on it for a free name.
std::string FontLibrary::refusal(std::string_view name, int pixelSize) const {
    if (!library_) return "FreeType is not available";
    if (fonts_.find(name) != fonts_.end()) return "the name is already registered";
    if (pixelSize <= 0) return "the pixel size must be positive, not " + std::to_string(pixelSize);
    return {};
}

// Replaces any memory set earlier. The file is not read here but at the next lookup by family.
void FontLibrary::rememberLookupsIn(std::filesystem::path file) { lookups_ = std::make_unique<FontLookupMemo>(std::move(file)); }

std::unique_ptr<Font> FontLibrary::openFamily(std::string_view family, int pixelSize, std::string& error) {
    const std::string name(family);
    // A remembered answer spares starting fontconfig; a remembered file that no longer opens
    // is asked of fontconfig again.
    if (const std::optional<FontLookup> known = lookups_ && !name.empty() ? lookups_->find(name) : std::nullopt) {
        // A remembered "not installed" is an answer too, and it ends the lookup without
        // fontconfig.
        if (!known->found) {
            error = "no installed font has the family " + quoted(family);
            return nullptr;
        }
        // When this fails, `error` keeps its text even if the retry below succeeds; callers read
        // it only when they get no font.
        if (std::unique_ptr<Font> font = openFile(known->path, known->faceIndex, pixelSize, error)) return font;
    }
    if (!fontConfig_) fontConfig_ = FcInitLoadConfigAndFonts();
    if (!fontConfig_) {
        error = "the system font configuration cannot be loaded";
        return nullptr;
    }
    const FontLookup file = name.empty() ? FontLookup{} : matchFamily(fontConfig_, name);
    // Failed matches are remembered as well. An empty name is neither matched nor remembered.
    if (lookups_ && !name.empty()) lookups_->remember(name, file, fontSetFiles(fontConfig_));
    if (!file.found) {
        error = "no installed font has the family " + quoted(family);
        return nullptr;
    }
    return openFile(file.path, file.faceIndex, pixelSize, error);
}

std::unique_ptr<Font> FontLibrary::openFile(const std::string& file, int faceIndex, int pixelSize,
                                            std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), faceIndex, &face) != 0) {
        error = "cannot open the font file " + quoted(std::string_view(file));
        return nullptr;
    }
    // Advances and metrics are computed from font units, which bitmap-only faces do not offer. No
    // Font owns the face yet, so it is released by hand.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        error = "the font file " + quoted(std::string_view(file)) + " has no scalable outlines";
        return nullptr;
    }
    std::string familyName = face->family_name ? face->family_name : "";
    // The constructor is private to Font and its friend, so std::make_unique cannot call it. From
    // here the Font owns the face.
    return std::unique_ptr<Font>(new Font(face, std::move(familyName), file, faceIndex, pixelSize));
}

FontLoad FontLibrary::enroll(std::string_view name, std::unique_ptr<Font> font) {
    const Font* registered = font.get();
    // emplace() leaves an existing entry alone and would destroy the new font, so `registered` is
    // valid only because the name was checked first.
    fonts_.emplace(std::string(name), std::move(font));
    return FontLoad{registered, {}};
}

FontLoad FontLibrary::fail(std::string_view name, std::string_view reason) const {
    std::string error = "font " + quoted(name) + ": ";
    error.append(reason);
    log_.write(error);
    return FontLoad{nullptr, std::move(error)};
}

}  // namespace engine
