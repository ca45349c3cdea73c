// The sample book's annotation labels as a reader sees them, worked out from the scene graph and
// the AR camera with the plane, line box and plate the renderer draws them in (text.h,
// text_plate.h): each label says its annotation's text in the scene's language; on a page aimed
// at in a portrait window every label of the page's first scene lies in the view, clear of the
// others, with capitals at least 12 px tall; and labels keep facing the camera while the page
// tilts.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ar/scene_annotation.h"
#include "content/content_files.h"
#include "app/demo_script.h"
#include "content/printed_book.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/render.h"
#include "platform/engine/text_plate.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"
#include "support/sample_folders.h"

namespace content {
namespace {

using app::DemoScriptSetup;
using app::startDemoScript;
using app::ScriptStep;
using app::parseScriptStep;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int portraitWidth = 720, portraitHeight = 1280;

struct ScreenBox {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
    bool inFront = true;

    [[nodiscard]] bool overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The sample app in `language` with every page found, the window portrait, aimed at each of
// `aims` in turn, one a second from the start; the first is in effect once it has started.
class AimedPage {
public:
    explicit AimedPage(const std::string& language, const std::vector<std::string>& aims = {"target-1"}) {
        app.t->facts().screenWidth = portraitWidth;
        app.t->facts().screenHeight = portraitHeight;
        DemoScriptSetup script;
        script.input = &app.input;
        script.tracking = &app.tracking;
        std::string error;
        for (int page = 1; page <= 5; ++page)
            script.steps.push_back(
                *parseScriptStep(ScriptStep::Kind::track, "target-" + std::to_string(page) + ":tracked@0", error));
        for (std::size_t i = 0; i < aims.size(); ++i)
            script.steps.push_back(*parseScriptStep(ScriptStep::Kind::aim, aims[i] + "@" + std::to_string(i), error));
        startDemoScript(*app.t, std::move(script));
        started = app.start(language);
        app.t.step(12);
        font = engine::addDefaultFaces(app.t->fonts());
    }

    [[nodiscard]] const engine::Camera* view() const {
        const engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
        return camera ? camera->getComponent<engine::Camera>() : nullptr;
    }

    // The annotations of a scene, each put where it rests once it has entered.
    std::vector<ar::SceneAnnotation*> restingAnnotations(const std::string& scene) {
        std::vector<ar::SceneAnnotation*> out;
        engine::SceneObject* o = app.t->find(scene);
        if (!o) return out;
        for (ar::SceneAnnotation* a : o->componentsInChildren<ar::SceneAnnotation>(true)) {
            a->transform().setLocalPosition(a->targetPos);
            out.push_back(a);
        }
        return out;
    }

    // The label's plate on the screen.
    [[nodiscard]] ScreenBox plateOnScreen(const engine::TextLabel3D& label) const {
        const engine::Mat4 plane = engine::labelPlane(label, *view(), engine::labelCapHeight(label, *font));
        const engine::TextBounds box = engine::plateAround(engine::labelLineBox(label, *font), label.fontSize).box;
        const float unit = label.unitsPerFontPixel();
        ScreenBox out;
        for (const Vec2 corner : {Vec2(box.minX, box.minY), Vec2(box.maxX, box.minY), Vec2(box.maxX, box.maxY),
                                  Vec2(box.minX, box.maxY)}) {
            const Vec3 s = view()->worldToScreenPoint(Vec3(plane * Vec4(corner * unit, 0.0f, 1.0f)));
            out.inFront = out.inFront && s.z > view()->nearClip;
            out.min = glm::min(out.min, Vec2(s));
            out.max = glm::max(out.max, Vec2(s));
        }
        return out;
    }

    // How tall the label's capitals show, in pixels.
    [[nodiscard]] float capOnScreen(const engine::TextLabel3D& label) const {
        const float cap = engine::labelCapHeight(label, *font);
        const engine::Mat4 plane = engine::labelPlane(label, *view(), cap);
        const engine::TextBounds box = engine::labelLineBox(label, *font);
        const Vec2 foot = Vec2((box.minX + box.maxX) * 0.5f, box.minY) * label.unitsPerFontPixel();
        const Vec3 a = view()->worldToScreenPoint(Vec3(plane * Vec4(foot, 0.0f, 1.0f)));
        const Vec3 b = view()->worldToScreenPoint(Vec3(plane * Vec4(foot + Vec2(0.0f, cap), 0.0f, 1.0f)));
        return glm::length(Vec2(b) - Vec2(a));
    }

