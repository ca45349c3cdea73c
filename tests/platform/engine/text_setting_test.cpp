#include "platform/engine/text_setting.h"

#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/arabic.h"
#include "platform/engine/default_faces.h"

namespace {

// Each test gets its own log and library; the default faces and DejaVu Sans are installed by
// the project's setup.
class TextSettingTest : public testing::Test {
protected:
    engine::MemoryLogSink sink;
    engine::FontLibrary library{engine::Log(&sink)};

    // "text" for the engine's default text face, otherwise a family on its own.
    const engine::Font& face(std::string_view name) {
        const engine::Font* font = name == engine::textFace ? engine::addDefaultFaces(library)
                                   : name == engine::iconFace ? (engine::addDefaultFaces(library),
                                                                 library.findFont(engine::iconFace))
                                                              : library.addFamily(name, name).font;
        if (!font) throw std::runtime_error("no font " + std::string(name));
        return *font;
    }
};

std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    engine::appendCodePoints(utf8, out);
    return out;
}

// A glyph's ink box in pixels, from its placed origin.
struct Box {
    float minX, maxX, minY, maxY;
};

Box inkBox(const engine::PlacedGlyph& g, int pixelSize) {
    hb_glyph_extents_t e{};
    hb_font_get_glyph_extents(g.face->harfBuzzFont(), g.glyph, &e);
    const float k = static_cast<float>(pixelSize) / static_cast<float>(g.face->unitsPerEm());
    return {g.x + e.x_bearing * k, g.x + (e.x_bearing + e.width) * k, g.y + (e.y_bearing + e.height) * k,
            g.y + e.y_bearing * k};
}

[[nodiscard]] bool isMark(const engine::PlacedGlyph& g) {
    return hb_ot_layout_get_glyph_class(hb_font_get_face(g.face->harfBuzzFont()), g.glyph) ==
           HB_OT_LAYOUT_GLYPH_CLASS_MARK;
}

// The glyph of the cluster that begins at `character`: its mark, or the glyph that is none.
const engine::PlacedGlyph* glyphOf(const engine::GlyphLine& line, std::size_t character, bool mark = false) {
    for (const engine::PlacedGlyph& g : line.glyphs)
        if (g.cluster == character && isMark(g) == mark) return &g;
    return nullptr;
}

struct KerningCase {
    const char* face;
    const char* pair;
};

TEST_F(TextSettingTest, KerningBringsAPairCloserThanItsLettersAlone) {
    const KerningCase cases[] = {{"text", "AV"}, {"text", "To"}, {"text", "Ya"}, {"DejaVu Sans", "AV"}};
    constexpr int size = 100;
    for (const KerningCase& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.pair);
        const engine::Font& font = face(c.face);
        const std::string_view pair = c.pair;
        const float alone = engine::lineWidth(pair.substr(0, 1), font, size) + engine::lineWidth(pair.substr(1), font, size);
        EXPECT_LT(engine::lineWidth(pair, font, size), alone - 1.0f);
    }
}

// A kept mark of the Arabic shaper's output, set in a face that positions marks: its ink is
// centred within its letter's ink horizontally and clear of it above or below (a mark placed
// without the font's anchors runs into tall letters), and it makes the word no wider.
struct MarkCase {
    const char* name;
    const char* face;
    const char* word;  // reading order
    char32_t mark;
};

class MarkTest : public TextSettingTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, SitsOnItsLetter) {
    const MarkCase& c = GetParam();
    const engine::Font& font = face(c.face);
    constexpr int size = 64;
    const std::u32string display = codePoints(engine::shapeArabic(c.word));
    const std::size_t mark = display.find(c.mark);
    ASSERT_NE(mark, std::u32string::npos);
    ASSERT_GT(mark, 0u);
    const std::size_t letter = mark - 1;  // the shaper puts the mark right after its letter

    engine::GlyphLine line;
    engine::setLine(display, font, size, line);
    // A mark belongs to its letter's cluster.
    const engine::PlacedGlyph* markGlyph = glyphOf(line, letter, true);
    const engine::PlacedGlyph* letterGlyph = glyphOf(line, letter);
    ASSERT_NE(markGlyph, nullptr);
    ASSERT_NE(letterGlyph, nullptr);
    EXPECT_EQ(markGlyph->face, letterGlyph->face);
    const Box m = inkBox(*markGlyph, size), l = inkBox(*letterGlyph, size);
    const float centre = (m.minX + m.maxX) / 2;
    EXPECT_GT(centre, l.minX);
    EXPECT_LT(centre, l.maxX);
    constexpr float touch = size / 16.0f;  // the anchors of some faces let a mark touch its letter
    EXPECT_TRUE(m.minY >= l.maxY - touch || m.maxY <= l.minY + touch)
        << "mark " << m.minY << ".." << m.maxY << " letter " << l.minY << ".." << l.maxY;

