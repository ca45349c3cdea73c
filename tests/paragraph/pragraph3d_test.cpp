#include "paragraph/pragraph3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/arabic.h"
#include "platform/engine/assets.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/text_mesh.h"
#include "support/test_engine.h"

using namespace engine;
using paragraph::Alignment;
using paragraph::AnimationType;
using paragraph::Language;
using paragraph::Pragraph3D;
using testing_support::TestEngine;

namespace {

constexpr int kFontSize = 16;

// A paragraph on its own object with a pause controller and an audio source, prepared by its
// first frame. Settings are given by the test before prepare().
class ParagraphTest : public testing::Test {
protected:
    MemoryLogSink fontLog;
    FontLibrary fonts{Log(&fontLog)};
    const Font& font = dejaVu();
    TestEngine t;
    SceneObject& holder = t->createObject("Intro");
    motion::AnimationController& controller = holder.addComponent<motion::AnimationController>();
    AudioSource& speaker = holder.addComponent<AudioSource>();
    Pragraph3D& p = holder.addComponent<Pragraph3D>();

    const Font& dejaVu() {
        const FontLoad f = fonts.addFamily("DejaVu Sans", "DejaVu Sans");
        if (!f) throw std::runtime_error(f.error);
        return *f.font;
    }

    void SetUp() override {
        registerTestShader();
        p.font = &font;
        p.fontSize = kFontSize;
        p.BGColor = Color{0.2f, 0.3f, 0.4f, 0.75f};
        p.textColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
        p.ButtonColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
    }

    static void registerTestShader() { Shaders::registerShader(Pragraph3D::shaderName); }

    // Runs init (the first frame) and builds the plates.
    void prepareAndCreate() {
        t.step();
        p.create();
    }

    [[nodiscard]] TextBounds boundsOf(const std::string& text, float lineSpacing = 1.0f,
                                      TextAlignment alignment = TextAlignment::left) const {
        TextLayoutSettings s;
        s.fontSize = kFontSize;
        s.lineSpacing = lineSpacing;
        s.anchor = TextAnchor::middleCenter;
        s.alignment = alignment;
        return layoutText(text, font, s).bounds;
    }

