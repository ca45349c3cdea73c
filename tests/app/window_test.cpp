// The app in its window under Xvfb: screenshots at known frames, checked by region and colour
// (never against golden pictures, which a font update would break). With --fixed-delta every
// frame advances by the paced 1/30 s, so a frame number always shows the same state: the gate
// hands over after a few frames, the language scene comes up at about frame 31, and script
// times count from then. Each check keeps a margin of several frames around the moment it
// looks at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_under_xvfb.h"
#include "ar/annotated_scene.h"
#include "support/sample_folders.h"
#include "menu/option_button.h"
#include "package/theme.h"
#include "platform/arabic.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/font.h"
#include "platform/engine/text_setting.h"

namespace app_testing {
namespace {

// The sample package's own theme, as the app reads it.
const package::Theme& sampleTheme() {
    static const package::Theme theme = [] {
        package::Problems problems;
        std::ifstream in(testing_support::sampleFolders().samplePackage / package::themeFile);
        const package::Theme t = package::readTheme(nlohmann::json::parse(in), "theme.json", problems);
        for (const package::Problem& p : problems) ADD_FAILURE() << p.line();
        return t;
    }();
    return theme;
}
engine::Color themeColor(const char* name) { return sampleTheme().color(name).value_or(engine::Color::clear); }

const engine::Color buttonBlue = themeColor("primary");
const engine::Color cardGrey = themeColor("surface");
const engine::Color buttonLabel = themeColor("onPrimary");
constexpr engine::Color arrowOrange{0.95f, 0.55f, 0.12f, 1.0f};

AppRun run(std::vector<std::string> arguments, std::vector<int> frames, int width = 1280, int height = 720) {
    AppRunRequest request;
    request.arguments = std::move(arguments);
    // Only the frames looked at are drawn; each one shows what it would in a run drawing all.
    request.arguments.push_back("--draw-captured-only");
    request.screenshotFrames = std::move(frames);
    request.width = width;
    request.height = height;
    AppRun r = runAppUnderXvfb(request);
    EXPECT_EQ(r.failure, "") << r.log;
    return r;
}

// Vertical runs of `colour` down column x: their [top, bottom) rows.
std::vector<std::pair<int, int>> runsDown(const engine::RgbaImage& image, int x, engine::Color colour) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height; ++y) {
        if (!near(image.at(x, y), colour)) continue;
        if (runs.empty() || runs.back().second != y) runs.push_back({y, y});
        runs.back().second = y + 1;
    }
    return runs;
}

TEST(Window, LanguagePageShowsItsFourButtons) {
    const AppRun r = run({}, {100});
    ASSERT_EQ(r.shots.size(), 1u);
    const engine::RgbaImage& page = r.shots[0];
    // The landscape window shows the buttons two by two, 156 px either side of the middle. A
    // column through each pair, left of their names: two blue runs of one height, each with its
    // white name in the middle.
    std::vector<int> heights;
    for (const int centre : {page.width / 2 - 156, page.width / 2 + 156}) {
        const auto runs = runsDown(page, centre - 100, buttonBlue);
        ASSERT_EQ(runs.size(), 2u) << centre << "\n" << r.log;
        for (const auto& [top, bottom] : runs) {
            heights.push_back(bottom - top);
            EXPECT_GE(bottom - top, 96);  // at least 48 dp
            EXPECT_GT(countMatching(page, centre - 60, top, centre + 60, bottom, buttonLabel, 40), 50);
        }
    }
    for (const int h : heights) EXPECT_NEAR(h, heights.front(), 2);
}

// The switches of the settings page, found along each pixel row of the screen's right 30 %, where
// they stand clear of the labels: the track's first and last pixel in its colour (at least 20
// of them), and the knob's pixels between them.
struct SwitchRow {
    int y = 0;
    bool on = false;
    float knobCentre = 0.0f;  // the knob's pixels' centre, minus the track's centre
};
std::vector<SwitchRow> switchRows(const engine::RgbaImage& image) {
    std::vector<SwitchRow> rows;
    const engine::Color knob = themeColor("knob");
    for (int y = 0; y < image.height; ++y) {
        for (const bool on : {true, false}) {
            const engine::Color track = on ? buttonBlue : menu::OptionButton::offColor;
            int first = -1, last = -1, trackPixels = 0;
            for (int x = image.width * 7 / 10; x < image.width; ++x) {
                if (!near(image.at(x, y), track, 8)) continue;
                if (first < 0) first = x;
                last = x;
                ++trackPixels;
            }
            if (trackPixels < 20 || last - first < 40) continue;
            int knobPixels = 0;
            long knobSum = 0;
            for (int x = first; x <= last; ++x) {
                if (!near(image.at(x, y), knob, 8)) continue;
                ++knobPixels;
                knobSum += x;
            }
            if (knobPixels < 10) continue;
            rows.push_back({y, on, static_cast<float>(knobSum) / knobPixels - (first + last) / 2.0f});
        }
    }
    return rows;
}