    std::u32string bare = display;
    bare.erase(mark, 1);
    EXPECT_LE(engine::lineWidth(std::u32string_view(display), font, size),
              engine::lineWidth(std::u32string_view(bare), font, size));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkTest,
    testing::Values(MarkCase{"shadda_on_jeem", "text", "وجّه", U'\u0651'},
                    MarkCase{"damma_on_kaf", "text", "كُتب", U'\u064F'},
                    MarkCase{"kasra_under_beh", "text", "بِنت", U'\u0650'},
                    MarkCase{"fatha_on_lam_alef", "text", "لَا", U'\u064E'},
                    MarkCase{"sukun_on_a_final_meem", "text", "بكمْ", U'\u0652'},
                    MarkCase{"shadda_in_the_stand_in_face", "DejaVu Sans", "وجّه", U'\u0651'}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The default text face sets each character in the face that has it: Latin in Noto Sans,
// Arabic (with the spaces and marks between its letters) in Noto Sans Arabic.
TEST_F(TextSettingTest, EachCharacterIsSetInTheFaceOfItsScript) {
    const engine::Font& text = face(engine::textFace);
    const std::u32string line = U"Paris " + codePoints(engine::shapeArabic("مِن بيت"));
    // Meem initial carries the kasra.
    const struct {
        char32_t c;
        bool mark;
        const char* family;
    } cases[] = {{U'P', false, "Noto Sans"}, {U'\uFEE6', false, "Noto Sans Arabic"},
                 {U'\uFEE3', false, "Noto Sans Arabic"}, {U'\uFEE3', true, "Noto Sans Arabic"}};
    engine::GlyphLine set;
    engine::setLine(line, text, 32, set);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        const std::size_t at = line.find(c.c);
        ASSERT_NE(at, std::u32string::npos);
        const engine::PlacedGlyph* g = glyphOf(set, at, c.mark);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->face->family(), c.family);
    }
    // The space between the two Arabic words is the Arabic face's.
    const std::size_t space = line.find(U' ', 6);
    ASSERT_NE(glyphOf(set, space), nullptr);
    EXPECT_EQ(glyphOf(set, space)->face->family(), "Noto Sans Arabic");
    EXPECT_TRUE(sink.lines().empty());
}

// An icon is text in the icon face: its ligature name and its code point give one glyph.
TEST_F(TextSettingTest, AnIconNameIsOneGlyphOfTheIconFace) {
    const engine::Font& icons = face(engine::iconFace);
    engine::GlyphLine byName, byCode;
    engine::setLine(U"menu", icons, 48, byName);
    engine::setLine(U"\uE5D2", icons, 48, byCode);
    ASSERT_EQ(byName.glyphs.size(), 1u);
    ASSERT_EQ(byCode.glyphs.size(), 1u);
    EXPECT_NE(byName.glyphs[0].glyph, 0u);  // not the notdef box
    EXPECT_EQ(byName.glyphs[0].glyph, byCode.glyphs[0].glyph);
    EXPECT_EQ(byName.width, 48.0f);  // icons are one em square
}

TEST_F(TextSettingTest, AMissingFamilyIsLoggedAndTheNextStandsIn) {
    const std::string_view families[] = {"No Such Family Anywhere", "DejaVu Sans"};
    const engine::FontLoad load = library.addFamilies("text", families);
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.font->family(), "DejaVu Sans");
    EXPECT_TRUE(load.font->fallbacks().empty());
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0],
              "font \"text\": no installed font has the family \"No Such Family Anywhere\"; its other families "
              "stand in");
    // And the stand-in still sets Arabic, from its own glyphs.
    EXPECT_GT(engine::lineWidth(engine::shapeArabic("بيت"), *load.font, 16), 0.0f);

    const std::string_view none[] = {"No Such Family Anywhere"};
    sink.clear();
    EXPECT_FALSE(library.addFamilies("nothing", none));
    EXPECT_EQ(library.findFont("nothing"), nullptr);
    EXPECT_EQ(sink.lines().size(), 2u);
}

}  // namespace
