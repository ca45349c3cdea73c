// The table of the book without the camera: the pages lie flat and apart and keep their place
// whatever the tracking reports, the swipe reads one page after another filling the view in a
// wide, a tall and a small window, a tap on a drawn piece opens its scene, the page bar lists the
// page read, and leaving the book gives every page its AR pose back.
#include <array>

#include "ar/book_mode.h"
#include "ar/page_bar.h"
#include "ar/page_swipe.h"
#include "ar/page_table.h"
#include "ar_fixture.h"
#include "navigation/camera_navigator.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace ar_testing {
namespace {

// Lays five tracked pages on the book's table and looks at them through the navigator's camera.
// SetUp places the targets in a row and puts the camera, the navigator, the book mode and the
// swipe on one object. Each test switches nonAR on and steps frames before it reads anything,
// since the table is laid out and the camera placed as frames run. Swipes then go from page to
// page, and the results are checked as world poses or as pixels projected through that camera.
constexpr int pageCount = 5;

class TableWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        for (int i = 0; i < pageCount; ++i) {
            const std::string n = std::to_string(i + 1);
            // The row is centred on x = 0: page 0 stands at -1.4, page 2 at 0 and page 4 at 1.4.
            SceneObject& page = addTarget("target-" + n, {0.7f * static_cast<float>(i - 2), 0, 0.35f});
            // The tests use this same 0.21 as the page width when they work out corners and gaps,
            // so the values have to change together.
            page.getComponent<ImageTarget>()->printedWidth = 0.21f;
            // The page picture's collider, as thin as paper.
            SceneObject& picture = page.createChild("Page");
            picture.transform().setLocalScale({0.21f, 0.001f, 0.21f * ar::page_table::pageAspect});
            addBoxCollider(picture);
            // The piece is set off from the middle of the page, so a tap at the page's centre is
            // not the same as a tap on the piece.
            scenes[i] = &addScene(page, "scene-" + n, {0.05f, 0, 0.07f}, 1.0f);
        }
        SceneObject& pivot = t->createObject("NavigatorPivot");
        pivot.transform().setLocalPosition({0, 0, 0.35f});
        book = &t->createObject("NavigatorCamera");
        book->transform().setLocalPosition({0, 0.25f, -1.25f});
        auto& lens = book->addComponent<Camera>();
        lens.nearClip = 0.02f;
        lens.setEnabled(false);
        auto& nav = book->addComponent<navigation::CameraNavigator>();
        nav.currentObj = &pivot;
        mode = &book->addComponent<ar::BookMode>();
        swipe = &book->addComponent<ar::PageSwipe>();
        t.step();
    }
    // Starts at 80% of the width and goes 300 pixels left. In the narrowest window swiped here,
    // 640 wide, that is from 512 to 212, so the finger stays on the screen. The final wait
    // outlasts the camera's move, so callers find it at rest.
    void swipeToTheNextPage() {
        const Vec2 from{0.8f * static_cast<float>(t->facts().screenWidth), 0.5f * static_cast<float>(t->facts().screenHeight)};
        input.touchDown(0, from);
        t.step();
        input.touchMove(0, from - Vec2(300, 0));
        t.step();
        input.touchUp(0);
        t.step();
        t.stepSeconds(ar::PageSwipe::moveSeconds + 0.1f);
    }
    [[nodiscard]] Camera& lens() const { return *book->getComponent<Camera>(); }
    // The corners of a page's picture where the navigator's camera sees them, in pixels.
    [[nodiscard]] std::array<Vec3, 4> seenCorners(const SceneObject& page) const {
        const float w = 0.21f, h = w * ar::page_table::pageAspect;
        std::array<Vec3, 4> out;
        int k = 0;
        for (const float x : {-w / 2, w / 2})
            for (const float z : {-h / 2, h / 2})
                out[k++] = lens().worldToScreenPoint(Vec3(page.transform().worldMatrix() * Vec4(x, 0, z, 1)));
        return out;
    }
    // The picker can still hold a scene that has closed, so holding one is not enough to count as
    // open.
    [[nodiscard]] ar::AnnotatedScene* openScene() const {
        ar::AnnotatedScene* s = picker->currentScene.get();
        return s && s->isOpened ? s : nullptr;
    }

    std::array<ar::AnnotatedScene*, pageCount> scenes{};
    SceneObject* book = nullptr;
    ar::BookMode* mode = nullptr;
    ar::PageSwipe* swipe = nullptr;
};

