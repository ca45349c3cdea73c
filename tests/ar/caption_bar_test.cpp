// The caption bar against the narration frame by frame: the cue under the clip's position, held
// and resumed with the narration on each road that holds a scene, gone when the scene closes,
// switched off and on by the subtitle option while a scene plays, and an Arabic cue given to the
// right-to-left label in reading order.
#include "ar/caption_bar.h"

#include "ar_fixture.h"
#include "platform/engine/ui_layer.h"
#include "content/paragraph_assets.h"
#include "menu/option_button.h"

namespace ar_testing {
namespace {

// A 6 s clip: a pause of 0.3 s between the first two cues (bridged), one of 1.5 s before the
// third (not bridged).
const package::CueList cues{"en", {{200, 1500, "One sentence."}, {1800, 3000, "Two sentences."}, {4500, 5500, "Three."}}};

class Captions : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        addCursor();
        SceneObject& ui = t->createObject("UI");
        ui.addComponent<ar::UIHandler>();
        SceneObject& canvas = t->createObject("CaptionCanvas");
        canvas.addComponent<UiLayer>().sortingOrder = 4;
        bar = &canvas.addComponent<ar::CaptionBar>();
        option = &t->createObject("Option-Subtitle").addComponent<menu::OptionButton>();
        option->type = menu::ButtonType::subtitle;
        scene = &addScene(addTarget("target-1"), "scene", {0, 0, 0}, 6.0f);
        scene->captions = std::make_shared<const package::CueList>(cues);
        t.step();
        found("target-1");
        aimAt(scene->object());
        tap(scene->object());
    }

    // Steps until the narration has played to `seconds` of the clip.
    void playTo(float seconds) {
        for (int guard = 0; guard < 2000 && !(scene->audioSource->isPlaying() && scene->audioSource->time() >= seconds);
             ++guard)
            t.step();
        ASSERT_GE(scene->audioSource->time(), seconds);
    }

    // Holds (or frees) the scene on one of the roads that hold a narration.
    void setHeld(int road, bool held) {
        if (road == 0) held ? aimAway() : aimAt(scene->object());
        if (road == 1) {  // as the side menu opens and closes
            shell::AppSettings::MenuOpened = held;
            picker->pause(held);
        }
        if (road == 2) held ? lost("target-1") : found("target-1");
    }

    ar::CaptionBar* bar = nullptr;
    menu::OptionButton* option = nullptr;
    ar::AnnotatedScene* scene = nullptr;
};

TEST_F(Captions, TheBarShowsTheCueUnderTheClipsPosition) {
    EXPECT_FALSE(bar->shown()) << "nothing before the narration starts";
    const std::pair<float, const char*> cases[] = {
        {0.1f, ""},                // before the first cue
        {0.25f, "One sentence."},  //
        {1.6f, "One sentence."},   // a short pause is bridged
        {1.85f, "Two sentences."},
        {2.9f, "Two sentences."},
        {3.1f, ""},                // a long pause is not
        {4.55f, "Three."},
        {5.6f, ""},                // after the last cue
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        playTo(seconds);
        EXPECT_EQ(bar->shown(), *text != '\0');
        EXPECT_EQ(bar->shownText(), text);
    }
    t.stepSeconds(4.0f);
    EXPECT_FALSE(scene->isOpened);
    EXPECT_FALSE(bar->shown());
}

TEST_F(Captions, TheBarHoldsWithTheNarrationAndGoesOnWithIt) {
    const char* roads[] = {"the view centre off the scene", "the menu open", "the page lost"};
    const float at[] = {0.5f, 1.9f, 2.3f};
    for (int road = 0; road < 3; ++road) {
        SCOPED_TRACE(roads[road]);
        playTo(at[road]);
        const std::string text = bar->shownText();
        ASSERT_FALSE(text.empty());
        setHeld(road, true);
        const float heldAt = scene->audioSource->time();
        t.stepSeconds(2.0f);
        EXPECT_TRUE(scene->audioSource->isPaused());
        EXPECT_FLOAT_EQ(scene->audioSource->time(), heldAt);
        EXPECT_TRUE(bar->shown()) << "held, not gone";
        EXPECT_EQ(bar->shownText(), text);
        setHeld(road, false);
        t.step();
        EXPECT_TRUE(scene->audioSource->isPlaying());
        playTo(heldAt + 0.2f);
        EXPECT_EQ(bar->shownText(), text) << "on with the narration";
    }
    playTo(4.6f);
    EXPECT_EQ(bar->shownText(), "Three.");
}