    testing_support::SampleApp app;
    bool started = false;
    const engine::Font* font = nullptr;
};

TEST(AnnotationLabels, EachSaysItsAnnotationsTextInTheScenesLanguage) {
    const std::shared_ptr<const package::ContentPackage> package = testing_support::samplePackage();
    ASSERT_NE(package, nullptr);
    for (const std::string& language : package->languages) {
        SCOPED_TRACE(language);
        testing_support::SampleApp app;
        ASSERT_TRUE(app.start(language));
        const auto annotations = app.t->findComponents<ar::SceneAnnotation>(true);
        EXPECT_EQ(annotations.size(), 120u);
        for (const ar::SceneAnnotation* a : annotations) {
            SCOPED_TRACE(a->object().name());
            const auto* label = a->getComponent<engine::TextLabel3D>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, bookText(*package, language, labelKey(a->object().name())).value_or("?"));
            EXPECT_TRUE(label->facesCamera);
            EXPECT_TRUE(label->rightToLeft) << "its text is taken in reading order and shaped where it needs to be";
            EXPECT_GT(label->plateColor.a, 0.0f) << "it stands on a plate";
        }
    }
}

TEST(AnnotationLabels, OnAPortraitPageAimedAtTheFirstScenesLabelsShowWholeClearAndLargeEnough) {
    for (const char* language : {"EN", "AR", "GE", "FR"}) {
        SCOPED_TRACE(language);
        AimedPage page(language);
        ASSERT_TRUE(page.started);
        ASSERT_NE(page.font, nullptr);
        const engine::Camera* view = page.view();
        ASSERT_NE(view, nullptr);

        // The page fills at least 60 % of the view's height.
        const engine::SceneObject* target = page.app.t->find("target-1");
        ASSERT_NE(target, nullptr);
        const auto& image = *target->getComponent<engine::ImageTarget>();
        const float w = image.printedWidth, h = image.printedHeight();
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        for (const float z : {-h / 2, h / 2}) {
            const float y = view->worldToScreenPoint(Vec3(target->transform().worldMatrix() * Vec4(0, 0, z, 1))).y;
            low = std::min(low, y), high = std::max(high, y);
        }
        EXPECT_GE(high - low, 0.6f * portraitHeight);

        const std::vector<ar::SceneAnnotation*> annotations = page.restingAnnotations("scene-1-1");
        ASSERT_EQ(annotations.size(), 6u);
        std::vector<ScreenBox> plates;
        for (const ar::SceneAnnotation* a : annotations) {
            SCOPED_TRACE(a->object().name());
            const auto* label = a->getComponent<engine::TextLabel3D>();
            ASSERT_NE(label, nullptr);
            const ScreenBox plate = page.plateOnScreen(*label);
            EXPECT_TRUE(plate.inFront);
            EXPECT_GE(plate.min.x, 0.0f);
            EXPECT_GE(plate.min.y, 0.0f);
            EXPECT_LE(plate.max.x, static_cast<float>(portraitWidth));
            EXPECT_LE(plate.max.y, static_cast<float>(portraitHeight));
            EXPECT_GE(page.capOnScreen(*label), 12.0f) << label->text;
            for (std::size_t i = 0; i < plates.size(); ++i)
                EXPECT_FALSE(plate.overlaps(plates[i])) << annotations[i]->object().name() << "'s plate";
            plates.push_back(plate);
        }
    }
}

// Aimed at a scene, as a reader who opens it holds the phone, its six labels show whole and
// clear of one another, with capitals at least 10 px tall (in proportion less where the window's
// shorter side is under 720 px), in every scene and language of the book and in each window shape.
TEST(AnnotationLabels, EveryScenesLabelsShowWholeAndClearWhenItIsAimedAt) {
    const struct {
        int width, height;
    } windows[] = {{portraitWidth, portraitHeight}, {1280, 720}, {640, 480}};
    std::vector<std::string> scenes;
    for (int page = 1; page <= 5; ++page)
        for (int scene = 1; scene <= 4; ++scene) scenes.push_back("scene-" + std::to_string(page) + "-" + std::to_string(scene));
    for (const char* language : {"EN", "AR", "GE", "FR"}) {
        SCOPED_TRACE(language);
        AimedPage page(language, scenes);
        ASSERT_TRUE(page.started);
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene);
            const std::vector<ar::SceneAnnotation*> annotations = page.restingAnnotations(scene);
            ASSERT_EQ(annotations.size(), 6u);
            for (const auto& window : windows) {
                SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
                page.app.t->facts().screenWidth = window.width;
                page.app.t->facts().screenHeight = window.height;
                std::vector<ScreenBox> plates;
                for (const ar::SceneAnnotation* a : annotations) {
                    const auto* label = a->getComponent<engine::TextLabel3D>();
                    ASSERT_NE(label, nullptr);
                    const ScreenBox plate = page.plateOnScreen(*label);
                    EXPECT_TRUE(plate.inFront && plate.min.x >= 0.0f && plate.min.y >= 0.0f &&
                                plate.max.x <= static_cast<float>(window.width) &&
                                plate.max.y <= static_cast<float>(window.height))
                        << label->text << ": " << plate.min.x << "," << plate.min.y << " to " << plate.max.x << ","
                        << plate.max.y;
                    const float shorter = static_cast<float>(std::min(window.width, window.height));
                    EXPECT_GE(page.capOnScreen(*label), 10.0f * std::min(1.0f, shorter / 720.0f) - 0.05f) << label->text;
                    for (std::size_t i = 0; i < plates.size(); ++i)
                        EXPECT_FALSE(plate.overlaps(plates[i])) << label->text << " on " << annotations[i]->object().name();
                    plates.push_back(plate);
                }
            }
            page.app.t->facts().screenWidth = portraitWidth;
            page.app.t->facts().screenHeight = portraitHeight;
            page.app.t.step(30);  // on to the next aim
        }
    }
}

