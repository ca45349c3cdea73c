// The book without the camera: the navigator's camera takes the view and the main-camera tag,
// every page's content shows and can be tapped as if found, every page's picture is drawn, the
// tracking reports are held back while the mode is on, and leaving it closes the open scene,
// gives the view back to the AR camera and reports every target's status again.
#include "ar/book_mode.h"

#include <algorithm>

#include "ar_fixture.h"
#include "content/follows_camera.h"

namespace ar_testing {
namespace {

// Drives ar::BookMode through shell::AppSettings::nonAR: a test writes the setting, steps a frame
// and reads what that frame did to the AR camera, the navigator's camera and two targets with one
// scene each. The helpers judge the result from outside, by renderer state, log lines, drawn
// pages, camera tags and enabled flags. The setting is shared by the whole program, and each test
// ends with it back at false.
constexpr float clip = 1.0f;

class BookModeWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        ui = &t->createObject("UI").addComponent<ar::UIHandler>();
        a = &addScene(addTarget("target-1"), "scene-a", {0, 0, 0}, clip);
        other = &addScene(addTarget("target-2", {0.3f, 0, 1}), "scene-other", {0, 0, 0}, clip);
        book = &t->createObject("NavigatorCamera");
        book->addComponent<Camera>().nearClip = 0.05f;
        // Switched off before BookMode is added, so the world starts with the AR camera as the one
        // in effect.
        book->getComponent<Camera>()->setEnabled(false);
        book->addComponent<ar::BookMode>();
        t.step();
    }
    // Takes the renderer on the scene object's second child as the sign that content shows.
    // Neither pointer is checked, so addScene must have built that child with a Renderer.
    [[nodiscard]] static bool shown(const ar::AnnotatedScene& s) {
        return s.object().child(1).getComponent<Renderer>()->enabled();
    }
    // rfind from position 0 can match only at the start of a line, so this is a prefix test. The
    // total covers the whole log, which is why tests compare it with an earlier count.
    [[nodiscard]] std::size_t trackableLines() const {
        const auto& lines = t.log.lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Trackable ", 0) == 0;
        }));
    }
    // The printed pages that the cameras in effect draw this frame.
    [[nodiscard]] int drawnPages() {
        // Counts camera and page pairs: two pages under one camera give 2, but would give 4 if
        // both cameras drew them.
        int n = 0;
        for (const Camera* c : t->cameras().members())
            for (const ImageTarget* target : t->findComponents<ImageTarget>()) n += drawsPrintedPage(*c, *target) ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool arIsMain() const {
        return camera->tag() == "MainCamera" && book->tag() != "MainCamera" && camera->getComponent<Camera>()->enabled() &&
               !book->getComponent<Camera>()->enabled();
    }
    // A tap on the object's collider centre where the navigator's camera sees it.
    void tapThroughTheBook(const SceneObject& o) {
        // The pixel lands on the object only if picking also looks through the navigator's camera,
        // so a tap that opens the scene proves both agree.
        const Vec3 screen = book->getComponent<Camera>()->worldToScreenPoint(app::colliderCentre(o).value());
        tapPixel({screen.x, screen.y});
    }
    [[nodiscard]] ar::AnnotatedScene* openScene() const {
        // The picker can still point at a scene that has closed, so isOpened decides too.
        ar::AnnotatedScene* s = picker->currentScene.get();
        return s && s->isOpened ? s : nullptr;
    }

    ar::UIHandler* ui = nullptr;
    ar::AnnotatedScene* a = nullptr;
    ar::AnnotatedScene* other = nullptr;
    SceneObject* book = nullptr;
};