    [[nodiscard]] SceneObject& at(std::size_t i) const { return (*p.createdObjs)[i].require(); }
    [[nodiscard]] float textAlpha(std::size_t plate) const {
        return require(at(2 * plate + 1).getComponent<TextMesh>()).color.a;
    }
    [[nodiscard]] float plateAlpha(std::size_t plate) const {
        return require(at(2 * plate).getComponent<Renderer>()).material().color.a;
    }
    [[nodiscard]] float plateZ(std::size_t plate) const { return at(2 * plate).transform().localPosition().z; }
};

// Plates of depth 1, 2 and 1 with a gap of 0.5: a one-line text and a two-line one, with the
// margin and scale chosen so that the two-line plate is exactly twice as deep.
TEST_F(ParagraphTest, StacksPlatesWithTheGapBetweenTheirEdges) {
    const float h1 = boundsOf("one", 3.0f).height();
    const float h2 = boundsOf("two\nlines", 3.0f).height();
    p.lines = {"one", "two\nlines", "three"};
    p.innerLineSpace = 3.0f;
    p.textMargin = h2 - 2.0f * h1;
    p.fontScale = 1.0f / (h1 + p.textMargin);
    p.lineSpace = 0.5f;
    p.animationType = AnimationType::downUp;
    holder.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    prepareAndCreate();

    ASSERT_EQ(p.createdObjs->size(), 6u);
    const float centres[] = {0.0f, -2.0f, -4.0f};
    const float depths[] = {1.0f, 2.0f, 1.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        SceneObject& plate = at(2 * k);
        SceneObject& text = at(2 * k + 1);
        SCOPED_TRACE(k);
        EXPECT_EQ(plate.name(), std::to_string(k));
        EXPECT_EQ(text.name(), std::to_string(k));
        EXPECT_EQ(plate.tag(), "Player");
        EXPECT_EQ(plate.parent(), &holder);
        EXPECT_EQ(text.parent(), &plate);
        EXPECT_NEAR(plate.transform().localPosition().z, centres[k], 1e-4f);
        EXPECT_NEAR(10.0f * plate.transform().localScale().z, depths[k], 1e-4f);
        EXPECT_NEAR(glm::length(text.transform().localPosition() - Vec3(0.0f, 0.001f, 0.0f)), 0.0f, 1e-5f);
        EXPECT_TRUE(require(plate.getComponent<paragraph::Renderable>()).render);
        EXPECT_TRUE(require(text.getComponent<paragraph::Renderable>()).render);
        // Line plates carry no collider at all; the measuring box is gone from the text.
        EXPECT_EQ(plate.getComponent<Collider>(), nullptr);
        EXPECT_EQ(text.getComponent<Collider>(), nullptr);
    }
    EXPECT_NEAR(p.PragraphSize, 4.0f, 1e-4f);
    // downUp: the column starts lowered by its height and the gaps, 4 + 0.5 x 2.
    EXPECT_NEAR(glm::length(holder.transform().localPosition() - Vec3(1.0f, 2.0f, -2.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(t.log.lines().empty());
}

}  // namespace

namespace {

TEST_F(ParagraphTest, LeftAlignedLinesShareTheCloseplatesLeftEdge) {
    p.lines = {"a short line", "a much longer line of text", "mid line"};
    p.close = true;
    p.ok = true;
    p.ButtonTxt = "OK";
    p.PragraphAlignment = Alignment::left;
    p.OKButtonAlignment = Alignment::center;
    p.lineSpace = 0.25f;
    p.textMargin = 0.5f;
    prepareAndCreate();

    ASSERT_EQ(p.createdObjs->size(), 10u);
    SceneObject& closePlate = at(0);
    EXPECT_EQ(closePlate.name(), "Close_Button");
    EXPECT_EQ(require(at(1).getComponent<TextMesh>()).text, "x");
    EXPECT_NEAR(glm::length(closePlate.transform().localPosition()), 0.0f, 1e-5f);
    const float leftEdge = -5.0f * closePlate.transform().localScale().x;
    for (std::size_t k = 1; k <= 3; ++k) {
        SceneObject& plate = at(2 * k);
        EXPECT_EQ(plate.name(), std::to_string(k - 1));
        const float left = plate.transform().localPosition().x - 5.0f * plate.transform().localScale().x;
        EXPECT_NEAR(left, leftEdge, 1e-4f) << k;
        // Each plate is textMargin + 1 wider and textMargin deeper than its text.
        const TextBounds b = boundsOf(p.lines[k - 1]);
        EXPECT_NEAR(10.0f * plate.transform().localScale().x, b.width() + 1.5f, 1e-4f);
        EXPECT_NEAR(10.0f * plate.transform().localScale().z, b.height() + 0.5f, 1e-4f);
    }
    SceneObject& button = at(8);
    EXPECT_EQ(button.name(), "OK_Button");
    EXPECT_NEAR(button.transform().localPosition().x, 0.0f, 1e-5f);
    // Close and button plates have a box collider 0.01 thicker than the flat mesh.
    for (SceneObject* withCollider : {&closePlate, &button}) {
        const BoxCollider& box = require(withCollider->getComponent<BoxCollider>());
        EXPECT_NEAR(box.size().y, 0.01f, 1e-6f);
        EXPECT_NEAR(box.size().x, 10.0f, 1e-5f);
        EXPECT_EQ(withCollider->getComponent<MeshCollider>(), nullptr);
    }
    // Materials: transparent, queue 4000, the close plate red and the button its colour.
    EXPECT_EQ(require(closePlate.getComponent<Renderer>()).material().color, (Color{1, 0, 0, 0}));
    EXPECT_EQ(require(button.getComponent<Renderer>()).material().color, (Color{0, 1, 0, 0}));
    EXPECT_EQ(require(at(2).getComponent<Renderer>()).material().color, (Color{0.2f, 0.3f, 0.4f, 0.0f}));
    EXPECT_EQ(require(at(2).getComponent<Renderer>()).material().renderQueue, 4000);
    EXPECT_EQ(require(at(3).getComponent<Renderer>()).material().renderQueue, 4000);
    EXPECT_FLOAT_EQ(p.targetAlpha, 0.75f);
    EXPECT_FLOAT_EQ(textAlpha(1), 0.0f);
}

TEST_F(ParagraphTest, ArabicPlatesFitTheShapedText) {
    p.lines = {"مرحبا بكم", "في المتحف عام 1990"};
    p.language = Language::AR;
    p.PragraphAlignment = Alignment::Right;
    prepareAndCreate();
    for (std::size_t k = 0; k < 2; ++k) {
        const TextMesh& mesh = require(at(2 * k + 1).getComponent<TextMesh>());
        const std::string shaped = shapeArabic(p.lines[k], {.keepDiacritics = true, .hinduDigits = true});
        EXPECT_EQ(mesh.text, shaped);
        EXPECT_EQ(mesh.alignment, TextAlignment::right);
        EXPECT_EQ(mesh.anchor, TextAnchor::middleCenter);
        const TextBounds b = boundsOf(shaped, 1.0f, TextAlignment::right);
        EXPECT_NEAR(10.0f * at(2 * k).transform().localScale().x, b.width() + 1.0f, 1e-4f);
    }
    // Right-aligned under a right-aligned first plate: the right edges line up.
    const auto right = [&](std::size_t k) {
        return at(2 * k).transform().localPosition().x + 5.0f * at(2 * k).transform().localScale().x;
    };
    EXPECT_NEAR(right(1), right(0), 1e-4f);
}

// The time at which each plate starts to fade in: the first frame its text's alpha is above 0.
struct ScheduleCase {
    const char* name;
    bool narrated;
    std::vector<float> keyframes;
    std::vector<float> expected;  // lines 0, 1, 2, then the button plate
};

class EntranceSchedule : public ParagraphTest, public testing::WithParamInterface<ScheduleCase> {};

TEST_P(EntranceSchedule, PlatesEnterAtTheirTimes) {
    const ScheduleCase& c = GetParam();
    p.lines = {"one", "two", "three"};
    p.ok = true;
    p.ButtonTxt = "OK";
    p.HasAudio = c.narrated;
    p.SoundKeyframes = c.keyframes;
    p.sound = makeAudioClip("narration", 12.0f);
    t.setDelta(0.02f);
    prepareAndCreate();
    p.show(true);
    EXPECT_EQ(speaker.isPlaying(), c.narrated);

    std::vector<float> entered(4, -1.0f);
    for (int frame = 1; frame <= 600; ++frame) {
        t.step();
        for (std::size_t k = 0; k < 4; ++k)
            if (entered[k] < 0 && textAlpha(k) > 0) entered[k] = static_cast<float>(frame) * t.delta();
    }
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(entered[k], c.expected[k], 0.07f) << "plate " << k;
    EXPECT_FLOAT_EQ(textAlpha(3), 1.0f);
    EXPECT_TRUE(t.log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntranceSchedule,
    testing::Values(ScheduleCase{"FixedSteps", false, {}, {0.0f, 0.8f, 1.6f, 3.2f}},
                    ScheduleCase{"Narrated", true, {2.5f, 6.0f, 9.0f}, {0.0f, 2.5f, 6.0f, 9.1f}}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST_F(ParagraphTest, ShowingTwiceOrHidingClosedChangesNothing) {
    p.lines = {"one", "two"};
    prepareAndCreate();
    p.show(false);
    t.step(60);
    EXPECT_FALSE(p.isOpened);
    EXPECT_EQ(t->scheduler().liveCount(), 0u);
    p.show(true);
    const std::size_t running = t->scheduler().liveCount();
    p.show(true);
    EXPECT_EQ(t->scheduler().liveCount(), running);
}

TEST_F(ParagraphTest, APausedControllerHoldsPendingEntrancesAndTheNarration) {
    p.lines = {"one", "two"};
    p.HasAudio = true;
    p.SoundKeyframes = {1.0f, 2.0f};
    p.sound = makeAudioClip("narration", 30.0f);
    prepareAndCreate();
    p.show(true);
    t.step(30);  // half of line 1's delay
    controller.pause = true;
    t.step();
    EXPECT_TRUE(p.pauseFlag);
    EXPECT_TRUE(speaker.isPaused());
    const float heldAt = speaker.time();
    t.step(120);
    EXPECT_FLOAT_EQ(textAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(speaker.time(), heldAt);

    // Clear again, but the plates are not drawn: the narration stays held.
    controller.pause = false;
    for (Renderer* r : holder.componentsInChildren<Renderer>()) r->setEnabled(false);
    t.step(5);
    EXPECT_TRUE(p.pauseFlag);
    for (Renderer* r : holder.componentsInChildren<Renderer>()) r->setEnabled(true);
    t.step();
    EXPECT_FALSE(p.pauseFlag);
    EXPECT_TRUE(speaker.isPlaying());
    // Line 1 enters about half a second of unpaused time later, not at once.
    EXPECT_FLOAT_EQ(textAlpha(1), 0.0f);
    t.step(40);
    EXPECT_GT(textAlpha(1), 0.0f);
}

TEST_F(ParagraphTest, TooFewKeyframesIsOneLogLineAndNoReadPastThem) {
    p.lines = {"one", "two", "three"};
    p.ok = true;
    p.HasAudio = true;
    p.SoundKeyframes = {1.0f};
    p.sound = makeAudioClip("narration", 30.0f);
    prepareAndCreate();
    p.show(true);
    ASSERT_EQ(t.log.lines().size(), 1u);
    EXPECT_EQ(t.log.lines().front(),
              p.describe() + ": SoundKeyframes has 1 entries for 3 lines; lines without a "
                             "keyframe follow at 0.8 s steps");
    t.step(60 * 5);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(textAlpha(k), 1.0f) << k;
}

// The caller's own component, on which destroy runs.
class Owner : public Component {};

TEST_F(ParagraphTest, DestroySilencesAtOnceAndRemovesThePlatesAfterTheDelay) {
    p.lines = {"one", "two"};
    p.HasAudio = true;
    p.SoundKeyframes = {0.5f, 1.0f};
    p.sound = makeAudioClip("narration", 30.0f);
    Owner& owner = t->createObject("UIHandler").addComponent<Owner>();
    prepareAndCreate();
    p.show(true);
    t.step(90);
    p.show(false);
    const Ref<SceneObject> plate = at(0);
    const auto releases = releaseUnusedAssetsCalls();

    owner.startRoutine(p.destroy(1.0f));
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_FLOAT_EQ(speaker.volume(), 0.0f);
    EXPECT_FALSE(speaker.enabled());
    t.step(55);
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(textAlpha(0), 0.0f);  // the exit fades have finished
    t.step(10);
    EXPECT_FALSE(plate);
    EXPECT_TRUE(p.createdObjs->empty());
    EXPECT_EQ(holder.childCount(), 0u);
    EXPECT_EQ(releaseUnusedAssetsCalls(), releases + 1);
    EXPECT_TRUE(t.log.lines().empty());
}

TEST_F(ParagraphTest, DownUpEntrancesRaiseTheColumnBackToItsStart) {
    p.lines = {"one", "two", "three"};
    p.lineSpace = 0.5f;
    p.animationType = AnimationType::downUp;
    prepareAndCreate();
    EXPECT_LT(holder.transform().localPosition().z, -1.0f);
    p.show(true);
    t.step(60 * 4);
    // Each of the three entrances raises the column by its plate's depth and one gap, one gap
    // more than the two gaps it was lowered by: it ends lineSpace above where it started.
    EXPECT_NEAR(holder.transform().localPosition().z, 0.5f, 1e-4f);
    // Hiding runs every exit at once; the one started last (the last plate) decides.
    const float last = 10.0f * at(4).transform().localScale().z;
    p.show(false);
    t.step(60);
    EXPECT_NEAR(holder.transform().localPosition().z, 0.5f - (last + 0.5f), 1e-4f);
}

// upDown: every plate (close and button plates too) rises by 0.0125 and fades in to the
// backing colour's alpha; hiding fades all of them out together and moves nothing. The
// narration goes on while hidden.
TEST_F(ParagraphTest, UpDownPlatesRiseAndFadeInThenFadeOutTogether) {
    p.lines = {"one", "two"};
    p.close = true;
    p.ok = true;
    p.ButtonTxt = "OK";
    p.HasAudio = true;
    p.SoundKeyframes = {0.5f, 1.0f};
    p.sound = makeAudioClip("narration", 30.0f);
    p.fontScale = 0.5f;
    prepareAndCreate();

    const Shader* shader = findShader(Pragraph3D::shaderName);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(p.fontMaterial->renderQueue, Pragraph3D::renderQueue);
    std::vector<float> built;
    for (std::size_t k = 0; k < 4; ++k) {
        const Material& plateMaterial = require(at(2 * k).getComponent<Renderer>()).material();
        EXPECT_EQ(plateMaterial.shader, shader) << k;
        EXPECT_EQ(plateMaterial.renderQueue, 4000) << k;
        const Material& textMaterial = require(at(2 * k + 1).getComponent<Renderer>()).material();
        EXPECT_EQ(textMaterial.shader, p.fontMaterial->shader) << k;
        EXPECT_EQ(textMaterial.renderQueue, 4000) << k;
        EXPECT_FLOAT_EQ(plateAlpha(k), 0.0f) << k;
        built.push_back(plateZ(k));
        // The text kept its world size and its lie in the x-z plane through both attachments.
        const Mat4 world = at(2 * k + 1).transform().worldMatrix();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(glm::length(Vec3(world[axis])), 0.5f, 1e-4f) << k;
        EXPECT_NEAR(glm::dot(glm::normalize(Vec3(world[1])), Vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f) << k;
    }

    p.show(true);
    t.step(60 * 3);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(plateZ(k), built[k] + 0.0125f, 1e-5f);
        EXPECT_FLOAT_EQ(plateAlpha(k), 0.75f);
        EXPECT_FLOAT_EQ(textAlpha(k), 1.0f);
    }

    p.show(false);
    EXPECT_FALSE(p.isOpened);
    t.step();
    for (std::size_t k = 0; k < 4; ++k) EXPECT_LT(textAlpha(k), 1.0f) << k;
    t.step(50);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(plateAlpha(k), 0.0f);
        EXPECT_FLOAT_EQ(textAlpha(k), 0.0f);
        EXPECT_NEAR(plateZ(k), built[k] + 0.0125f, 1e-5f);
    }
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_TRUE(t.log.lines().empty());
}

// Every entrance runs on the paragraph: stopping the paragraph's routines ends the pending
// ones and leaves a fade under way where it stood.
TEST_F(ParagraphTest, StoppingTheParagraphsRoutinesEndsItsPendingEntrances) {
    p.lines = {"one", "two", "three"};
    prepareAndCreate();
    p.show(true);
    t.step(10);
    const float midFade = textAlpha(0);
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 1.0f);
    p.stopAllRoutines();
    t.step(60 * 4);
    EXPECT_FLOAT_EQ(textAlpha(0), midFade);
    EXPECT_FLOAT_EQ(textAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(textAlpha(2), 0.0f);
    EXPECT_EQ(t->scheduler().liveCount(), 0u);
}

TEST_F(ParagraphTest, AClosedParagraphIgnoresItsPausedController) {
    p.lines = {"one"};
    p.HasAudio = true;
    p.SoundKeyframes = {1.0f};
    p.sound = makeAudioClip("narration", 30.0f);
    prepareAndCreate();
    controller.pause = true;
    t.step(3);
    EXPECT_FALSE(p.pauseFlag);
    p.show(true);
    t.step();
    EXPECT_TRUE(p.pauseFlag);
    EXPECT_TRUE(speaker.isPaused());
}

// A create() on a paragraph that still holds plates first lowers the upDown plates at
// positions 2i (i counting the lines) by 0.0125 at once, then appends a whole new set.
TEST_F(ParagraphTest, RebuildingWithoutDestroyResetsTheFirstSetAndAppendsANewOne) {
    p.lines = {"one", "two"};
    p.close = true;
    prepareAndCreate();
    p.show(true);
    t.step(60 * 3);
    const float raised[] = {plateZ(0), plateZ(1), plateZ(2)};

    p.create();
    ASSERT_EQ(p.createdObjs->size(), 12u);
    EXPECT_NEAR(plateZ(0), raised[0] - 0.0125f, 1e-6f);
    EXPECT_NEAR(plateZ(1), raised[1] - 0.0125f, 1e-6f);
    EXPECT_NEAR(plateZ(2), raised[2], 1e-6f);
    EXPECT_EQ(at(6).name(), "Close_Button");
    EXPECT_EQ(at(8).name(), "0");
    EXPECT_EQ(at(10).name(), "1");
    EXPECT_FLOAT_EQ(textAlpha(3), 0.0f);
}

}  // namespace