// Each switch's knob stands at its track's right end while the option is on and at its left
// end while it is off; a tap on "Subtitles" (on at first) moves its knob to the left.
TEST(Window, ASwitchsKnobStandsWhereItsOptionsStateSays) {
    const AppRun r = run({"--choose", "EN", "--press", "Button-Menu@1", "--press", "Button-Settings@2", "--press",
                          "Option-subtitle@3"},
                         {110, 170}, 720, 1280);
    ASSERT_EQ(r.shots.size(), 2u);
    const auto before = switchRows(r.shots[0]);
    const auto after = switchRows(r.shots[1]);
    ASSERT_FALSE(before.empty()) << r.log;
    for (const auto& rows : {before, after})
        for (const SwitchRow& row : rows) {
            SCOPED_TRACE(row.y);
            EXPECT_EQ(row.knobCentre > 0.0f, row.on);
            EXPECT_GT(std::abs(row.knobCentre), 10.0f);
        }
    // The first switch, Subtitles, is on before the tap and off after it.
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(before.front().on);
    EXPECT_NEAR(after.front().y, before.front().y, 40);
    EXPECT_FALSE(after.front().on);
    const auto ons = [](const std::vector<SwitchRow>& rows) {
        return std::count_if(rows.begin(), rows.end(), [](const SwitchRow& row) { return row.on; });
    };
    EXPECT_LT(ons(after), ons(before));
}

TEST(Window, NotificationPanelIsOpaqueAfterItsFade) {
    // An older app version gets the update offer; its panel fades in over one second.
    const AppRun r = run({"--app-version", "1.1"}, {4, 75});
    ASSERT_EQ(r.shots.size(), 2u);
    // A strip of the card's margin, left of its texts (the card is 760 x 560 units of a canvas
    // at least 800 x 600 units, 1.2 px a unit on this screen: 912 px wide, its texts 816).
    const int x0 = 640 - 450, x1 = 640 - 415, y0 = 360 - 200, y1 = 360 + 200;
    const int strip = (x1 - x0) * (y1 - y0);
    EXPECT_EQ(countMatching(r.shots[0], x0, y0, x1, y1, cardGrey, 3), 0);
    EXPECT_EQ(countMatching(r.shots[1], x0, y0, x1, y1, cardGrey, 3), strip) << r.log;
    // Its buttons, blue under their labels.
    EXPECT_GT(countMatching(r.shots[1], 640 - 160, 520, 640 + 160, 560, buttonBlue, 8), 1000);
}

// Screenshots asked for and not written fail the run, each in one line on stderr: a device that
// takes nothing, and a frame the run never reached (the tour quits long before frame 99999).
// What stderr holds is the app's alone: without a sound card ALSA's own messages stay off it.
TEST(Window, AScreenshotNotWrittenFailsTheRun) {
    AppRunRequest request;
    request.arguments = {"--demo", "tour", "--screenshot", "2:/dev/full"};
    request.screenshotFrames = {99999};
    request.untilQuit = true;
    request.width = 320;
    request.height = 240;
    const AppRun r = runAppUnderXvfb(request);
    EXPECT_EQ(r.exitCode, 1) << r.log;
    EXPECT_NE(r.log.find("\nar-companion: the screenshot of frame 2 was not written: cannot write /dev/full (No space "
                         "left on device)\n"),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("\nar-companion: no screenshot of frame 99999 was taken: the run ended at frame "),
              std::string::npos)
        << r.log;
    EXPECT_EQ(r.log.find("ALSA lib"), std::string::npos) << r.log;
}

