/*
 * Pins what visual components promise their callers: one shader object per name, a separate
 * material copy per renderer, a single renderer behind a text mesh, rectangle sizes worked out
 * from anchors, and slider notifications. The tests run no frames and read results right after
 * setting fields, so these values must be right on demand and not wait for an update. Two tests
 * register the same shader name and may run in either order, because registering a known name
 * gives back the existing shader.
 */
#include <gtest/gtest.h>

#include "platform/engine/render.h"
#include "platform/engine/text_mesh.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Addresses are compared, not contents: materials refer to a shader by pointer, so a second object
// under the same name would make equal materials look different. An unknown name gives null.
TEST(Shaders, AreFoundByNameAndRegisteredOnce) {
    const Shader& first = Shaders::registerShader("Test/Visual Components Shader");
    EXPECT_EQ(&Shaders::registerShader("Test/Visual Components Shader"), &first);
    EXPECT_EQ(findShader("Test/Visual Components Shader"), &first);
    EXPECT_EQ(findShader("Test/No Such Shader"), nullptr);
    EXPECT_EQ(first.name(), "Test/Visual Components Shader");
}

// Setting a material gives the renderer its own copy: later changes on either side stay apart.
TEST(Renderer, KeepsItsOwnMaterialCopies) {
    TestEngine t;
    Material shared(&Shaders::registerShader("Test/Visual Components Shader"));
    shared.renderQueue = 4000;
    auto& a = t->createObject("a").addComponent<Renderer>();
    auto& b = t->createObject("b").addComponent<Renderer>();
    a.setMaterial(shared);
    b.setMaterial(shared);
    a.material().color = Color::red;
    shared.color = Color::blue;
    EXPECT_EQ(a.material().color, Color::red);
    EXPECT_EQ(b.material().color, Color::white);
    EXPECT_EQ(b.material().renderQueue, 4000);
    EXPECT_EQ(b.material().shader, shared.shader);

    auto& bare = t->createObject("bare").addComponent<Renderer>();
    // This has to be read before material() is called, because that call adds the default material
    // and the count goes from 0 to 1.
    EXPECT_TRUE(bare.materials().empty());
    EXPECT_EQ(bare.material().color, Color::white);  // a default material on first use
    EXPECT_EQ(bare.materials().size(), 1u);
}

// Asking for the renderer twice must give the same component and leave just one on the object.
// Text without a font measures a width of 0 rather than failing.
TEST(TextMesh, FindsOrAddsItsRendererAndMeasuresEmptyWithoutAFont) {
    TestEngine t;
    SceneObject& o = t->createObject("text");
    auto& mesh = o.addComponent<TextMesh>();
    Renderer& r = mesh.renderer();
    EXPECT_EQ(&mesh.renderer(), &r);
    EXPECT_EQ(o.getComponents<Renderer>().size(), 1u);
    mesh.text = "no font";
    EXPECT_EQ(mesh.localBounds().width(), 0.0f);
}

// Laid-out sizes: point anchors keep sizeDelta; stretched anchors add their share of the
// parent; a rectangle without a UI parent lays out against the screen.
TEST(UiRect, LaysOutAgainstItsParentOrTheScreen) {
    TestEngine t;
    t->facts().screenWidth = 1000;
    t->facts().screenHeight = 500;
    SceneObject& root = t->createObject("root");
    UiRect& full = root.addComponent<UiRect>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    EXPECT_EQ(full.rectSize(), Vec2(1000, 500));

    UiRect& half = root.createChild("half").addComponent<UiRect>();
    half.anchorMin = {0.0f, 0.0f};
    half.anchorMax = {0.5f, 1.0f};
    // Width is half of the parent's 1000 less 20, so 480; height is the full 500.
    half.sizeDelta = {-20, 0};
    EXPECT_EQ(half.rectSize(), Vec2(480, 500));

    half.pivot = {0.0f, 1.0f};
    // The 300 is the final width, not an amount added to the 500 that the anchors span. The height
    // is untouched.
    half.setSizeWithCurrentAnchors(UiRect::Axis::horizontal, 300);
    EXPECT_EQ(half.rectSize(), Vec2(300, 500));
    // The values are x, y, width and height, with the corner at minus pivot times size: x = -0 *
    // 300 = 0 and y = -1 * 500 = -500.
    EXPECT_EQ(half.localRect(), Vec4(0, -500, 300, 500));  // grows away from a left-top pivot

    UiRect loose;
    EXPECT_EQ(loose.rectSize(), Vec2(100, 100));  // not attached: no parent share

    // Below a UI layer that scales, the layer's canvas: 2000 x 1000 reference units at half size.
    SceneObject& layer = t->createObject("layer");
    layer.addComponent<UiLayer>();
    auto& scaler = layer.addComponent<UiLayerScaler>();
    scaler.scaleMode = UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = {2000.0f, 1000.0f};
    UiRect& stretched = layer.createChild("stretched").addComponent<UiRect>();
    stretched.anchorMin = {0.0f, 0.0f};
    stretched.anchorMax = {1.0f, 1.0f};
    stretched.sizeDelta = {0.0f, -280.0f};
    // The canvas is 1000 high, less 280. With the scaler off, the parent is the 1000 x 500 screen
    // again, so the height becomes 500 - 280 = 220, with no frame in between.
    EXPECT_EQ(stretched.rectSize(), Vec2(2000, 720));
    scaler.setEnabled(false);
    EXPECT_EQ(stretched.rectSize(), Vec2(1000, 220));
}

TEST(Slider, KeepsItsValueInRangeAndTellsOnlyRealChanges) {
    TestEngine t;
    auto& s = t->createObject("slider").addComponent<Slider>();
    std::vector<float> heard;
    s.addValueChangedListener([&](float v) { heard.push_back(v); });
    const struct {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {-3.0f, 0.0f}};
    // Four sets produce three notifications: 2.0 is clamped to 1.0, so setting 1.0 next changes
    // nothing.
    for (const auto& c : cases) {
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expected) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    // The range is now 0 to 10 in whole steps, so 6.6 becomes 7, and 7 / 10 gives the normalised
    // 0.7.
    s.setMaxValue(10.0f);
    s.setWholeNumbers(true);
    s.setValue(6.6f);
    EXPECT_EQ(s.value(), 7.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.7f);
    s.setValueWithoutNotify(9.0f);
    EXPECT_EQ(heard.back(), 7.0f);
}

}  // namespace
