/*
 * Steps a test engine through the life of the camera permission dialog, over simulated Android
 * services that record requests and intents. The component asks for the permission before the
 * first frame; focus changes then start checks that wait one second and build the dialog if the
 * permission is still missing. Tests call start() first, answer the prompt or leave it open,
 * advance time, and then look at the dialog, the started intents and the quit count. Simulated
 * time moves only through the step calls.
 */
#include <gtest/gtest.h>

#include <optional>

#include "gate/camera_permission.h"
#include "gate/dialog_panel.h"
#include "platform/backends/desktop/simulated_android.h"
#include "support/test_engine.h"
#include "support/sample_folders.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

SimulatedPermissionOptions missingCamera(int framesUntilAnswer) {
    SimulatedPermissionOptions o;
    o.framesUntilAnswer = framesUntilAnswer;
    return o;
}

// A CameraPermission with the sample dialog template over the simulated Android services.
// The prompt never answers by itself; tests answer it.
class CameraPermissionTest : public ::testing::Test {
protected:
    explicit CameraPermissionTest(SimulatedPermissionOptions options = missingCamera(-1))
        : android_(installSimulatedAndroid(t.get(), std::move(options))) {}

    void start(std::optional<std::string> lang = std::nullopt) {
        if (lang) t->settings().setString("Lang", *lang);
        permission_ = &t->createObject("CameraPermission").addComponent<gate::CameraPermission>();
        permission_->PermissionDialogTemplate = testing_support::sampleTemplate(t.get(), "permission-dialog");
        t.step();  // before the first frame: the request
    }

    // The loss of focus that the request queued and the answer both reach the component in the
    // next frame, so the checks start together.
    void denyInPrompt() {
        ASSERT_TRUE(android_.permissions.promptShowing());
        android_.permissions.answerPrompt(false);
    }

    // Null until a check builds the dialog and again once it is destroyed, so tests assert on it
    // before they dereference it.
    [[nodiscard]] SceneObject* dialog() const {
        return permission_->PermissionDialog ? &permission_->PermissionDialog->object() : nullptr;
    }
    // Counts layers in the whole engine, so a second dialog that the component no longer refers to
    // would still be noticed.
    [[nodiscard]] std::size_t dialogCount() { return t->findComponents<UiLayer>(true).size(); }
    // Index 0 is the refusing button and 1 the accepting one, in depth-first order. The dialog
    // must exist.
    Button& button(std::size_t panel, std::size_t index) {
        return *gate::buttonsDepthFirst(dialog()->child(panel)).at(index);
    }

    // Must stay declared before android_, whose initialiser uses it: members are built in
    // declaration order.
    TestEngine t;
    SimulatedAndroid android_;
    gate::CameraPermission* permission_ = nullptr;
};

// The granted state goes in through the constructor because the simulated services are installed
// before a test body runs.
class GrantedAtStart : public CameraPermissionTest {
protected:
    GrantedAtStart() : CameraPermissionTest(permissionOptionsForFlag("granted")) {}
};

TEST_F(GrantedAtStart, NoPromptAndNoCheckEverShowsTheDialog) {
    start();
    for (bool focus : {false, true, false, true}) {
        t->changeFocus(focus);
        t.step(10);
    }
    // Three seconds outlast the one-second wait of the checks, so a dialog wrongly on its way
    // would have appeared by now.
    t.stepSeconds(3.0f);
    EXPECT_EQ(android_.permissions.requestCount(), 0);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 0u);
}

TEST_F(CameraPermissionTest, DeniedInThePromptShowsOneDialogOneSecondAfterFocusReturns) {
    start();
    EXPECT_EQ(android_.permissions.requestCount(), 1);
    denyInPrompt();
    t.step();  // focus lost and regained: two checks start
    // The two waits bracket the one-second delay: nothing may show at 0.95 s, and the dialog must
    // be there at about 1.05 s.
    t.stepSeconds(0.95f);
    EXPECT_EQ(dialog(), nullptr);
    t.stepSeconds(0.1f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 1u);
    t.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(gate::faderAlpha(dialog()->child(gate::leftToRightPanel)), 1.0f);
    EXPECT_FLOAT_EQ(gate::faderAlpha(dialog()->child(gate::rightToLeftPanel)), 0.0f);
}