TEST_F(TableWorld, PagesLieFlatAndApartWhateverTrackingSaysAndGoBackToTheirARPoses) {
    found("target-2");
    // Taken before the book mode starts, as the poses to be restored when it ends.
    std::array<Mat4, pageCount> arPoses;
    for (int i = 0; i < pageCount; ++i) arPoses[i] = scenes[i]->object().parent()->transform().worldMatrix();

    shell::AppSettings::nonAR = true;
    t.step();
    found("target-3");  // a page found while in the book: its pose is held on the table
    t.step();
    const auto pages = mode->pages();
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageCount));
    const float w = 0.21f, h = w * ar::page_table::pageAspect;
    // Both directions have unit length, so a dot product of 1 means that they point the same way.
    // Checking up and forward together fixes the page's whole rotation.
    for (int i = 0; i < pageCount; ++i) {
        const Transform& p = pages[i]->transform();
        EXPECT_NEAR(glm::dot(p.up(), Vec3(0, 1, 0)), 1.0f, 1e-5f) << "page " << i << " lies printed side up";
        EXPECT_NEAR(glm::dot(p.forward(), Vec3(0, 0, 1)), 1.0f, 1e-5f) << "its top away from the reader";
        for (int j = 0; j < i; ++j) {
            const Vec3 d = p.position() - pages[j]->transform().position();
            // A gap along one axis is enough to keep two pages apart. Side by side, their centres
            // must be at least 0.21 + 0.02 = 0.23 apart in x; pages in different rows may share
            // the same x.
            EXPECT_TRUE(std::abs(d.x) >= w + 0.02f || std::abs(d.z) >= h + 0.02f)
                << "pages " << j << " and " << i << " overlap or touch";
        }
    }
    EXPECT_LT(pages[0]->transform().position().x, pages[1]->transform().position().x) << "in page order";

    shell::AppSettings::nonAR = false;
    t.step();
    for (int i = 0; i < pageCount; ++i) {
        SCOPED_TRACE(i);
        const Mat4 now = scenes[i]->object().parent()->transform().worldMatrix();
        // Compares all sixteen matrix elements, so a change in position, rotation or scale would
        // show.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(now[c][r], arPoses[i][c][r], 1e-5f);
    }
    EXPECT_FALSE(lens().showsPrintedPages);
}

struct Window {
    int width, height;
};

TEST_F(TableWorld, EachPageTheSwipeReachesFillsTheViewInEveryWindowShape) {
    constexpr float share = 0.5f;  // of the view's height or width, at least
    const auto resize = [&](Window size) {
        t->facts().screenWidth = size.width;
        t->facts().screenHeight = size.height;
    };
    const auto expectFills = [&](int page) {
        const Vec2 screen{static_cast<float>(t->facts().screenWidth), static_cast<float>(t->facts().screenHeight)};
        // The bounds start inside out, so the first corner sets both and the others widen them
        // into the box around the page.
        Vec2 low{INFINITY}, high{-INFINITY};
        for (const Vec3& c : seenCorners(*scenes[page]->object().parent())) {
            EXPECT_GT(c.z, lens().nearClip) << "in front of the camera";
            low = glm::min(low, Vec2(c));
            high = glm::max(high, Vec2(c));
        }
        EXPECT_GE(low.x, 0.0f);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.x, screen.x);
        // Screen y grows upward, so the strip kept for the controls is taken off the upper limit.
        // One pixel is allowed for rounding.
        EXPECT_LE(high.y, screen.y * (1.0f - ar::page_table::topShare) + 1.0f) << "clear of the top controls";
        const Vec2 part = (high - low) / screen;
        // One direction is enough, because a page's shape rarely matches the window's. At 1280x720
        // the page must span at least 640 pixels across or 360 up.
        EXPECT_TRUE(part.x >= share || part.y >= share) << part.x << " of the width, " << part.y << " of the height";
    };
    for (const Window size : {Window{1280, 720}, Window{720, 1280}, Window{640, 480}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resize(size);
        shell::AppSettings::nonAR = true;
        t.step();
        t.step();
        for (int i = 0; i < pageCount; ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            // The book opens on the first page, so five pages take four swipes.
            if (i > 0) swipeToTheNextPage();
            ASSERT_EQ(swipe->page(), i);
            expectFills(i);
        }
        // The phone turned on the last page: the same page, read afresh for the new shape.
        resize({size.height, size.width});
        // A single frame, with no wait for a move: the camera must suit the new shape at once.
        t.step();
        expectFills(pageCount - 1);
        // Leaving the book here lets the next window shape enter it afresh, on the first page
        // again.
        shell::AppSettings::nonAR = false;
        t.step();
        t.step();
    }
}

TEST_F(TableWorld, ThePageBarListsThePageUnderTheViewCentre) {
    book->addComponent<ar::cursor>();  // the view centre looks where the view does
    for (int i = 0; i < pageCount; ++i) scenes[i]->title = "Scene " + std::to_string(i + 1);
    SceneObject& canvas = t->createObject("PageBarCanvas");
    canvas.addComponent<UiLayer>();
    auto& bar = canvas.addComponent<ar::PageBar>();
    // Gives an empty string unless exactly one entry is shown. Each page has one scene, so a bar
    // listing several pages at once would fail the comparison too.
    const auto shownTitle = [&]() -> std::string {
        const SceneObject* e = bar.shownCount() == 1 ? bar.entry(0) : nullptr;
        return e && e->activeInHierarchy() ? e->child(0).getComponent<RightToLeftLabel>()->text : "";
    };
    shell::AppSettings::nonAR = true;
    t.step();
    t.step();
    EXPECT_EQ(shownTitle(), "Scene 1");
    for (const char* next : {"Scene 2", "Scene 3"}) {
        swipeToTheNextPage();
        EXPECT_EQ(shownTitle(), next) << "every page counts as found: the one read";
    }
}

TEST_F(TableWorld, ATapOnADrawnPieceOnTheTableOpensItsScene) {
    shell::AppSettings::nonAR = true;
    t.step();
    t.step();
    swipeToTheNextPage();
    swipeToTheNextPage();
    ASSERT_EQ(swipe->page(), 2);
    // The pixel comes from where the piece's collider is now, so the tap also depends on the
    // colliders having moved to the table with their page.
    const Vec3 seen = lens().worldToScreenPoint(app::colliderCentre(scenes[2]->object()).value());
    tapPixel({seen.x, seen.y});
    EXPECT_EQ(openScene(), scenes[2]);
}

}  // namespace
}  // namespace ar_testing
