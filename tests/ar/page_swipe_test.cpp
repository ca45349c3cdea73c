// Free navigation in the book without the camera: on, the navigator's gestures move its camera;
// off, only a one-finger swipe across moves it, a page at a time in 0.6 s; in the AR mode the
// navigator stays as the content set it whatever the option says.
#include "ar/page_swipe.h"

#include "ar/book_mode.h"
#include "ar_fixture.h"
#include "navigation/camera_navigator.h"

namespace ar_testing {
namespace {

class PageSwipeWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            addScene(addTarget("target-" + n, {0.3f * static_cast<float>(i), 0, 1}), "scene-" + n, {0, 0, 0}, 1.0f);
        }
        SceneObject& pivot = t->createObject("Pivot");
        pivot.transform().setLocalPosition({0, 0, 1});
        book = &t->createObject("NavigatorCamera");
        book->transform().setLocalPosition({0.02f, 0.25f, 0.0f});  // nearest the first page
        book->addComponent<Camera>().setEnabled(false);
        nav = &book->addComponent<navigation::CameraNavigator>();
        nav->naviagtionEnabled = true;  // as the content sets it
        nav->currentObj = &pivot;
        mode = &book->addComponent<ar::BookMode>();
    }
    ar::PageSwipe& load(const char* stored) {
        if (stored) t->settings().setString("setting_navigation", stored);
        swipe = &book->addComponent<ar::PageSwipe>();
        t.step();
        return *swipe;
    }
    void drag(Vec2 from, Vec2 to) {
        input.touchDown(0, from);
        t.step();
        for (int k = 1; k <= 10; ++k) {
            input.touchMove(0, from + (to - from) * (static_cast<float>(k) / 10.0f));
            t.step();
        }
        input.touchUp(0);
        t.step();
    }
    [[nodiscard]] Vec3 at() const { return book->transform().position(); }

    SceneObject* book = nullptr;
    navigation::CameraNavigator* nav = nullptr;
    ar::BookMode* mode = nullptr;
    ar::PageSwipe* swipe = nullptr;
};

TEST_F(PageSwipeWorld, OffASwipeAcrossMovesThePageByPageAndNothingElseMovesIt) {
    load(nullptr);
    shell::AppSettings::nonAR = true;
    t.step();
    EXPECT_FALSE(nav->naviagtionEnabled);
    ASSERT_EQ(swipe->page(), 0);
    const Vec3 start = at();

    drag({600, 600}, {600, 900});  // up the screen: not across
    drag({600, 600}, {560, 600});  // too short
    t.stepSeconds(1.0f);
    EXPECT_EQ(at(), start) << "nothing but a swipe across moves the camera";

    // The camera reads each page from the same height, straight in front of it.
    const auto pageX = [&](int page) { return mode->pageOnTable(page).position.x; };
    EXPECT_NEAR(start.x, pageX(0), 1e-4f);
    drag({600, 600}, {300, 600});  // to the left: the next page
    t.stepSeconds(ar::PageSwipe::moveSeconds - 0.2f);
    EXPECT_LT(at().x, pageX(1) - 1e-3f) << "still moving";
    t.stepSeconds(0.3f);
    EXPECT_NEAR(at().x, pageX(1), 1e-4f);
    EXPECT_NEAR(at().y, start.y, 1e-4f);
    EXPECT_EQ(swipe->page(), 1);

    struct Step {
        Vec2 to;
        int page;
    };
    for (const Step s : {Step{{300, 600}, 2}, Step{{300, 600}, 2}, Step{{900, 600}, 1}, Step{{900, 600}, 0},
                         Step{{900, 600}, 0}}) {
        drag({600, 600}, s.to);
        t.stepSeconds(ar::PageSwipe::moveSeconds + 0.1f);
        EXPECT_EQ(swipe->page(), s.page);
        EXPECT_NEAR(at().x, pageX(s.page), 1e-4f) << "no page beyond the last or first";
    }
}

TEST_F(PageSwipeWorld, OnTheGesturesMoveTheCameraAndASwipeMovesNoPage) {
    load("True");
    shell::AppSettings::nonAR = true;
    t.step();
    EXPECT_TRUE(nav->naviagtionEnabled);
    const Vec3 start = at();
    drag({600, 600}, {300, 600});
    t.stepSeconds(1.0f);
    EXPECT_EQ(swipe->page(), 0);
    EXPECT_NE(at(), start) << "the navigator orbited";

    // Switched off while in the book: the navigator stops at once.
    swipe->setOn(false);
    t.step();
    EXPECT_FALSE(nav->naviagtionEnabled);
}

TEST_F(PageSwipeWorld, InTheARModeTheNavigatorStaysAsTheContentSetIt) {
    for (const char* stored : {"True", "False"}) {
        SCOPED_TRACE(stored);
        ar::PageSwipe& s = load(stored);
        EXPECT_TRUE(nav->naviagtionEnabled);
        shell::AppSettings::nonAR = true;
        t.step();
        EXPECT_EQ(nav->naviagtionEnabled, s.on());
        shell::AppSettings::nonAR = false;
        t.step();
        EXPECT_TRUE(nav->naviagtionEnabled) << "given back when the book mode ends";
        EXPECT_EQ(s.page(), -1);
        t->destroyNow(s);
        t.step();
    }
}

}  // namespace
}  // namespace ar_testing