TEST_F(BookModeWorld, HoldsTrackingBackWhileOnAndReportsAgainWhenLeft) {
    found("target-1");
    const int countBefore = ar::CustomTrackableEventHandler::TrackableCount;
    ASSERT_FALSE(shown(*other));
    // Taken after target-1 is found, so the line for that find is already in the baseline.
    const std::size_t linesBefore = trackableLines();

    shell::AppSettings::nonAR = true;
    t.step();
    EXPECT_TRUE(ar::BookMode::instance->on());
    EXPECT_EQ(book->tag(), "MainCamera");
    EXPECT_EQ(camera->tag(), "Untagged");
    EXPECT_TRUE(book->getComponent<Camera>()->enabled());
    EXPECT_FALSE(camera->getComponent<Camera>()->enabled());
    EXPECT_TRUE(shown(*a));
    EXPECT_TRUE(shown(*other)) << "a page not in view shows as if found";

    // The camera loses one page and finds the other: nothing is reported.
    lost("target-1");
    found("target-2", TrackingStatus::tracked);
    EXPECT_EQ(trackableLines(), linesBefore);
    EXPECT_EQ(ar::CustomTrackableEventHandler::TrackableCount, countBefore);
    EXPECT_TRUE(shown(*a)) << "the lost page stays shown in the book";
    tapThroughTheBook(a->object());
    EXPECT_EQ(openScene(), a) << "tapped through the navigator's camera";

    shell::AppSettings::nonAR = false;
    t.step();
    EXPECT_FALSE(ar::BookMode::instance->on());
    EXPECT_EQ(openScene(), nullptr) << "every scene closes";
    EXPECT_TRUE(arIsMain());
    // From the starting count, as at registration: target-1 lost (-1), target-2 found (+1).
    EXPECT_EQ(ar::CustomTrackableEventHandler::TrackableCount, ar::CustomTrackableEventHandler::startingTrackableCount);
    // The find of target-2 adds the one line; the loss of target-1 lowers the count but writes no
    // line with this prefix, hence +1 and not +2.
    EXPECT_EQ(trackableLines(), linesBefore + 1);
    EXPECT_EQ(std::count(t.log.lines().begin(), t.log.lines().end(), "Trackable target-2 found"), 1);
    EXPECT_FALSE(shown(*a)) << "target-1 is reported lost again";
    EXPECT_TRUE(shown(*other));
}

TEST_F(BookModeWorld, EveryPagePictureIsDrawnInTheBookAndOnlyFoundOnesInTheARMode) {
    struct Step {
        const char* what;
        bool book;
        const char* found;
        const char* lost;
        int drawn;
    };
    // Tracking carries over from row to row: target-1 found in the second row is still found in
    // the third and lost in the fourth. The last row draws 0 because that loss, held back in the
    // book, takes effect on leaving it.
    const Step steps[] = {
        {"AR, no page found", false, nullptr, nullptr, 0},
        {"AR, one page found", false, "target-1", nullptr, 1},
        {"the book, one page found", true, nullptr, nullptr, 2},
        {"the book, that page lost", true, nullptr, "target-1", 2},
        {"back in AR, no page found", false, nullptr, nullptr, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        shell::AppSettings::nonAR = s.book;
        if (s.found) found(s.found);
        if (s.lost) lost(s.lost);
        t.step();
        EXPECT_EQ(drawnPages(), s.drawn);
    }
}

TEST_F(BookModeWorld, WhileTheIntroHoldsTheTagTheModeLeavesTheTagsAlone) {
    ui->IntroOPened = true;
    // Sets up by hand the tag state of an open intro; the cameras must still switch while the tags
    // stay as they are.
    camera->setTag("Untagged");
    shell::AppSettings::nonAR = true;
    t.step();
    EXPECT_NE(book->tag(), "MainCamera");
    EXPECT_TRUE(book->getComponent<Camera>()->enabled());
    shell::AppSettings::nonAR = false;
    t.step();
    EXPECT_NE(camera->tag(), "MainCamera") << "the intro still holds it";
    ui->IntroOPened = false;
}

TEST_F(BookModeWorld, TheIntroHandsTheTagToTheCameraOfTheModeInForce) {
    for (const bool inBook : {true, false}) {
        SCOPED_TRACE(inBook ? "book" : "AR");
        shell::AppSettings::nonAR = inBook;
        t.step();
        ui->IntroOPened = true;
        // Both tags are cleared after the mode has settled, so a tag seen after NoIntro was given
        // anew and not left from the switch.
        camera->setTag("Untagged");
        book->setTag("Untagged");
        ui->startRoutine(ui->NoIntro());
        t.step();
        EXPECT_EQ(book->tag() == "MainCamera", inBook);
        EXPECT_EQ(camera->tag() == "MainCamera", !inBook);
    }
}

TEST_F(BookModeWorld, TheViewCentreFollowsTheCameraOfTheModeInForce) {
    book->transform().setLocalPosition({0.5f, 0.25f, -1.0f});
    auto& centre = t->createObject("ViewCentre").addComponent<content::FollowsCamera>();
    // Stays on the AR camera in both rounds, so in the book the component itself has to turn to
    // the navigator's camera.
    centre.followed = camera;
    for (const bool inBook : {true, false}) {
        SCOPED_TRACE(inBook ? "book" : "AR");
        shell::AppSettings::nonAR = inBook;
        t.step();
        // The second frame lets the centre catch up if it moved before the mode switched cameras
        // in the first.
        t.step();
        EXPECT_EQ(centre.transform().position(), (inBook ? book : camera)->transform().position());
    }
}

}  // namespace
}  // namespace ar_testing
