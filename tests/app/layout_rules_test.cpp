// The layout rules and the golden comparison on small screens made by hand: one screen that keeps
// every rule, then the same screen with one thing broken per case, each caught by its rule (and
// only by the rules it breaks); and pictures that a golden holds or lets go.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/golden_pictures.h"
#include "app/layout_rules.h"

namespace app_testing {
namespace {

using Json = nlohmann::json;

// A 1280 x 720 screen, white: a card in its top-left quarter, a title on it, a button, and a list that scrolls with a
// button at its far end (below the screen, which the list brings in); and a line of text in the
// scene, clear of them all.
Json wellLaidOut() {
    // Fills in what each element of this screen carries: fully shown (alpha 1) and interactable.
    // Clip, scroll and text fields are added by the callers to those that need them.
    const auto element = [](std::string path, Box rect, std::vector<std::string> kinds) {
        return Json{{"path", path},   {"rect", {rect.left, rect.top, rect.right, rect.bottom}},
                    {"alpha", 1.0f},  {"interactable", true},
                    {"kinds", kinds}};
    };
    // Builds on element() and adds the text fields. The ink is a box of its own beside the
    // rectangle, so a case can move one without the other.
    const auto label = [&](std::string path, Box rect, Box ink, int px, std::vector<float> colour) {
        Json e = element(path, rect, {"text"});
        e["text"] = "Words";
        e["font"] = "";
        e["fontPx"] = px;
        e["color"] = colour;
        e["rightToLeft"] = false;
        e["ink"] = {ink.left, ink.top, ink.right, ink.bottom};
        return e;
    };
    // The button starts below the list's viewport and must be scrolled into it. The content is 600
    // px tall and the viewport 300, so the list can scroll by 300, which brings the button from
    // 900..1000 to 600..700, just inside the viewport's lower edge at 700. Changing any of these
    // numbers can make the unbroken screen fail.
    Json listButton = element("UI/List/Viewport/Content/Button-Last", {100, 900, 400, 1000}, {"button"});
    listButton["clip"] = {0, 400, 1280, 700};
    listButton["scroll"] = {{"path", "UI/List"},
                            {"viewport", {0, 400, 1280, 700}},
                            {"content", {0, 400, 1280, 1000}},
                            {"horizontal", false},
                            {"vertical", true}};
    // At 320 dpi one dp is 2 px. The buttons, 300 x 100 px, are therefore 150 x 50 dp, a little
    // over the 48 dp a control needs, and the title's 40 px font is 20 dp.
    return Json{{"frame", 1},
                {"screen", {1280, 720}},
                {"dpi", 320},
                {"elements",
                 {element("UI/Card", {0, 0, 640, 360}, {"opaque"}),
                  label("UI/Card/Title", {100, 100, 500, 160}, {110, 110, 300, 150}, 40, {0, 0, 0, 1}),
                  element("UI/Card/Button-Go", {100, 200, 400, 300}, {"button"}),
                  element("UI/List", {0, 400, 1280, 700}, {"scrollView"}), listButton}},
                {"sceneTexts",
                 {{{"path", "Intro/Line"},
                   {"camera", "IntroCamera"},
                   {"text", "A line"},
                   {"color", {1, 1, 1, 1}},
                   {"box", {500, 320, 900, 380}},
                   {"view", {0, 0, 1280, 720}}}}}};
}

// The screen's picture: white, each label's ink drawn in its colour.
engine::RgbaImage pictureOf(const Json& dump) {
    // Four bytes a pixel, row after row, all 255: opaque white.
    engine::RgbaImage image{1280, 720, std::vector<std::uint8_t>(1280 * 720 * 4, 255)};
    for (const Json& e : dump["elements"]) {
        // Elements without ink, such as cards, buttons and pages, are not painted, so what lies
        // behind a label is white unless another label's ink is there.
        if (!e.contains("ink")) continue;
        const Json& c = e["color"];
        // The ink is clamped to the screen because some cases push it outside: ink from 1210 to
        // 1390 is painted up to column 1279. Without the clamp the writes would spill into the
        // next row or past the buffer. The colour's alpha is not applied, so the title faded to a
        // fifth is still painted solid black, and its failure has to come from the alpha in the
        // tree.
        for (int y = std::max(0, e["ink"][1].get<int>()); y < std::min(720, e["ink"][3].get<int>()); ++y)
            for (int x = std::max(0, e["ink"][0].get<int>()); x < std::min(1280, e["ink"][2].get<int>()); ++x)
                for (int k = 0; k < 3; ++k)
                    image.pixels[(static_cast<std::size_t>(y) * 1280 + x) * 4 + k] =
                        static_cast<std::uint8_t>(c[k].get<float>() * 255.0f);
    }
    return image;
}

// Turns the dump into text and reads it back through readUiTree, so the cases go through the
// parser too. The result lists the tree's failures first and the contrast failures after them, and
// the expected lists below must keep that order.
std::vector<std::string> failuresOf(const Json& dump) {
    std::string error;
    const UiTree tree = readUiTree(dump.dump(), error);
    // EXPECT rather than ASSERT, since gtest's fatal assertions can be used only in functions that
    // return void.
    EXPECT_EQ(error, "");
    std::vector<std::string> out;
    for (const LayoutFailure& f : treeFailures(tree)) out.push_back(f.path + ": " + f.rule);
    // The picture is painted from the same edited dump as the tree, so a case that changes ink or
    // colour changes both together.
    for (const LayoutFailure& f : contrastFailures(tree, pictureOf(dump))) out.push_back(f.path + ": " + f.rule);
    return out;
}

// Returns a reference into the dump, so a case edits the element in place. Adding to the elements
// array may move them, so don't keep the reference across a push_back.
Json& elementOf(Json& dump, const std::string& path) {
    for (Json& e : dump["elements"])
        if (e["path"] == path) return e;
    // A mistyped path stops the test here; otherwise the case would run on an unchanged screen.
    throw std::runtime_error("no element " + path);
}

TEST(LayoutRules, EachBrokenRuleIsNamedWithItsElement) {
    // breakIt edits a fresh screen, and expected holds the complete list of failures in the order
    // failuresOf() gives them; an empty list means that the change must break no rule.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::vector<std::string> expected;
    };
    // The lambdas below capture these by reference, so they have to be declared before the cases
    // and live as long as they do.
    const std::string title = "UI/Card/Title", button = "UI/Card/Button-Go", last = "UI/List/Viewport/Content/Button-Last";
    // Some of the numbers: the shrunk button is 80 px a side, which is 40 dp. The button past the
    // list's end reaches 1050 while the content stops at 1000, so a full scroll of 300 leaves it
    // at 650..750, beyond the viewport's 700. The button half off the screen fails, but the drawer
    // at -500..-200 lies wholly outside and counts as put away.
    const Case cases[] = {
        {"nothing broken", [](Json&) {}, {}},
        {"the title's ink runs past its rectangle", [&](Json& d) { elementOf(d, title)["ink"][2] = 520; },
         {title + ": text-outside-rect"}},
        {"the title stands past the screen's right edge",
         [&](Json& d) {
             // Rectangle and ink move together, with the ink still inside the rectangle, so that
             // text-outside-rect stays quiet and the screen's edge alone is tested.
             elementOf(d, title)["rect"] = {1200, 100, 1400, 160};
             elementOf(d, title)["ink"] = {1210, 110, 1390, 150};
         },
         {title + ": text-off-screen"}},
        {"a second label over the title",
         [&](Json& d) {
             // A copy, not a reference, so the title itself stays as it was. The two inks share
             // the area 200..300 by 120..150.
             Json second = elementOf(d, title);
             second["path"] = "UI/Card/Subtitle";
             second["ink"] = {200, 120, 420, 158};
             second["rect"] = {150, 100, 500, 160};
             d["elements"].push_back(second);
         },
         // Each one's ink lies on the other's surroundings, which it darkens.
         {title + " & UI/Card/Subtitle: texts-overlap", title + ": text-contrast", "UI/Card/Subtitle: text-contrast"}},
        {"the second label is under a later opaque page",
         [&](Json& d) {
             // The same overlap as in the case before; what differs is the page added after it.
             Json second = elementOf(d, title);
             second["path"] = "UI/Card/Subtitle";
             second["ink"] = {200, 120, 420, 158};
             d["elements"].push_back(second);
             // Being last in the list and as large as the screen, the page hides both labels.
             // Neither overlap nor contrast may be reported, although pictureOf() still paints
             // their ink.
             d["elements"].push_back(
                 Json{{"path", "Page"}, {"rect", {0, 0, 1280, 720}}, {"alpha", 1}, {"interactable", true}, {"kinds", {"opaque"}}});
         },
         {}},
        {"the button shrunk to 40 dp", [&](Json& d) { elementOf(d, button)["rect"] = {100, 200, 180, 280}; },
         {button + ": control-under-48dp"}},
        {"the button half off the screen", [&](Json& d) { elementOf(d, button)["rect"] = {1100, 200, 1400, 300}; },
         {button + ": control-unreachable"}},
        {"the list's button past the list's end",
         [&](Json& d) { elementOf(d, last)["rect"] = {100, 950, 400, 1050}; }, {last + ": control-unreachable"}},
        {"the list does not scroll", [&](Json& d) { elementOf(d, last)["scroll"]["vertical"] = false; },
         {last + ": control-unreachable"}},
        {"a drawer put away beside the screen",
         [&](Json& d) { elementOf(d, button)["rect"] = {-500, 200, -200, 300}; }, {}},
        {"the scene's line pushed above the view",
         [](Json& d) { d["sceneTexts"][0]["box"] = {500, -40, 900, 20}; }, {"Intro/Line: scene-text-off-view"}},
        {"the scene's line under the button",
         [](Json& d) { d["sceneTexts"][0]["box"] = {350, 250, 950, 310}; },
         {"Intro/Line & " + button + ": scene-text-covered"}},
        {"the scene's line under a page", [](Json& d) {
             // The same box that fails under the button in the case before. Here the page covers
             // the line whole, and the button as well, so nothing is expected.
             d["sceneTexts"][0]["box"] = {350, 250, 950, 310};
             d["elements"].push_back(
                 Json{{"path", "Page"}, {"rect", {0, 0, 1280, 720}}, {"alpha", 1}, {"interactable", true}, {"kinds", {"opaque"}}});
         },
         {}},
        {"grey body text on white", [&](Json& d) { elementOf(d, title)["color"] = {0.55, 0.55, 0.55, 1}; },  // 3.4:1
         {title + ": text-contrast"}},
        {"the same grey, large", [&](Json& d) {
             // The colour that fails at the title's usual 40 px (20 dp) must pass at 24 dp: the
             // contrast asked for depends on the size of the text.
             elementOf(d, title)["color"] = {0.55, 0.55, 0.55, 1};  // 3.4:1
             elementOf(d, title)["fontPx"] = 48;  // 24 dp
         },
         {}},
        {"black text faded to a fifth", [&](Json& d) { elementOf(d, title)["color"] = {0, 0, 0, 0.2}; },
         {title + ": text-contrast"}},
        {"white text on white", [&](Json& d) { elementOf(d, title)["color"] = {1, 1, 1, 1}; },
         {title + ": text-contrast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new screen, so no edit carries over into the next.
        Json dump = wellLaidOut();
        c.breakIt(dump);
        // Compares whole lists, so an additional failure or another order fails the case just as a
        // missing one does.
        EXPECT_EQ(failuresOf(dump), c.expected);
    }
}

// The AR view's centre, on a 1280 x 720 screen whose centre is (640, 360) and whose clear radius
// is 72 px: a bar along the top keeps it, and each case moves one thing nearer.
TEST(LayoutRules, NothingLiesNearTheViewCentre) {
    struct Case {
        const char* what;
        Box rect;
        std::vector<std::string> kinds;
        float alpha;
        bool broken;
    };
    // The distance is taken from the centre to the nearest point of the rectangle. The second row
    // ending at 287 is 73 px above the centre and clear; ending at 290 it is 70 px away and too
    // near. The corner at (690, 410) is 50 px off both ways, about 70.7 px in all, while (700,
    // 420) is about 84.9 px away. Size alone does not count: the faded card and the frame of no
    // kind both cover the centre and pass.
    const Case cases[] = {
        {"a bar along the top", {32, 152, 1248, 248}, {"opaque", "button"}, 1.0f, false},
        {"the bar's second row, just clear", {32, 264, 1248, 287}, {"opaque", "button"}, 1.0f, false},
        {"the bar's second row, into the band", {32, 264, 1248, 290}, {"opaque", "button"}, 1.0f, true},
        {"a caption bar's veil at the foot", {32, 552, 1248, 688}, {"veil"}, 1.0f, false},
        {"a veil over the centre", {400, 300, 900, 400}, {"veil"}, 1.0f, true},
        {"a control beside the centre, its corner within reach", {690, 410, 800, 500}, {"button"}, 1.0f, true},
        {"the same control a little further", {700, 420, 800, 500}, {"button"}, 1.0f, false},
        {"a faded card over the centre", {400, 300, 900, 400}, {"opaque"}, 0.01f, false},
        {"a layer's frame, which draws nothing", {0, 0, 1280, 720}, {}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json dump{{"frame", 1},
                        {"screen", {1280, 720}},
                        {"dpi", 320},
                        {"elements",
                         {Json{{"path", "UI/Thing"},
                               {"rect", {c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}},
                               {"alpha", c.alpha},
                               {"interactable", true},
                               {"kinds", c.kinds}}}},
                        {"sceneTexts", Json::array()}};
        std::string error;
        const UiTree tree = readUiTree(dump.dump(), error);
        ASSERT_EQ(error, "");
        const std::vector<LayoutFailure> failures = viewCentreFailures(tree);
        // Fatal, because the next line reads failures[0]; a wrong count also ends the test before
        // the remaining cases.
        ASSERT_EQ(failures.size(), c.broken ? 1u : 0u);
        if (c.broken) EXPECT_EQ(failures[0].path + ": " + failures[0].rule, "UI/Thing: ui-over-view-centre");
    }
    // A label counts by its ink, not by its rectangle.
    Json dump = wellLaidOut();
    // Leaves the label as the one element, so whatever is reported below comes from it.
    dump["elements"] = Json::array();
    // The rectangle spans the centre, but the ink ends at (300, 280), far to the left of it and 80
    // px above.
    dump["elements"].push_back(Json{{"path", "UI/Label"}, {"rect", {0, 250, 1280, 470}}, {"alpha", 1}, {"interactable", false},
                                    {"kinds", {"text"}}, {"text", "Words"}, {"font", ""}, {"fontPx", 32},
                                    {"color", {0, 0, 0, 1}}, {"rightToLeft", false}, {"ink", {40, 250, 300, 280}}});
    std::string error;
    EXPECT_TRUE(viewCentreFailures(readUiTree(dump.dump(), error)).empty());
    // The ink's nearest corner is now (620, 300), 20 px across and 60 px up from the centre: about
    // 63 px, inside the 72.
    dump["elements"][0]["ink"] = {40, 250, 620, 300};
    EXPECT_EQ(viewCentreFailures(readUiTree(dump.dump(), error)).size(), 1u);
}

// Gives every byte the value, the alpha byte included.
engine::RgbaImage filled(int width, int height, std::uint8_t value) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
}

// Paints columns x0 to x1 - 1 and rows y0 to y1 - 1 and leaves alpha alone. Nothing is clamped
// here, so the rectangle must lie inside the image.
void paint(engine::RgbaImage& image, int x0, int y0, int x1, int y1, std::uint8_t value) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < 3; ++k) image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + k] = value;
}

