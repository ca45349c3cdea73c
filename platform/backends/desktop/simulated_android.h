// Android simulated on the desktop and in tests: a permission prompt whose answer is given in
// advance (a runner flag, a test), and a Java bridge over a simulated activity that records
// and logs the intents it was asked to start.
//
// The prompt. request() of a missing permission queues a loss of focus at once and answers
// after `framesUntilAnswer` frames: the answer is applied first, then the focus comes back.
// A request while the prompt is up, or for a granted permission, does nothing. With
// framesUntilAnswer below 0 the prompt stays up until answerPrompt() is called.
//
// The activity. The bridge knows the few Java classes the app uses: the player class's static
// "currentActivity"; the activity's getPackageName, getPackageManager and startActivity; the
// package manager's getLaunchIntentForPackage (an intent for the packages declared installed,
// null otherwise); android.net.Uri.fromParts and parse; android.content.Intent constructed
// from (action), (action, uri) and its addCategory, setFlags, addFlags, setData, setPackage.
// Anything else throws a JavaException as Java would (NoSuchMethodError, NullPointerException
// on a null target). A method can be made to throw with failOn(), to try a caller's handling.
// Every started intent is logged as one line "Started intent: ..." and kept in startedIntents().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/android.h"

namespace engine {

class Engine;
class Log;

struct SimulatedPermissionOptions {
    std::set<std::string> grantedAtStart;
    bool promptGrants = false;
    int framesUntilAnswer = 30;
};

// The simulated permission set for a runner flag: "granted" (the camera is granted at start),
// "denied" (missing; the prompt is denied after a few frames), "prompt-grant" / "prompt-deny"
// (missing; the prompt stays up for 1.5 s at 60 fps, longer than the gate's one-second check,
// then grants or denies). Any other text reads as "granted".
[[nodiscard]] SimulatedPermissionOptions permissionOptionsForFlag(const std::string& flag);

class SimulatedPermissions final : public Permissions {
public:
    SimulatedPermissions(Engine& engine, SimulatedPermissionOptions options);

    [[nodiscard]] bool granted(const std::string& permission) const override;
    void request(const std::string& permission) override;

    [[nodiscard]] bool promptShowing() const { return !prompted_.empty(); }
    [[nodiscard]] int requestCount() const { return requests_; }
    // Answers the prompt now (grant or deny) and gives the focus back.
    void answerPrompt(bool grant);
    void setGranted(const std::string& permission, bool granted);
    // Advances the prompt by one frame; called once a frame by the installed driver.
    void advanceFrame();

private:
    Engine& engine_;
    SimulatedPermissionOptions options_;
    std::set<std::string> granted_;
    std::string prompted_;
    int framesLeft_ = 0;
    int requests_ = 0;
};

struct StartedIntent {
    std::string action;
    std::string data;
    std::vector<std::string> categories;
    std::int32_t flags = 0;
    std::string package;
    friend bool operator==(const StartedIntent&, const StartedIntent&) = default;
};

class SimulatedJavaBridge final : public JavaBridge {
public:
    SimulatedJavaBridge(const Log& log, std::string packageName,
                        std::set<std::string> installedPackages = {});

    [[nodiscard]] JavaValue getStatic(const std::string& javaClass, const std::string& field) override;
    [[nodiscard]] JavaValue callStatic(const std::string& javaClass, const std::string& method,
                                       const std::vector<JavaArg>& args) override;
    [[nodiscard]] JavaValue call(const JavaObject& target, const std::string& method,
                                 const std::vector<JavaArg>& args) override;
    [[nodiscard]] JavaObject construct(const std::string& javaClass,
                                       const std::vector<JavaArg>& args) override;

    // Makes every later call of `method` (any class) throw `javaClass` with `message`.
    void failOn(std::string method, std::string javaClass, std::string message);
    [[nodiscard]] const std::vector<StartedIntent>& startedIntents() const { return started_; }
    // Java references handed out and not yet released.
    [[nodiscard]] std::size_t liveReferences() const;

protected:
    void releaseReference(std::uint64_t id) noexcept override;

private:
    enum class Kind { activity, packageManager, uri, intent };
    struct Object {
        Kind kind;
        std::string text;  // uri: its address
        StartedIntent intent;
    };
    struct Failure {
        std::string javaClass;
        std::string message;
    };

    // A new reference to the object under `key`.
    JavaObject reference(std::uint64_t key);
    JavaObject makeObject(Object object);
    // The object behind a reference argument; a null or unknown one throws as Java would.
    Object& resolve(const JavaArg& arg, const std::string& what);
    void throwIfFailing(const std::string& method) const;

    const Log& log_;
    std::string packageName_;
    std::set<std::string> installed_;
    std::map<std::uint64_t, Object> objects_;          // by object key
    std::map<std::uint64_t, std::uint64_t> references_;  // reference id -> object key
    std::uint64_t activityKey_ = 0;
    std::uint64_t nextKey_ = 1;
    std::uint64_t nextReference_ = 1;
    std::map<std::string, Failure> failures_;
    std::vector<StartedIntent> started_;
};

// Installs the simulated services on `engine` (AndroidServices::install), with a driver that
// advances the prompt each frame. The package name is the engine's app facts' identifier.
struct SimulatedAndroid {
    SimulatedPermissions& permissions;
    SimulatedJavaBridge& java;
};
SimulatedAndroid installSimulatedAndroid(Engine& engine, SimulatedPermissionOptions options,
                                         std::set<std::string> installedPackages = {});

}  // namespace engine
