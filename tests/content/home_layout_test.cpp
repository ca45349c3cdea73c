// The AR view's own controls as a reader meets them at every size the app is shown at: the two
// icon buttons of the home layer, one size, at least 48 dp, in the top corners (the menu's
// corner is the reading side's: left, right for Arabic), and the instruction's plate along the
// foot; none of them within a tenth of the screen's height of the view centre, where the
// reader aims at a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/sample_app.h"
#include "support/ui_rects.h"

namespace content {
namespace {

using testing_support::ScreenRect;

TEST(HomeLayout, IconButtonsInTheTopCornersAndTheInstructionAtTheFootClearOfTheViewCentre) {
    const struct Screen {
        int width, height;
        float dpi;
    } screens[] = {{1280, 720, 320}, {720, 1280, 320}, {1080, 1920, 420}, {640, 480, 320}};
    for (const Screen& s : screens) {
        for (const char* language : {"EN", "AR"}) {
            SCOPED_TRACE(testing::Message() << language << " " << s.width << "x" << s.height);
            testing_support::SampleApp app;
            app.t->facts().screenWidth = s.width;
            app.t->facts().screenHeight = s.height;
            app.t->facts().screenDpi = s.dpi;
            ASSERT_TRUE(app.start(language));
            app.t.step(40);  // the instruction has faded in
            const float dp = s.dpi / 160.0f;
            const ScreenRect screen = testing_support::screenOf(*app.t);
            const auto rectOf = [&](const char* name) {
                return testing_support::screenRectOf(*app.t, engine::require(app.t->find(name))).value_or(ScreenRect{});
            };
            const ScreenRect menu = rectOf("Button-Menu"), intro = rectOf("Button-Intro");
            const bool arabic = std::string(language) == "AR";
            const ScreenRect& left = arabic ? intro : menu;
            const ScreenRect& right = arabic ? menu : intro;
            for (const ScreenRect* b : {&menu, &intro}) {
                EXPECT_TRUE(b->inside(screen));
                EXPECT_GE(b->max.x - b->min.x, 48.0f * dp - 0.5f);
                EXPECT_GE(b->max.y - b->min.y, 48.0f * dp - 0.5f);
                EXPECT_GT(b->min.y, screen.max.y - 100.0f * dp);  // along the top (y up)
            }
            EXPECT_NEAR(menu.max.x - menu.min.x, intro.max.x - intro.min.x, 0.01f);
            EXPECT_NEAR(menu.max.y - menu.min.y, intro.max.y - intro.min.y, 0.01f);
            EXPECT_LT(left.max.x, 100.0f * dp);
            EXPECT_GT(right.min.x, screen.max.x - 100.0f * dp);

            const ScreenRect plate = rectOf("InstructionPlate"), text = rectOf("InstructionText");
            EXPECT_TRUE(plate.inside(screen));
            EXPECT_TRUE(text.inside(plate));
            EXPECT_LT(plate.min.y, 32.0f * dp);  // along the foot

            const engine::Vec2 centre = screen.centre();
            const float clear = 0.1f * static_cast<float>(s.height);
            for (const ScreenRect* r : {&menu, &intro, &plate}) {
                const float dx = std::max({r->min.x - centre.x, 0.0f, centre.x - r->max.x});
                const float dy = std::max({r->min.y - centre.y, 0.0f, centre.y - r->max.y});
                EXPECT_GT(std::hypot(dx, dy), clear);
            }
        }
    }
}

}  // namespace
}  // namespace content
