// The sample's page bar at the window sizes the app meets, in English, in German (the longest
// titles) and in Arabic: a found page's titles from the string tables, every entry in the top
// part of the screen and more than a tenth of the screen's height from the view's centre, on the
// screen or in the bar's row that scrolls sideways (the first scene's entry shown whole at
// rest), none over another or over a button, each at least 48 dp (96 px) tall, with its title
// inside it, running from the right for Arabic; and a tap on an entry opens its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "ar/page_bar.h"
#include "platform/engine/ui_pointer.h"
#include "platform/text.h"
#include "support/sample_app.h"
#include "support/ui_rects.h"

namespace content {
namespace {

using testing_support::ScreenRect;

// The scene's title in the package's string table of `language`.
std::string titleIn(const std::string& language, int scene) {
    std::ifstream in(std::string(ARC_SOURCE_DIR) + "/content/sample_package/strings/" + language + ".json");
    const nlohmann::json strings = nlohmann::json::parse(in);
    return strings.value("title.scene-1-" + std::to_string(scene), "?");
}

struct Size {
    int width, height;
};

class BarRun {
public:
    BarRun(Size size, const std::string& language) {
        testing_support::showAsWindow(*app.t, size.width, size.height);
        engine::UiPointerModule::attach(*app.t, pointer);
        started = app.start(language);
        app.tracking.setStatus("target-1", engine::TrackingStatus::tracked);
        app.t.step(2);
    }
    [[nodiscard]] ScreenRect rectOf(const engine::SceneObject& o) {
        return testing_support::screenRectOf(*app.t, o).value_or(ScreenRect{});
    }
    [[nodiscard]] const engine::SceneObject& named(const char* name) {
        return engine::require(app.t->find(name));
    }

    testing_support::SampleApp app;
    engine::UiPointerModule pointer;
    bool started = false;
};

TEST(PageBarContent, TheEntriesStayAtTheTopClearOfTheViewCentreAtEveryWindowSize) {
    for (const char* language : {"EN", "GE", "AR"}) {
        for (const Size size : {Size{1280, 720}, Size{720, 1280}, Size{640, 480}, Size{1080, 1920}}) {
            SCOPED_TRACE(testing::Message() << language << " " << size.width << "x" << size.height);
            BarRun run(size, language);
            ASSERT_TRUE(run.started);
            const ar::PageBar& bar = ar::PageBar::instance.require();
            ASSERT_EQ(bar.shownCount(), 4u);
            const ScreenRect screen = testing_support::screenOf(*run.app.t);
            const engine::Vec2 centre = screen.centre();
            const float clear = 0.1f * (screen.max.y - screen.min.y);
            const ScreenRect buttons[] = {run.rectOf(run.named("Button-Menu")), run.rectOf(run.named("Button-Intro"))};
            const ScreenRect view = run.rectOf(run.named("Entries"));
            const ScreenRect row = run.rectOf(run.named("Row"));
            EXPECT_TRUE(view.inside(screen));
            std::vector<ScreenRect> entries;
            for (std::size_t i = 0; i < 4; ++i) {
                const engine::SceneObject& e = *bar.entry(i);
                const std::string& title = e.child(0).getComponent<engine::RightToLeftLabel>()->text;
                EXPECT_EQ(title, titleIn(language, static_cast<int>(i) + 1));
                const ScreenRect r = run.rectOf(e);
                // On the screen, or within the row that its view scrolls sideways.
                EXPECT_TRUE(r.inside(screen) || (r.inside(row) && r.min.y >= view.min.y && r.max.y <= view.max.y)) << i;
                EXPECT_GE(r.max.y - r.min.y, 96.0f - 0.5f) << i;
                EXPECT_GT(r.min.y, centre.y) << "in the top half: " << i;
                const float dx = std::max({r.min.x - centre.x, 0.0f, centre.x - r.max.x});
                const float dy = std::max({r.min.y - centre.y, 0.0f, centre.y - r.max.y});
                EXPECT_GE(std::hypot(dx, dy), clear) << "clear of the view's centre: " << i;
                // What shows of it, inside the row's view.
                const ScreenRect shown{glm::max(r.min, view.min), glm::min(r.max, view.max)};
                for (const ScreenRect& b : buttons)
                    EXPECT_FALSE(shown.min.x < shown.max.x && shown.overlaps(b)) << i;
                for (const ScreenRect& other : entries) EXPECT_FALSE(r.overlaps(other)) << i;
                entries.push_back(r);
            }
            EXPECT_TRUE(entries[0].inside(view)) << "the first scene's entry shows at rest";
            const bool rightToLeft = std::string(language) == "AR";
            EXPECT_EQ(entries[0].min.x > entries[1].min.x, rightToLeft) << "the first scene's entry first in reading order";
        }
    }
}

TEST(PageBarContent, ATapOnAnEntryOpensItsScene) {
    BarRun run({720, 1280}, "EN");
    ASSERT_TRUE(run.started);
    const ar::PageBar& bar = ar::PageBar::instance.require();
    ASSERT_EQ(bar.shownCount(), 4u);
    const engine::Vec2 at = run.rectOf(*bar.entry(2)).centre();
    run.app.input.pointerDown(at);
    run.app.t.step();
    run.app.input.pointerUp(at);
    run.app.t.step();
    const ar::AnnotatedScene* open = ar::MainScript::instance.require().currentScene.get();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->object().name(), "scene-1-3");
    EXPECT_TRUE(open->isOpened);
    EXPECT_TRUE(run.app.stepUntilLogged("Scene 'scene-1-3' opened", 5));
}

}  // namespace
}  // namespace content
