/*
 * Checks the simulated Android services on the desktop: the permission prompt, finding the
 * services from an engine, and a Java bridge that records started intents. The permission tests
 * install the simulation into a TestEngine, request the camera and step frames, because the prompt
 * is answered either after a number of frames or by an explicit call. The bridge tests make the
 * chain of Java calls that leads from the current activity to startActivity, then compare the
 * recorded intents. Two of them also read the count of live references, which can reach zero only
 * once the handles have gone out of scope.
 */
#include <gtest/gtest.h>

#include "platform/backends/desktop/simulated_android.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Records every focus change it is told of.
class FocusRecorder : public Component {
public:
    // Keeps a reference, so the vector must outlive the engine that holds the component; the tests
    // declare it before their TestEngine, which is therefore destroyed first.
    explicit FocusRecorder(std::vector<bool>& seen) : seen_(seen) {}

protected:
    void onFocusChanged(bool focused) override { seen_.push_back(focused); }

private:
    std::vector<bool>& seen_;
};

// A negative `framesUntilAnswer` leaves the prompt up until answerPrompt is called.
SimulatedPermissionOptions prompt(bool grants, int framesUntilAnswer) {
    SimulatedPermissionOptions o;
    o.promptGrants = grants;
    o.framesUntilAnswer = framesUntilAnswer;
    return o;
}

// Run for a grant and for a refusal, since focus has to come back after either answer.
TEST(SimulatedPermissions, PromptTakesFocusAwayAndGivesItBackAfterTheAnswer) {
    struct Case {
        bool grants;
    };
    for (Case c : {Case{true}, Case{false}}) {
        std::vector<bool> focus;
        TestEngine t;
        SimulatedAndroid android = installSimulatedAndroid(t.get(), prompt(c.grants, 3));
        t->createObject("recorder").addComponent<FocusRecorder>(focus);
        t.step();
        EXPECT_FALSE(android.permissions.granted(cameraPermissionName));
        android.permissions.request(cameraPermissionName);
        android.permissions.request(cameraPermissionName);  // the prompt is up already
        EXPECT_TRUE(android.permissions.promptShowing());
        // Six frames outlast the three the prompt waits, so the answer and the returning focus
        // both fall within them.
        t.step(6);
        // One loss and one return: a second prompt for the repeated request would add another
        // pair, even though requestCount counts both requests.
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        EXPECT_FALSE(android.permissions.promptShowing());
        EXPECT_EQ(android.permissions.granted(cameraPermissionName), c.grants);
        EXPECT_EQ(android.permissions.requestCount(), 2);
    }
}

TEST(SimulatedPermissions, GrantedPermissionBringsUpNoPrompt) {
    std::vector<bool> focus;
    TestEngine t;
    SimulatedAndroid android = installSimulatedAndroid(t.get(), permissionOptionsForFlag("granted"));
    t->createObject("recorder").addComponent<FocusRecorder>(focus);
    android.permissions.request(cameraPermissionName);
    // Gives a prompt shown by mistake the frames to take focus and be recorded.
    t.step(5);
    EXPECT_TRUE(focus.empty());
    EXPECT_TRUE(android.permissions.granted(cameraPermissionName));
}

TEST(SimulatedPermissions, ManualPromptWaitsForTheTestsAnswer) {
    TestEngine t;
    SimulatedAndroid android = installSimulatedAndroid(t.get(), prompt(false, -1));
    android.permissions.request(cameraPermissionName);
    t.step(100);
    EXPECT_TRUE(android.permissions.promptShowing());
    // The answer given here wins over the `false` in the options, and it holds at once, with no
    // frame stepped before the check.
    android.permissions.answerPrompt(true);
    EXPECT_TRUE(android.permissions.granted(cameraPermissionName));
}

TEST(AndroidServices, FoundFromEveryEngineAndKeptAcrossSceneLoads) {
    TestEngine t;
    // Has to run before the install: without services, `of` returns null while `require` throws.
    EXPECT_EQ(AndroidServices::of(t.get()), nullptr);
    EXPECT_THROW((void)AndroidServices::require(t.get()), MissingObjectError);
    t->scenes().registerScene("next", [](Engine& e, Scene&) { e.createObject("content"); });
    SimulatedAndroid android = installSimulatedAndroid(t.get(), {});
    (void)t->scenes().loadSceneAsync("next");
    t.step(10);
    ASSERT_NE(AndroidServices::of(t.get()), nullptr);
    // Compares addresses, so services rebuilt for the new scene would fail even if they behaved
    // the same.
    EXPECT_EQ(&AndroidServices::of(t.get())->permissions(), &android.permissions);
}