TEST_F(CameraPermissionTest, SeveralFocusChangesWithinASecondBuildOneDialog) {
    start();
    denyInPrompt();
    // Focus changes come five frames apart, so new checks start while earlier ones still wait. The
    // first to finish builds the dialog and the later ones must leave it alone.
    for (bool focus : {false, true, false, true, false, true}) {
        t->changeFocus(focus);
        t.step(5);
    }
    t.stepSeconds(2.0f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 1u);
}

TEST_F(CameraPermissionTest, GrantAfterTheDialogCameLeavesItOnScreen) {
    start();
    t.stepSeconds(1.1f);  // the check started by the loss of focus, behind the prompt
    ASSERT_NE(dialog(), nullptr);
    android_.permissions.answerPrompt(true);
    // Gives checks started by the answer time to finish. They find the permission granted, which
    // must not take the dialog away.
    t.stepSeconds(2.0f);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 1u);
}

TEST_F(CameraPermissionTest, DialogLanguageFollowsOnlyAStoredArabic) {
    struct Case {
        std::optional<std::string> lang;
        std::size_t panel;
        const char* title;
        const char* refuse;
        const char* accept;
    };
    const Case cases[] = {
        {std::nullopt, gate::leftToRightPanel, "Camera Permission Request", "No", "Yes"},
        {"EN", gate::leftToRightPanel, "Camera Permission Request", "No", "Yes"},
        {"GE", gate::leftToRightPanel, "Camera Permission Request", "No", "Yes"},
        {"FR", gate::leftToRightPanel, "Camera Permission Request", "No", "Yes"},
        {"AR", gate::rightToLeftPanel, "السماح باستخدام الكاميرا", "رفض", "قبول"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("none"));
        // A fresh engine for each row keeps the stored language and the dialog of one case out of
        // the next.
        TestEngine e;
        (void)installSimulatedAndroid(e.get(), missingCamera(-1));
        if (c.lang) e->settings().setString("Lang", *c.lang);
        auto& p = e->createObject("CameraPermission").addComponent<gate::CameraPermission>();
        p.PermissionDialogTemplate = testing_support::sampleTemplate(e.get(), "permission-dialog");
        e.step();
        // Covers the one-second wait and the fade-in, so the alphas below have settled at 1 and 0.
        e.stepSeconds(2.5f);
        ASSERT_TRUE(p.PermissionDialog);
        SceneObject& root = p.PermissionDialog->object();
        const gate::DialogPanel panel = gate::findDialogPanel(root, c.panel);
        EXPECT_FLOAT_EQ(gate::faderAlpha(*panel.panel), 1.0f);
        // The two panel indexes are 0 and 1, so 1 - c.panel is the other one.
        EXPECT_FLOAT_EQ(gate::faderAlpha(root.child(1 - c.panel)), 0.0f);
        EXPECT_EQ(gate::labelText(*panel.title), c.title);
        ASSERT_EQ(panel.buttons.size(), 2u);
        EXPECT_EQ(gate::labelText(panel.buttons[0]->object()), c.refuse);
        EXPECT_EQ(gate::labelText(panel.buttons[1]->object()), c.accept);
        // Only the Arabic row is widened.
        const float width = gate::rowWidth(*panel.buttons[0]->object().parent());
        if (c.panel == gate::rightToLeftPanel)
            EXPECT_FLOAT_EQ(width, gate::arabicButtonRowWidth);
        else
            EXPECT_NE(width, gate::arabicButtonRowWidth);
    }
}

