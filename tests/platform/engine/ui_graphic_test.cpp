// The UI graphics' alpha cross-fade: a straight line over real or scaled time, replaced by a
// newer fade, and landing on its target when the graphic goes out of effect.
#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class CrossFade : public ::testing::Test {
protected:
    static testing_support::TestEngineOptions quarterSeconds() {
        testing_support::TestEngineOptions o;
        o.delta = 0.25f;
        return o;
    }
    TestEngine t{quarterSeconds()};
    UiImage& image = t->createObject("Image").addComponent<UiImage>();
};

TEST_F(CrossFade, FollowsRealOrScaledTimeAsAsked) {
    struct Case {
        bool ignoreTimeScale;
        std::vector<float> alphas;  // after each frame
    };
    // One second from 1 to 0 with the clock at half speed: real time takes four frames of
    // 0.25 s, scaled time eight.
    const Case cases[] = {
        {true, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {false, {0.875f, 0.75f, 0.625f, 0.5f, 0.375f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreTimeScale);
        TestEngine e(quarterSeconds());
        UiImage& g = e->createObject("Image").addComponent<UiImage>();
        e->setTimeScale(0.5f);
        g.crossFadeAlpha(0.0f, 1.0f, c.ignoreTimeScale);
        EXPECT_FLOAT_EQ(g.fadeAlpha(), 1.0f);  // nothing moves inside the call
        for (float expected : c.alphas) {
            e.step();
            EXPECT_FLOAT_EQ(g.fadeAlpha(), expected);
        }
        EXPECT_EQ(g.color, Color::white);  // the colour itself is never written
    }
}

TEST_F(CrossFade, ANewFadeGoesOnFromWhereTheOldOneStood) {
    image.crossFadeAlpha(0.0f, 1.0f, true);
    t.step(2);
    image.crossFadeAlpha(1.0f, 0.5f, true);
    t.step();
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.75f);
    t.step();
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f);
    t.step(3);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f);  // the replaced fade wrote nothing more
}

TEST_F(CrossFade, TakesTheTargetAtOnceWhenInstantOrOutOfEffect) {
    image.crossFadeAlpha(0.2f, 0.0f, true);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.2f);

    image.crossFadeAlpha(1.0f, 1.0f, true);
    t.step();
    image.object().setActive(false);  // mid-fade: it lands on the target
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f);

    image.crossFadeAlpha(0.0f, 1.0f, true);  // an inactive graphic has no frames to fade in
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.0f);
    EXPECT_TRUE(t.log.lines().empty());
}

}  // namespace
