/*
 * Runs the paragraph components inside a test engine and checks what they leave on their
 * neighbours after a step. The frame component is given four quads and a collider, which it sizes
 * and colours from its own fields. The text components take Arabic in reading order and put the
 * shaped form on a mesh or label, with the mesh text also wrapped to a width. Fields have to be
 * set before the first step, since that is when the work is done. The engine's log is part of the
 * result: several tests count its lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "paragraph/arabic_wrap.h"
#include "paragraph/fix_3d_text.h"
#include "paragraph/fix_gui_text.h"
#include "paragraph/frame_on_demand.h"
#include "platform/arabic.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/text_mesh.h"
#include "platform/engine/ui.h"
#include "support/test_engine.h"
#include "support/vector_checks.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class FrameTest : public testing::Test {
protected:
    // Declared before root, whose initialiser already uses the engine.
    TestEngine t;
    SceneObject& root = t->createObject("Frame");
    paragraph::FrameOnDemand* frame = nullptr;

    void SetUp() override {
        // The scope stays open to the end of SetUp, so the sizes, the material and the four bars
        // are in place before it closes.
        Engine::BuildScope build(*t);
        root.addComponent<BoxCollider>();
        frame = &root.addComponent<paragraph::FrameOnDemand>();
        frame->Width = 2.0f;
        frame->Height = 1.0f;
        frame->Thickness = 0.1f;
        frame->mat.color = Color::blue;
        frame->B = createUnitQuad(*t, "B", &root);
        frame->T = createUnitQuad(*t, "T", &root);
        frame->L = createUnitQuad(*t, "L", &root);
        frame->R = createUnitQuad(*t, "R", &root);
    }
};

TEST_F(FrameTest, BuildsTheBarsAndTheColliderBeforeTheFirstFrame) {
    t.step();
    struct Bar {
        SceneObject* bar;
        Vec3 scale;
        Vec3 position;
    };
    // With width 2, height 1 and thickness 0.1, the side bars take the full height and the top and
    // bottom bars fit between them: 2 - 2 * 0.1 = 1.8. Centres lie half a thickness inside the
    // edge, at 0.5 - 0.05 = 0.45 and 1 - 0.05 = 0.95, so the outer size stays 2 by 1 and the
    // corners do not overlap.
    const Bar bars[] = {
        {frame->B.get(), {1.8f, 0.1f, 1.0f}, {0.0f, -0.45f, 0.0f}},
        {frame->T.get(), {1.8f, 0.1f, 1.0f}, {0.0f, 0.45f, 0.0f}},
        {frame->L.get(), {0.1f, 1.0f, 1.0f}, {-0.95f, 0.0f, 0.0f}},
        {frame->R.get(), {0.1f, 1.0f, 1.0f}, {0.95f, 0.0f, 0.0f}},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.bar->name());
        testing_support::expectNear(b.bar->transform().localScale(), b.scale, 1e-5f);
        testing_support::expectNear(b.bar->transform().localPosition(), b.position, 1e-5f);
        EXPECT_EQ(require(b.bar->getComponent<Renderer>()).material().color, Color::blue);
    }
    const BoxCollider& box = require(root.getComponent<BoxCollider>());
    testing_support::expectNear(box.size(), {2.0f, 1.0f, 1.0f}, 1e-5f);
    testing_support::expectNear(box.center(), Vec3(0.0f), 1e-5f);
    EXPECT_TRUE(t.log.lines().empty());
}

TEST_F(FrameTest, ShowHideSwitchesColliderAndRenderersAndEnableColliderTheColliderAlone) {
    t.step();
    BoxCollider& box = require(root.getComponent<BoxCollider>());
    frame->showHide(false);
    EXPECT_FALSE(box.enabled());
    for (Renderer* r : root.componentsInChildren<Renderer>()) EXPECT_FALSE(r->enabled());
    // The frame is still hidden here, so a collider that comes back on must not bring the
    // renderers with it.
    frame->enableCollider(true);
    EXPECT_TRUE(box.enabled());
    for (Renderer* r : root.componentsInChildren<Renderer>()) EXPECT_FALSE(r->enabled());
    frame->showHide(true);
    for (Renderer* r : root.componentsInChildren<Renderer>()) EXPECT_TRUE(r->enabled());
}

// B, T, L and R are left unset. The failure must not escape from step(); it shows as a single log
// line.
TEST(FrameOnDemand, AMissingBarEndsTheStepWithOneLogLine) {
    TestEngine t;
    SceneObject& root = t->createObject("Frame");
    root.addComponent<BoxCollider>();
    root.addComponent<paragraph::FrameOnDemand>();
    t.step();
    EXPECT_EQ(t.log.lines().size(), 1u);
}

class ArabicTextTest : public testing::Test {
protected:
    // Member order matters: the font library writes to this sink and font is loaded from the
    // library, so each must exist before the next. The engine comes last and is destroyed first,
    // while the font its meshes point to is still alive. Font messages stay out of the engine log
    // that the tests count.
    MemoryLogSink fontLog;
    FontLibrary fonts{Log(&fontLog)};
    const Font& font = load();
    TestEngine t;

    const Font& load() {
        const FontLoad f = fonts.addFamily("DejaVu Sans", "DejaVu Sans");
        if (!f) throw std::runtime_error(f.error);
        return *f.font;
    }
};

TEST_F(ArabicTextTest, Fix3dTextShapesThenWrapsTheMeshText) {
    const std::string text = "مرحبا بكم في المتحف الوطني عام 1990";
    SceneObject& o = t->createObject("Caption");
    TextMesh& mesh = o.addComponent<TextMesh>();
    mesh.font = &font;
    auto& fix = o.addComponent<paragraph::Fix3dTextCS>();
    fix.text = text;
    fix.wrapSize = 60;
    t.step();

    // Shaping has to come before wrapping, because the wrap measures the joined display forms and
    // fills lines from the end of display-order text.
    const std::string shaped = shapeArabic(text, {.keepDiacritics = true, .hinduDigits = true});
    MemoryLogSink expectedLog;
    const std::string wrapped = paragraph::wrapArabicLines(shaped, font, 60, Log(&expectedLog));
    EXPECT_EQ(mesh.text, wrapped);
    EXPECT_EQ(t.log.lines(), expectedLog.lines());
    // The logged number counts the words before wrapping, seven here, not the lines that result.
    EXPECT_EQ(t.log.lines().front(), "pragraph lines: 7");
    EXPECT_GT(t.log.lines().size(), 1u);  // at least one line break at this width
}

TEST_F(ArabicTextTest, FixGuiTextShapesTheLabelWithItsOptions) {
    const std::string text = "كَتَبَ 12";
    SceneObject& o = t->createObject("Label");
    UiTextLabel& label = o.addComponent<UiTextLabel>();
    label.text = text;
    auto& fix = o.addComponent<paragraph::FixGUITextCS>();
    fix.tashkeel = false;
    fix.hinduNumbers = false;
    t.step();
    // The component takes over the label's reading-order text before the label is overwritten with
    // the shaped form.
    EXPECT_EQ(fix.text, text);
    EXPECT_EQ(label.text, shapeArabic(text, {.keepDiacritics = false, .hinduDigits = false}));
}

// Without a font there is nothing to measure with: one log line, and the shaped text stays on
// the mesh unwrapped rather than being lost.
TEST_F(ArabicTextTest, Fix3dTextWithoutAFontKeepsTheShapedTextAndLogsOnce) {
    const std::string text = "مرحبا بكم";
    SceneObject& o = t->createObject("Caption");
    TextMesh& mesh = o.addComponent<TextMesh>();
    o.addComponent<paragraph::Fix3dTextCS>().text = text;
    // Three frames and still one log line, so the failed wrap is not tried again on later frames.
    t.step(3);
    EXPECT_EQ(mesh.text, shapeArabic(text));
    EXPECT_EQ(t.log.lines().size(), 1u);
}

}  // namespace
