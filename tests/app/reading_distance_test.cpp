// The sample book read from its aims, in the three window shapes: an aim puts ARCamera at
// reading distance before the page, the page aimed at fills most of the view, the scene aimed
// at lies under the view centre, and no neighbouring page (nor its content) shows. Worked out
// from the scene graph and the AR camera, as the renderer's projection is the camera's own.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ar/annotated_scene.h"
#include "ar/cursor.h"
#include "app/demo_script.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Window {
    int width, height;
};
constexpr Window windows[] = {{720, 1280}, {1280, 720}, {640, 480}};

// The points that show where a page and its content are: a grid over the page and the corners
// of every collider standing on it.
std::vector<Vec3> pointsOf(const engine::SceneObject& target) {
    const auto* image = target.getComponent<engine::ImageTarget>();
    const float w = image->printedWidth, h = image->printedHeight();
    std::vector<Vec3> points;
    const engine::Mat4 page = target.transform().worldMatrix();
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            points.emplace_back(page * engine::Vec4(w * (i / 4.0f - 0.5f), 0.0f, h * (j / 4.0f - 0.5f), 1.0f));
    for (const engine::Collider* c : target.componentsInChildren<engine::Collider>(true)) {
        const engine::LocalBox box = c->localBox();
        const engine::Mat4 world = c->object().transform().worldMatrix();
        for (int k = 0; k < 8; ++k)
            points.emplace_back(world * engine::Vec4(k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                                                     k & 4 ? box.max.z : box.min.z, 1.0f));
    }
    return points;
}

bool inView(const engine::Camera& camera, Vec3 world, const Window& w) {
    const Vec3 s = camera.worldToScreenPoint(world);
    return s.z > camera.nearClip && s.x >= 0 && s.x <= w.width && s.y >= 0 && s.y <= w.height;
}

TEST(ReadingDistance, AnAimStandsBeforeItsPageWhichFillsTheViewAloneWithItsSceneAtTheCentre) {
    struct Case {
        const char* aim;
        int page;  // 1-5
    } cases[] = {{"target-1", 1}, {"target-3", 3}, {"target-5", 5}, {"scene-1-1", 1},
                 {"scene-2-4", 2}, {"scene-4-2", 4}, {"scene-5-3", 5}};
    testing_support::SampleApp app;
    app.t->facts().screenWidth = windows[0].width;
    app.t->facts().screenHeight = windows[0].height;
    DemoScriptSetup script;
    script.input = &app.input;
    script.tracking = &app.tracking;
    std::string error;
    for (int page = 1; page <= 5; ++page)
        script.steps.push_back(*parseScriptStep(ScriptStep::Kind::track, "target-" + std::to_string(page) + ":tracked@0", error));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script.steps.push_back(*parseScriptStep(ScriptStep::Kind::aim, std::string(cases[i].aim) + "@" + std::to_string(i), error));
    startDemoScript(*app.t, std::move(script));
    ASSERT_TRUE(app.start("EN"));
    app.t.step(12);  // half a second into the first aim

    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
        ASSERT_NE(camera, nullptr);
        const auto* view = camera->getComponent<engine::Camera>();
        const engine::SceneObject* page = app.t->find("target-" + std::to_string(c.page));
        const engine::SceneObject* aimed = app.t->find(c.aim);
        ASSERT_TRUE(page && aimed);

        // Straight before the page's centre, on the side its content stands on.
        const engine::Transform& onPage = page->transform();
        const Vec3 fromPage = camera->transform().position() - onPage.position();
        EXPECT_NEAR(glm::dot(fromPage, onPage.up()), readingDistance, 1e-4f);
        EXPECT_NEAR(glm::length(fromPage - onPage.up() * glm::dot(fromPage, onPage.up())), 0.0f, 1e-4f);

        for (const Window& w : windows) {
            SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
            app.t->facts().screenWidth = w.width;
            app.t->facts().screenHeight = w.height;
            if (aimed == page) {
                // The whole page in view, at least 60 % of the view's height.
                float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
                for (const Vec3& p : pointsOf(*page)) {
                    EXPECT_TRUE(inView(*view, p, w));
                    const float y = view->worldToScreenPoint(p).y;
                    low = std::min(low, y), high = std::max(high, y);
                }
                EXPECT_GE(high - low, 0.6f * static_cast<float>(w.height));
            } else {
                // The scene's set piece in view, its centre where the view centre is.
                for (const engine::Collider* k : aimed->componentsInChildren<engine::Collider>(true)) {
                    const Vec3 centre(k->object().transform().worldMatrix() * engine::Vec4(k->localBox().center(), 1.0f));
                    EXPECT_TRUE(inView(*view, centre, w)) << k->object().name();
                }
                const Vec3 middle = view->worldToScreenPoint(*colliderCentre(*aimed));
                EXPECT_NEAR(middle.x, w.width / 2.0f, 1.0f);
                EXPECT_NEAR(middle.y, w.height / 2.0f, 1.0f);
            }
            // No neighbouring page, nor anything on it, shows.
            for (int other : {c.page - 1, c.page + 1}) {
                const engine::SceneObject* neighbour = app.t->find("target-" + std::to_string(other));
                if (!neighbour) continue;
                for (const Vec3& p : pointsOf(*neighbour)) EXPECT_FALSE(inView(*view, p, w)) << "target-" << other;
            }
        }
        app.t->facts().screenWidth = windows[0].width;
        app.t->facts().screenHeight = windows[0].height;
        if (aimed != page) {
            EXPECT_EQ(ar::cursor::pickedObject.get(), aimed->getComponent<ar::AnnotatedScene>())
                << "the view centre rests on the scene aimed at";
        }
        app.t.step(30);
    }
}

TEST(ReadingDistance, TheDefaultAimLooksPastEveryPageFromTheStartPose) {
    testing_support::SampleApp app;
    DemoScriptSetup script;
    script.input = &app.input;
    script.tracking = &app.tracking;
    std::string error;
    script.steps.push_back(*parseScriptStep(ScriptStep::Kind::track, "target-3:tracked@0", error));
    script.steps.push_back(*parseScriptStep(ScriptStep::Kind::aim, "scene-3-1@0", error));
    script.steps.push_back(*parseScriptStep(ScriptStep::Kind::aim, "none@1", error));
    startDemoScript(*app.t, std::move(script));
    ASSERT_TRUE(app.start("EN"));
    app.t.step(12);
    EXPECT_NE(ar::cursor::pickedObject.get(), nullptr) << "scene-3-1 is under the view centre";
    app.t.step(30);
    engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().position(), Vec3(0.0f)) << "back at the start pose";
    EXPECT_EQ(ar::cursor::pickedObject.get(), nullptr) << "the view centre rests on no scene";
    // The page found straight ahead still shows, below the view centre.
    const auto* view = camera->getComponent<engine::Camera>();
    const engine::SceneObject* page = app.t->find("target-3");
    int shown = 0;
    for (const Vec3& p : pointsOf(*page)) {
        const Vec3 s = view->worldToScreenPoint(p);
        if (inView(*view, p, {app.t->facts().screenWidth, app.t->facts().screenHeight})) {
            ++shown;
            EXPECT_LT(s.y, app.t->facts().screenHeight / 2.0f);
        }
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace app