class JavaBridgeTest : public ::testing::Test {
protected:
    TestEngine t;
    // The first name is the app's own package, which getPackageName returns; the list holds the
    // other installed packages.
    SimulatedJavaBridge java{t->log(), "com.example.app", {"com.example.other"}};
};

TEST_F(JavaBridgeTest, SettingsIntentIsRecordedLoggedAndEveryReferenceReleased) {
    {
        // The inner block ends the life of these handles, so the count read after it can be zero.
        JavaObject activity = java.getStatic(javaPlayerClass, "currentActivity").takeObject();
        const std::string package = java.call(activity, "getPackageName", {}).asString();
        EXPECT_EQ(package, "com.example.app");
        JavaObject uri = java.callStatic("android.net.Uri", "fromParts", {std::string("package"), package, JavaNull{}})
                             .takeObject();
        JavaObject intent = java.construct(
            "android.content.Intent", {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), javaArg(uri)});
        // addCategory hands back the same intent under a second handle, so flags set through
        // `same` show up on the one started through `intent`.
        JavaObject same = java.call(intent, "addCategory", {std::string("android.intent.category.DEFAULT")}).takeObject();
        (void)java.call(same, "setFlags", {std::int32_t{0x10000000}});
        (void)java.call(activity, "startActivity", {javaArg(intent)});
        EXPECT_GT(java.liveReferences(), 0u);
    }
    EXPECT_EQ(java.liveReferences(), 0u);
    const StartedIntent expected{"android.settings.APPLICATION_DETAILS_SETTINGS", "package:com.example.app",
                                 {"android.intent.category.DEFAULT"}, 0x10000000, ""};
    // Stops the test here if nothing was recorded, before the first element is read.
    ASSERT_EQ(java.startedIntents().size(), 1u);
    EXPECT_EQ(java.startedIntents()[0], expected);
    EXPECT_TRUE(t.log.contains(
        "Started intent: action=android.settings.APPLICATION_DETAILS_SETTINGS data=package:com.example.app "
        "category=android.intent.category.DEFAULT flags=0x10000000"));
}

TEST_F(JavaBridgeTest, LaunchIntentExistsOnlyForInstalledPackages) {
    JavaObject activity = java.getStatic(javaPlayerClass, "currentActivity").takeObject();
    JavaObject manager = java.call(activity, "getPackageManager", {}).takeObject();
    // A package that is not installed gives a null object rather than an exception, so callers
    // have to test isNull before starting it.
    EXPECT_TRUE(java.call(manager, "getLaunchIntentForPackage", {std::string("com.example.missing")}).isNull());
    JavaObject launch = java.call(manager, "getLaunchIntentForPackage", {std::string("com.example.other")}).takeObject();
    ASSERT_FALSE(launch.isNull());
    (void)java.call(activity, "startActivity", {javaArg(launch)});
    EXPECT_EQ(java.startedIntents().at(0).package, "com.example.other");
}

TEST_F(JavaBridgeTest, JavaExceptionsSurfaceAndHandlesAreStillReleased) {
    java.failOn("startActivity", "android.content.ActivityNotFoundException", "No Activity found");
    try {
        JavaObject activity = java.getStatic(javaPlayerClass, "currentActivity").takeObject();
        JavaObject intent = java.construct("android.content.Intent", {std::string("android.intent.action.VIEW")});
        (void)java.call(activity, "startActivity", {javaArg(intent)});
        FAIL() << "startActivity should have thrown";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "android.content.ActivityNotFoundException");
    }
    // Leaving the try block by the exception destroyed both handles, and the failed start recorded
    // no intent.
    EXPECT_EQ(java.liveReferences(), 0u);
    EXPECT_TRUE(java.startedIntents().empty());

    EXPECT_THROW((void)java.call(JavaObject(), "getPackageName", {}), JavaException);  // null target
    EXPECT_THROW((void)java.callStatic("android.net.Uri", "nothing", {}), JavaException);
    EXPECT_THROW((void)java.getStatic("java.lang.Missing", "field"), JavaException);
}

}  // namespace
