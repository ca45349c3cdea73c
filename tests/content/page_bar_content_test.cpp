// The sample's page bar at the window sizes the app meets, in a left-to-right and the
// right-to-left language: a found page's titles from the string tables, every entry whole on
// the screen under the home layer's buttons, none over another or over a button, each at least
// 48 dp (96 px) tall, running from the right for Arabic; and a tap on an entry opens its scene.
#include <gtest/gtest.h>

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
        // The pointer reads the frame's input: it is attached after the phone's input module.
        app.attachPhone();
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

TEST(PageBarContent, TheEntriesLieWholeUnderTheHomeButtonsAtEveryWindowSize) {
    for (const char* language : {"EN", "AR"}) {
        for (const Size size : {Size{1280, 720}, Size{720, 1280}, Size{640, 480}}) {
            SCOPED_TRACE(testing::Message() << language << " " << size.width << "x" << size.height);
            BarRun run(size, language);
            ASSERT_TRUE(run.started);
            const ar::PageBar& bar = ar::PageBar::instance.require();
            ASSERT_EQ(bar.shownCount(), 4u);
            const ScreenRect screen = testing_support::screenOf(*run.app.t);
            const ScreenRect buttons[] = {run.rectOf(run.named("Button-Menu")), run.rectOf(run.named("Button-Intro"))};
            std::vector<ScreenRect> entries;
            for (std::size_t i = 0; i < 4; ++i) {
                const engine::SceneObject& e = *bar.entry(i);
                const std::string& title = e.child(0).getComponent<engine::RightToLeftLabel>()->text;
                EXPECT_EQ(title, titleIn(language, static_cast<int>(i) + 1));
                const ScreenRect r = run.rectOf(e);
                EXPECT_TRUE(r.inside(screen)) << i;
                EXPECT_GE(r.max.y - r.min.y, 96.0f - 0.5f) << i;
                for (const ScreenRect& b : buttons) {
                    EXPECT_FALSE(r.overlaps(b)) << i;
                    EXPECT_LE(r.max.y, b.min.y) << "under the buttons: " << i;
                }
                for (const ScreenRect& other : entries) EXPECT_FALSE(r.overlaps(other)) << i;
                entries.push_back(r);
            }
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
