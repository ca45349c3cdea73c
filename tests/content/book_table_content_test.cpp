// The sample book without the camera: the view centre lies on the first page of the table and a
// tap on a scene's set piece opens that scene, in a wide and a tall window; nothing of the
// navigator's camera itself (its collider, which meets the navigator's near zone) stands in
// the way of either.
#include <gtest/gtest.h>

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/view_centre_rest.h"
#include "platform/engine/render.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"
#include "support/ui_rects.h"

namespace content {
namespace {

struct Size {
    int width, height;
};

TEST(BookTableContent, TheViewCentreAndATapReachTheFirstPage) {
    for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        testing_support::SampleApp app;
        testing_support::showAsWindow(*app.t, size.width, size.height);
        ASSERT_TRUE(app.start("EN"));
        shell::AppSettings::nonAR = true;
        app.t.step(2);

        const engine::SceneObject& centre = engine::require(app.t->find("ViewCentre"));
        const ar::CustomTrackableEventHandler* page = ar::underViewCentre(*app.t, centre.transform()).page;
        ASSERT_NE(page, nullptr) << "the view centre hits something of a page";
        EXPECT_EQ(page->object().name(), "target-1");

        const engine::SceneObject& piece = engine::require(app.t->find("scene-1-2")).child(1);
        ASSERT_EQ(piece.name(), "Base");
        const engine::Camera& view = *engine::require(app.t->find("NavigatorCamera")).getComponent<engine::Camera>();
        const engine::Vec3 seen = view.worldToScreenPoint(piece.transform().position());
        app.input.pointerDown({seen.x, seen.y});
        app.t.step();
        app.input.pointerUp({seen.x, seen.y});
        app.t.step();
        const ar::AnnotatedScene* open = ar::MainScript::instance.require().currentScene.get();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->object().name(), "scene-1-2");
        EXPECT_TRUE(open->isOpened);
    }
}

}  // namespace
}  // namespace content
