// The page bar: the found page's scenes by title in scene order, the open one outlined and the
// visited ones in the visited colour, gone while no page is found or the menu or the intro is
// open; a tap on an entry opens its scene and the picker leaves that release alone; the option
// read at load and switched at once while a scene plays.
#include "ar/page_bar.h"

#include "ar_fixture.h"
#include "menu/option_button.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/engine/ui_pointer.h"
#include "platform/text.h"
#include "support/ui_rects.h"

namespace ar_testing {
namespace {

// Runs the page bar against two pages: one with three titled scenes, and one behind it with a
// single, hugely scaled scene. SetUp builds the world without the bar. Each test calls load to
// store the option and create the bar, then uses found and lost to choose the page. The tests read
// the result through shownTitles and image, which look at the bar's entry objects, while tapEntry
// turns an entry's screen rectangle into a real pointer tap. That way a tap can reach both the bar
// and the picker.
constexpr float clip = 1.0f;
// How long a tapped scene stays open when left alone: the wait before the narration, the clip
// itself and the pause before it closes. Waiting any less leaves the scene open.
constexpr float playsFor = ar::AnnotatedScene::narrationDelaySeconds + clip + ar::AnnotatedScene::closeAfterNarrationSeconds;

class PageBarWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        UiPointerModule::attach(*t, pointer);
        addCursor();
        ui = &t->createObject("UI").addComponent<ar::UIHandler>();
        SceneObject& page = addTarget("target-1");
        const char* titles[] = {"The Spring", "The Mountain Stream", "The Waterfall"};
        const float xs[] = {-0.12f, 0.0f, 0.12f};
        for (int i = 0; i < 3; ++i) {
            // The pieces lie 0.12 apart along x in creation order, so a tap aimed at one piece
            // does not depend on the others.
            scenes[i] = &addScene(page, "scene-" + std::to_string(i + 1), {xs[i], 0, 0}, clip);
            scenes[i]->title = titles[i];
        }
        // A scene of another page as large as a wall, far behind the first page: a release that
        // the picker took anywhere off the first page's pieces would open it.
        wall = &addScene(addTarget("target-2", {0, 0, 3}), "wall", {0, 0, 0}, clip);
        wall->title = "The Wall";
        wall->transform().setLocalScale({100.0f, 1.0f, 100.0f});
    }

    // Pass null to leave the setting unwritten and get the bar's default. The setting has to be
    // stored before the component is added, because the bar reads it at load; the closing step
    // gives the bar its first frame.
    ar::PageBar& load(const char* stored) {
        if (stored) t->settings().setString("setting_stationsBar", stored);
        SceneObject& canvas = t->createObject("PageBarCanvas");
        canvas.addComponent<UiLayer>().sortingOrder = 1;
        bar = &canvas.addComponent<ar::PageBar>();
        bar->openOutline = Color{0.1f, 0.1f, 0.1f, 1.0f};
        bar->visitedTextColor = Color{1.0f, 1.0f, 0.9f, 1.0f};
        t.step();
        return *bar;
    }

    // Entries counted by the bar but inactive, themselves or through a parent, are left out, so an
    // empty result means that nothing is on show. The title is read from the entry's first child,
    // which must carry the label.
    [[nodiscard]] std::vector<std::string> shownTitles() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bar->shownCount(); ++i) {
            const SceneObject* e = bar->entry(i);
            if (e && e->activeInHierarchy()) out.push_back(e->child(0).getComponent<RightToLeftLabel>()->text);
        }
        return out;
    }
    [[nodiscard]] UiImage& image(std::size_t i) const { return *bar->entry(i)->getComponent<UiImage>(); }
    // The assertion leaves only this helper: an entry without a screen rectangle fails the test,
    // but the calling test runs on without the tap.
    void tapEntry(std::size_t i) {
        const auto rect = testing_support::screenRectOf(*t, *bar->entry(i));
        ASSERT_TRUE(rect.has_value());
        tapPixel(rect->centre());
    }

    UiPointerModule pointer;
    ar::UIHandler* ui = nullptr;
    ar::PageBar* bar = nullptr;
    ar::AnnotatedScene* scenes[3] = {};
    ar::AnnotatedScene* wall = nullptr;
};

using Titles = std::vector<std::string>;

TEST_F(PageBarWorld, TheBarListsTheFoundPagesScenesAndGoesWhenNothingShowsIt) {
    load(nullptr);
    EXPECT_TRUE(bar->barOn()) << "on by default";
    EXPECT_EQ(shownTitles(), Titles{}) << "no page found";
    found("target-1");
    EXPECT_EQ(shownTitles(), (Titles{"The Spring", "The Mountain Stream", "The Waterfall"}));
    // The page is identified by the tracking handler on the scene's parent object, which is the
    // target.
    EXPECT_EQ(bar->shownPage(), scenes[0]->object().parent()->getComponent<ar::CustomTrackableEventHandler>());

    // Each entry under the top edge, on the screen, none over another, and tall enough for a
    // finger.
    const testing_support::ScreenRect screen = testing_support::screenOf(*t);
    std::vector<testing_support::ScreenRect> rects;
    for (std::size_t i = 0; i < 3; ++i) {
        rects.push_back(testing_support::screenRectOf(*t, *bar->entry(i)).value());
        EXPECT_TRUE(rects.back().inside(screen));
        // Screen y grows upward, so an entry's upper edge must be at least the bar's top margin
        // below the screen's upper edge, give or take half a pixel.
        EXPECT_LE(rects.back().max.y, screen.max.y - bar->top + 0.5f);
        EXPECT_GE(rects.back().max.y - rects.back().min.y, 96.0f);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(rects[i].overlaps(rects[j]));
    }
    EXPECT_LT(rects[0].min.x, rects[1].min.x) << "in scene order, from the left";

    // Each function hides the bar when given true and undoes that when given false. The undo
    // matters because the cases share one world, and a state left on would hide the bar in the
    // next case.
    const std::pair<const char*, std::function<void(bool)>> hiders[] = {
        {"the side menu open", [](bool on) { shell::AppSettings::MenuOpened = on; }},
        {"the intro open", [this](bool on) { ui->IntroOPened = on; }},
        {"the page lost", [this](bool on) { on ? lost("target-1") : found("target-1"); }},
    };
    for (const auto& [name, hide] : hiders) {
        SCOPED_TRACE(name);
        hide(true);
        t.step();
        EXPECT_EQ(shownTitles(), Titles{});
        EXPECT_EQ(bar->shownPage(), nullptr);
        hide(false);
        t.step();
        EXPECT_EQ(shownTitles().size(), 3u);
    }
    lost("target-1");
    found("target-2");
    EXPECT_EQ(shownTitles(), Titles{"The Wall"}) << "the other page, when it is the one found";
}