// A label half scrolled out of its row: its ink is judged against what lies inside its clip
// (a white entry), not against the dark screen beyond the row's end.
TEST(LayoutRules, AClippedLabelsContrastIsJudgedInsideItsClip) {
    // The clip starts at x = 200, so of the ink from 110 to 390 only 200 to 390 shows.
    const Json dump{{"frame", 1},
                    {"screen", {1280, 720}},
                    {"dpi", 320},
                    {"elements",
                     {Json{{"path", "Row/Entry/Label"}, {"rect", {100, 100, 400, 160}}, {"clip", {200, 0, 1280, 720}},
                           {"alpha", 1}, {"interactable", false}, {"kinds", {"text"}}, {"text", "Words"}, {"font", ""},
                           {"fontPx", 32}, {"color", {0, 0, 0, 1}}, {"rightToLeft", false}, {"ink", {110, 110, 390, 150}}}}},
                    {"sceneTexts", Json::array()}};
    std::string error;
    const UiTree tree = readUiTree(dump.dump(), error);
    ASSERT_EQ(error, "");
    // The three steps paint over one another, so they go from back to front. Columns 110 to 199 of
    // the ink's box stay dark; black text judged against them would have far too little contrast.
    engine::RgbaImage picture = filled(1280, 720, 30);  // a dark screen
    paint(picture, 200, 96, 404, 164, 255);             // the white entry, where the row shows it
    paint(picture, 200, 110, 390, 150, 0);              // the label's ink that shows
    EXPECT_TRUE(contrastFailures(tree, picture).empty());
}