TEST_F(Captions, TheOptionSwitchesTheBarAtOnceWhileASceneePlays) {
    playTo(0.5f);
    ASSERT_EQ(bar->shownText(), "One sentence.");
    option->onClick();
    EXPECT_FALSE(bar->shown()) << "gone in the click's own frame";
    EXPECT_EQ(t->settings().getString("setting_subtitle"), "False");
    playTo(2.0f);
    EXPECT_FALSE(bar->shown()) << "and stays gone";
    option->onClick();
    EXPECT_EQ(bar->shownText(), "Two sentences.") << "the current cue at once";
    EXPECT_EQ(t->settings().getString("setting_subtitle"), "True");
}

TEST_F(Captions, TheStoredOptionOffKeepsTheBarHiddenFromTheStart) {
    t->settings().setString("setting_subtitle", " false ");
    SceneObject& canvas = t->createObject("CaptionCanvas-2");
    ar::CaptionBar& second = canvas.addComponent<ar::CaptionBar>();
    EXPECT_FALSE(second.captionsOn());
    playTo(0.5f);
    EXPECT_FALSE(second.shown());
}

TEST_F(Captions, AnArabicCueGoesToTheRightToLeftLabelInReadingOrder) {
    // The text path's right-to-left label turns reading order into display order, so the word
    // read first stands at the right; the bar hands it the cue as written.
    const std::string first = "\xD9\x81\xD9\x8A \xD8\xA3\xD8\xB9\xD8\xA7\xD9\x84\xD9\x8A \xD8\xA7\xD9\x84\xD8\xAC\xD8\xA8\xD8\xA7\xD9\x84";
    scene->captions = std::make_shared<const package::CueList>(package::CueList{"ar", {{200, 5000, first}}});
    playTo(0.5f);
    EXPECT_EQ(bar->shownText(), first);
    ASSERT_NE(bar->label(), nullptr);
    EXPECT_EQ(bar->label()->text, first);
}

// A cue longer than two lines is shown two lines at a time, each page for its share of the
// cue's time.
TEST(CaptionLayout, ALongCueIsPagedTwoLinesAtATime) {
    testing_support::TestEngine t;
    const engine::Font* font = content::registerParagraphAssets(t->fonts()).font;
    ASSERT_NE(font, nullptr);
    // Two words of four letters a line.
    const auto advance = [font](char32_t c) { return static_cast<float>(font->advanceAt(c, 56)); };
    const float width = 4 * advance(U'a') + advance(U' ') + 4 * advance(U'b') + 1.0f;
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, int>> pages;  // text, lines
    };
    const Case cases[] = {
        {"", {}},
        {"short", {{"short", 1}}},
        {" aaaa  bbbb\ncccc ", {{"aaaa bbbb cccc", 2}}},
        {"aaaa bbbb cccc dddd eeee", {{"aaaa bbbb cccc dddd", 2}, {"eeee", 1}}},
        {"aaaaaaaaaaaaaaaaaaaa b", {{"aaaaaaaaaaaaaaaaaaaa b", 2}}},  // a word wider than a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<ar::CaptionPage> pages = ar::layoutCaption(c.text, font, 56, width, 2);
        std::vector<std::pair<std::string, int>> got;
        for (const ar::CaptionPage& p : pages) got.emplace_back(p.text, p.lines);
        EXPECT_EQ(got, c.pages);
    }
    const std::vector<ar::CaptionPage> pages = ar::layoutCaption("aaaa bbbb cccc dddd eeee", font, 56, width, 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FLOAT_EQ(pages[1].startShare, 20.0f / 25.0f);
    EXPECT_EQ(ar::captionPageAt(pages, 0.79f), 0u);
    EXPECT_EQ(ar::captionPageAt(pages, 0.8f), 1u);
}

}  // namespace
}  // namespace ar_testing