TEST_F(PageBarWorld, TheOpenSceneIsOutlinedAndAVisitedOneTakesTheVisitedColour) {
    load("True");
    found("target-1");
    aimAt(scenes[1]->object());
    tap(scenes[1]->object());
    ASSERT_TRUE(scenes[1]->isOpened);
    t.step();
    EXPECT_GT(image(1).outlineWidth, 0.0f);
    EXPECT_EQ(image(1).outlineColor, bar->openOutline);
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(image(i).outlineWidth, 0.0f) << i;
    // The visited colour comes with the close, not the opening, so the entry keeps its plain
    // colour while its scene plays.
    EXPECT_EQ(image(1).color, bar->entryColor) << "not visited yet";

    // The extra 0.1 s takes the clock past the scene's own closing, so no second tap is needed to
    // end it.
    t.stepSeconds(playsFor + 0.1f);
    ASSERT_FALSE(scenes[1]->isOpened);
    EXPECT_EQ(image(1).outlineWidth, 0.0f) << "closed: no longer marked";
    EXPECT_EQ(image(1).color, ar::AnnotatedScene::visitedColor);
    EXPECT_EQ(bar->entry(1)->child(0).getComponent<RightToLeftLabel>()->color, bar->visitedTextColor);
    for (std::size_t i : {0u, 2u}) EXPECT_EQ(image(i).color, bar->entryColor) << i;
}

TEST_F(PageBarWorld, ATapOnAnEntryOpensItsSceneAndThePickerLeavesTheReleaseAlone) {
    load(nullptr);
    found("target-1");
    // The wall's page must be found as well; while it is hidden the wall could not be picked, and
    // the check that it stayed closed would prove nothing.
    found("target-2");
    aimAt(scenes[0]->object());
    tap(scenes[0]->object());
    ASSERT_TRUE(scenes[0]->isOpened);
    // With two pages found, this makes sure that the bar still lists the first one and that the
    // third entry stands for the third scene before it is tapped.
    ASSERT_EQ(bar->entryScene(2), scenes[2]);
    // Cleared so that a selection left by the earlier tap cannot be mistaken for one made by the
    // release on the bar.
    picker->selectedObj.reset();

    tapEntry(2);
    EXPECT_TRUE(scenes[2]->isOpened) << "opened as a tap on it would";
    EXPECT_EQ(picker->currentScene.get(), scenes[2]);
    EXPECT_FALSE(scenes[0]->isOpened) << "the open scene closed";
    EXPECT_FALSE(wall->isOpened) << "the scene behind the entry was not picked";
    EXPECT_EQ(picker->selectedObj.get(), nullptr);

    tapEntry(2);
    EXPECT_TRUE(scenes[2]->isOpened) << "a tap on the open scene's entry does nothing";
    // A tap off the bar still reaches the picker.
    tapPixel({10.0f, 10.0f});
    // This also shows that the wall was open to picking all along, which gives the earlier check
    // on it its weight.
    EXPECT_TRUE(wall->isOpened);
}

TEST_F(PageBarWorld, TheOptionReadAtLoadAndSwitchedAtOnceWhileAScenePlays) {
    load("False");
    EXPECT_FALSE(bar->barOn());
    found("target-1");
    EXPECT_EQ(shownTitles(), Titles{});
    auto& option = t->createObject("Option-stationsBar").addComponent<menu::OptionButton>();
    option.type = menu::ButtonType::stationsBar;
    // Takes up the stored "False", so that the first click switches the option on and the second
    // switches it off.
    option.readState();
    ASSERT_FALSE(option.isOn);
    aimAt(scenes[0]->object());
    tap(scenes[0]->object());
    ASSERT_TRUE(scenes[0]->isOpened);

    option.onClick();
    // No frame is stepped between the click and this check, so the click itself must update the
    // bar.
    EXPECT_EQ(shownTitles().size(), 3u) << "shown in the click's own frame";
    EXPECT_GT(image(0).outlineWidth, 0.0f);
    EXPECT_EQ(t->settings().getString("setting_stationsBar"), "True");
    option.onClick();
    EXPECT_EQ(shownTitles(), Titles{}) << "gone in the click's own frame";
    EXPECT_EQ(t->settings().getString("setting_stationsBar"), "False");
    // Later frames must not bring the bar back. The wait is only as long as the clip, so the scene
    // has not yet closed by itself.
    t.stepSeconds(1.0f);
    EXPECT_EQ(shownTitles(), Titles{});
    EXPECT_TRUE(scenes[0]->isOpened);
}

}  // namespace
}  // namespace ar_testing