TEST(GoldenPictures, HoldAMovedOrMissingElementAndLetSmallDriftPass) {
    // Built by a lambda called on the spot, so that the golden can be const and each case has to
    // work on a copy.
    const engine::RgbaImage golden = [] {
        engine::RgbaImage g = filled(400, 300, 240);
        paint(g, 100, 100, 200, 140, 20);  // a dark button
        return g;
    }();
    struct Case {
        const char* what;
        std::function<void(engine::RgbaImage&)> change;
        bool passes;
    };
    // The picture has 120000 pixels. The glyph changes 60 of them (0.05 %), the moved button 6000
    // (5 %) and the missing one 4000 (about 3.3 %). In the lighter picture 20 becomes 40 and 240
    // stops at 255. The picture of another size has the same number of pixels, so comparing buffer
    // lengths would not tell it apart.
    const Case cases[] = {
        {"the same picture", [](engine::RgbaImage&) {}, true},
        {"every pixel 20 lighter", [](engine::RgbaImage& p) { for (auto& v : p.pixels) v = static_cast<std::uint8_t>(std::min(255, v + 20)); }, true},
        {"a glyph's worth of pixels changed", [](engine::RgbaImage& p) { paint(p, 300, 200, 306, 210, 0); }, true},
        {"the button moved down by 30 pixels",
         [](engine::RgbaImage& p) {
             // Erase first, then draw: the old and new places share rows 130 to 139, and the other
             // order would wipe the top of the moved button.
             paint(p, 100, 100, 200, 140, 240);
             paint(p, 100, 130, 200, 170, 20);
         },
         false},
        {"the button gone", [](engine::RgbaImage& p) { paint(p, 100, 100, 200, 140, 240); }, false},
        {"a picture of another size", [](engine::RgbaImage& p) { p = filled(300, 400, 240); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RgbaImage actual = golden;
        c.change(actual);
        const PictureDifference d = comparePictures(actual, golden);
        // The share of differing pixels is printed when a case fails, which shows how far it lies
        // from the limit.
        EXPECT_EQ(d.passes(), c.passes) << d.differingShare;
    }
}

}  // namespace
}  // namespace app_testing