TEST(AnnotationLabels, LabelsKeepFacingTheCameraWhileThePageTilts) {
    // Tilts of the page about its own axes, in degrees.
    const struct {
        Vec3 axis;
        float degrees;
    } tilts[] = {{{1, 0, 0}, 0.0f}, {{1, 0, 0}, 35.0f}, {{1, 0, 0}, -30.0f}, {{0, 0, 1}, 40.0f}, {{0, 1, 0}, 60.0f},
                 {{1, 0, 1}, 30.0f}};
    constexpr float fewDegrees = 3.0f;
    AimedPage page("EN", {"scene-1-1"});
    ASSERT_TRUE(page.started);
    const engine::Camera* view = page.view();
    ASSERT_NE(view, nullptr);
    engine::SceneObject* target = page.app.t->find("target-1");
    ASSERT_NE(target, nullptr);
    const engine::Quat level = target->transform().localRotation();
    const std::vector<ar::SceneAnnotation*> annotations = page.restingAnnotations("scene-1-1");
    ASSERT_EQ(annotations.size(), 6u);
    for (const auto& tilt : tilts) {
        SCOPED_TRACE(testing::Message() << tilt.degrees << " degrees about " << tilt.axis.x << "," << tilt.axis.y << ","
                                        << tilt.axis.z);
        target->transform().setLocalRotation(level * glm::angleAxis(glm::radians(tilt.degrees), glm::normalize(tilt.axis)));
        page.app.t.step();
        for (const ar::SceneAnnotation* a : annotations) {
            SCOPED_TRACE(a->object().name());
            const auto* label = a->getComponent<engine::TextLabel3D>();
            const engine::Mat4 plane = engine::labelPlane(*label, *view, engine::labelCapHeight(*label, *page.font));
            // The plane's face looks along its -z at the camera, and it stands upright: its x
            // axis square to the view's up.
            const Vec3 facing = glm::normalize(-Vec3(plane[2]));
            const Vec3 toCamera = glm::normalize(view->transform().position() - Vec3(plane[3]));
            EXPECT_LE(glm::degrees(std::acos(std::min(1.0f, glm::dot(facing, toCamera)))), fewDegrees);
            const float rightAgainstUp = glm::dot(glm::normalize(Vec3(plane[0])), view->transform().up());
            EXPECT_LE(std::fabs(glm::degrees(std::asin(std::clamp(rightAgainstUp, -1.0f, 1.0f)))), fewDegrees);
        }
    }
}

}  // namespace
}  // namespace content