TEST_F(CameraPermissionTest, AcceptOpensTheAppSettingsPageThenEndsTheApp) {
    start();
    t.stepSeconds(2.5f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(button(gate::leftToRightPanel, 1).click());
    ASSERT_EQ(android_.java.startedIntents().size(), 1u);
    const StartedIntent& intent = android_.java.startedIntents()[0];
    EXPECT_EQ(intent.action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intent.data, "package:" + t->facts().packageIdentifier);
    EXPECT_EQ(intent.categories, std::vector<std::string>{"android.intent.category.DEFAULT"});
    EXPECT_EQ(intent.flags, 0x10000000);
    // Java references taken to build and start the intent must be released by the time the click
    // returns.
    EXPECT_EQ(android_.java.liveReferences(), 0u);
    EXPECT_EQ(t.app.quitCalls(), 1);
}

TEST_F(CameraPermissionTest, AcceptWhoseSettingsPageFailsLogsTheExceptionAndStillEnds) {
    start();
    t.stepSeconds(2.5f);
    ASSERT_NE(dialog(), nullptr);
    // Set up once the dialog stands, so the failure hits the startActivity call made by the click.
    android_.java.failOn("startActivity", "android.content.ActivityNotFoundException", "no settings app");
    (void)button(gate::leftToRightPanel, 1).click();
    EXPECT_TRUE(t.log.contains("Exception: android.content.ActivityNotFoundException: no settings app"));
    EXPECT_TRUE(android_.java.startedIntents().empty());
    EXPECT_EQ(android_.java.liveReferences(), 0u);
    EXPECT_EQ(t.app.quitCalls(), 1);
}

TEST_F(CameraPermissionTest, RefuseEndsTheAppWithoutOpeningSettings) {
    start();
    t.stepSeconds(2.5f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(button(gate::leftToRightPanel, 0).click());
    EXPECT_TRUE(android_.java.startedIntents().empty());
    EXPECT_EQ(t.app.quitCalls(), 1);
}

// Accepting quits within the click: CloseDialog, bound after it, never runs, and the dialog stays
// as it stood for a host that keeps running.
TEST_F(CameraPermissionTest, AcceptQuitsBeforeTheDialogIsClosed) {
    start();
    t.stepSeconds(2.5f);
    ASSERT_NE(dialog(), nullptr);
    // A Ref turns false when its object is destroyed, so it can be tested later where a plain
    // reference would dangle.
    Ref<SceneObject> shown(*dialog());
    EXPECT_TRUE(button(gate::leftToRightPanel, 1).click());
    EXPECT_EQ(t.app.quitCalls(), 1);
    // Twice the length of the closing fade: had the close started, the dialog would be gone by
    // now.
    t.stepSeconds(2.0f);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(permission_->PermissionDialog);
    EXPECT_TRUE(shown->child(gate::leftToRightPanel).activeSelf());
    EXPECT_FLOAT_EQ(gate::faderAlpha(shown->child(gate::leftToRightPanel)), 1.0f);
}

// Where quitting returns (a host that keeps running), the dialog fades out over 1 s and is then
// destroyed, so a later check may build a new one. Both panels fade (both are active), and
// neither fade is left with a destroyed fader: the log stays clean.
TEST_F(CameraPermissionTest, ClosedDialogFadesOutIsDestroyedAndMayComeAgain) {
    start();
    t.stepSeconds(2.5f);
    ASSERT_NE(dialog(), nullptr);
    Ref<SceneObject> first(*dialog());
    ASSERT_TRUE(button(gate::leftToRightPanel, 0).click());
    // Halfway through the 1 s fade the alpha lies strictly between 0 and 1. The further 0.6 s
    // makes 1.1 s, just past its end, when the object must be gone.
    t.stepSeconds(0.5f);
    ASSERT_TRUE(first);
    const float halfway = gate::faderAlpha(first->child(gate::leftToRightPanel));
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    t.stepSeconds(0.6f);
    EXPECT_FALSE(first);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 0u);
    for (const std::string& line : t.log.lines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;

    // Regaining focus starts a new check. As the first dialog is gone, a non-null dialog() after
    // 1.1 s can only be a new one.
    t->changeFocus(true);
    t.stepSeconds(1.1f);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogCount(), 1u);
}

}  // namespace