class OpenScene : public ::testing::Test {
protected:
    // Target 1 found, the camera on scene-1-1, tapped at 1 s: its narration starts half a
    // second later (about frame 76), the arrow annotation-1-1-2 enters at 21% of the 11.4 s
    // clip (about frame 150), the scene closes 3 s after the narration (about frame 510) and
    // its border is back in full in the visited colour 1.5 s later.
    static void SetUpTestSuite() {
        scenes = new AppRun(run({"--choose", "EN", "--track", "target-1:tracked@0.5", "--aim", "scene-1-1@0.5", "--tap",
                                 "scene-1-1@1"},
                                {130, 190, 400, 600}, 1920, 1080));
    }
    static void TearDownTestSuite() { delete scenes; }
    // The middle of the screen, where the camera looks at the scene.
    static int countNearCentre(const engine::RgbaImage& image, engine::Color colour) {
        return countMatching(image, image.width / 2 - 200, image.height / 2 - 150, image.width / 2 + 200,
                             image.height / 2 + 150, colour, 14);
    }
    static AppRun* scenes;
};
AppRun* OpenScene::scenes = nullptr;

TEST_F(OpenScene, AnAnnotationShowsFromItsKeyframeOn) {
    ASSERT_EQ(scenes->shots.size(), 4u) << scenes->log;
    EXPECT_EQ(countNearCentre(scenes->shots[0], arrowOrange), 0);
    EXPECT_GT(countNearCentre(scenes->shots[1], arrowOrange), 12);
}

TEST_F(OpenScene, TheBorderTakesTheVisitedColourOnceTheSceneClosed) {
    ASSERT_EQ(scenes->shots.size(), 4u) << scenes->log;
    const engine::Color visited = ar::AnnotatedScene::visitedColor;
    EXPECT_EQ(countNearCentre(scenes->shots[2], visited), 0);
    EXPECT_GT(countNearCentre(scenes->shots[3], visited), 300) << scenes->log;
}

// The word widths of a text in reading order, shaped and set as the renderer sets them.
std::vector<float> wordAdvances(const std::vector<std::string>& words, const engine::Font& font, int size) {
    std::vector<float> out;
    for (const std::string& word : words)
        out.push_back(engine::lineWidth(engine::shapeArabic(word, {true, false}), font, size));
    return out;
}

TEST(Window, ArabicTextReadsFromTheRight) {
    // The Arabic scene's instruction, white text of the theme's heading size near the bottom
    // while no page is in view (two pixels a unit in the window).
    const AppRun r = run({"--choose", "AR"}, {150});
    ASSERT_EQ(r.shots.size(), 1u);
    const engine::RgbaImage& image = r.shots[0];
    std::vector<std::pair<int, int>> ink;  // runs of inked columns, left to right
    for (int x = 0; x < image.width; ++x) {
        bool inked = false;
        for (int y = 555; y < 650 && !inked; ++y) {
            const std::uint8_t* p = image.at(x, y);
            inked = p[0] > 170 && p[1] > 170 && p[2] > 170;
        }
        if (!inked) continue;
        if (!ink.empty() && ink.back().second == x)
            ink.back().second = x + 1;
        else
            ink.push_back({x, x + 1});
    }
    engine::FontLibrary fonts;
    const engine::Font* font = engine::addDefaultFaces(fonts);
    ASSERT_NE(font, nullptr);
    const std::vector<std::string> words{"وجّه", "الكاميرا", "نحو", "صفحة", "من", "الكتاب"};
    const int size = static_cast<int>(2.0f * sampleTheme().size("type.heading").value_or(0.0f));
    const std::vector<float> advances = wordAdvances(words, *font, size);
    // Spaces are the widest gaps between inked columns (letters that do not join leave
    // narrower ones): the words are the ink between the five widest gaps.
    ASSERT_GE(ink.size(), words.size()) << r.log;
    std::vector<std::size_t> gaps(ink.size() - 1);
    for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = i;
    std::sort(gaps.begin(), gaps.end(), [&](std::size_t a, std::size_t b) {
        return ink[a + 1].first - ink[a].second > ink[b + 1].first - ink[b].second;
    });
    gaps.resize(words.size() - 1);
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::pair<int, int>> spans;
    std::size_t begin = 0;
    for (std::size_t g : gaps) {
        spans.push_back({ink[begin].first, ink[g].second});
        begin = g + 1;
    }
    spans.push_back({ink[begin].first, ink.back().second});
    // Read from the right: the rightmost word is the first one, and so on leftwards.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& [left, right] = spans[spans.size() - 1 - i];
        SCOPED_TRACE(words[i]);
        EXPECT_NEAR(static_cast<float>(right - left), advances[i], 0.25f * advances[i] + 4.0f);
    }
}

}  // namespace
}  // namespace app_testing
