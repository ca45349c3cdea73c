/*
 * Stands in for Android's permission prompt and its Java activity, so code written against those
 * interfaces can run on the desktop. The permission half is a small state machine: a request takes
 * the focus away, a per-frame countdown runs, and the answer updates the granted set before the
 * focus returns. The Java half keeps objects in one map by key and references to them in another
 * by id. A call resolves its target through both maps, and an object is dropped with its last
 * reference. Calls that match no case end in a JavaException. The installer at the end creates
 * both halves, hands them to the engine's services and adds the component that drives the
 * countdown.
 */
#include "platform/backends/desktop/simulated_android.h"

#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/log_escape.h"

namespace engine {

namespace {

constexpr const char* uriClass = "android.net.Uri";
constexpr const char* intentClass = "android.content.Intent";

// Advances the simulated prompt once a frame.
class SimulatedPromptDriver final : public Component {
public:
    explicit SimulatedPromptDriver(SimulatedPermissions& permissions) : permissions_(permissions) {}

protected:
    void everyFrame() override { permissions_.advanceFrame(); }

private:
    // Not owned: the permissions object must outlive this component.
    SimulatedPermissions& permissions_;
};

// Gives null both for a missing argument and for one of another type, so callers cover the two
// with one test. The pointer refers into `args` and lives no longer than it.
const std::string* stringArg(const std::vector<JavaArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// True for an explicit null; an index past the end gives false, so an omitted argument does not
// count as null.
bool isNullArg(const std::vector<JavaArg>& args, std::size_t i) {
    return i < args.size() && std::holds_alternative<JavaNull>(args[i]);
}

// Marked noreturn so that value-returning functions can end with a call to it.
[[noreturn]] void noSuchMethod(const std::string& javaClass, const std::string& method, std::size_t arity) {
    throw JavaException("java.lang.NoSuchMethodError",
                        javaClass + "." + method + " with " + std::to_string(arity) + " argument(s)");
}

std::string describeIntent(const StartedIntent& i) {
    std::ostringstream out;
    // Every part is text a caller passed in (a package name or address from the content).
    out << "Started intent: action=" << escapeForLog(i.action);
    if (!i.data.empty()) out << " data=" << escapeForLog(i.data);
    for (const std::string& c : i.categories) out << " category=" << escapeForLog(c);
    if (!i.package.empty()) out << " package=" << escapeForLog(i.package);
    // Hex output turns a negative value into its unsigned bit pattern, so flags of -1 read
    // 0xffffffff.
    out << " flags=0x" << std::hex << i.flags;
    return out.str();
}

}  // namespace

// ---- permissions -------------------------------------------------------------------------------

SimulatedPermissionOptions permissionOptionsForFlag(const std::string& flag) {
    SimulatedPermissionOptions o;
    if (flag == "denied") {
        // promptGrants keeps its default of false, which makes this answer a denial.
        o.framesUntilAnswer = 5;
    } else if (flag == "prompt-grant" || flag == "prompt-deny") {
        o.promptGrants = flag == "prompt-grant";
        o.framesUntilAnswer = 90;
    } else {
        o.grantedAtStart.insert(cameraPermissionName);
    }
    return o;
}

// granted_ copies from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before granted_ in the class, since members are initialised in
// declaration order.
SimulatedPermissions::SimulatedPermissions(Engine& engine, SimulatedPermissionOptions options)
    : engine_(engine), options_(std::move(options)), granted_(options_.grantedAtStart) {}

bool SimulatedPermissions::granted(const std::string& permission) const { return granted_.count(permission) != 0; }

// Leaves a showing prompt alone: it stays up, and a later denial does not take back a permission
// granted here.
void SimulatedPermissions::setGranted(const std::string& permission, bool granted) {
    if (granted)
        granted_.insert(permission);
    else
        granted_.erase(permission);
}

void SimulatedPermissions::request(const std::string& permission) {
    // Counted before the early return, so requestCount() includes requests that bring up no
    // prompt.
    ++requests_;
    if (granted(permission) || promptShowing()) return;
    prompted_ = permission;
    framesLeft_ = options_.framesUntilAnswer;
    engine_.changeFocus(false);
}

void SimulatedPermissions::answerPrompt(bool grant) {
    if (!promptShowing()) return;
    // The grant has to come before the clear, because prompted_ holds the permission's name and
    // also marks the prompt as showing. A denial leaves the granted set as it was.
    if (grant) granted_.insert(prompted_);
    prompted_.clear();
    engine_.changeFocus(true);
}

void SimulatedPermissions::advanceFrame() {
    // Tests the configured option, not framesLeft_, which may itself drop below zero while
    // counting.
    if (!promptShowing() || options_.framesUntilAnswer < 0) return;
    // With framesUntilAnswer at 5, the fifth call brings the count to 0 and answers; values of 0
    // and 1 both answer on the first call.
    if (--framesLeft_ <= 0) answerPrompt(options_.promptGrants);
}

// ---- Java bridge -------------------------------------------------------------------------------

SimulatedJavaBridge::SimulatedJavaBridge(const Log& log, std::string packageName,
                                         std::set<std::string> installedPackages)
    : log_(log), packageName_(std::move(packageName)), installed_(std::move(installedPackages)) {
    activityKey_ = nextKey_++;
    // Stored without a reference, so liveReferences() starts at 0.
    objects_[activityKey_] = Object{Kind::activity, {}, {}};
}

void SimulatedJavaBridge::failOn(std::string method, std::string javaClass, std::string message) {
    // A second failure for the same name replaces the first.
    failures_[std::move(method)] = Failure{std::move(javaClass), std::move(message)};
}

// Looks up the bare name, whatever the class. getStatic passes the field name and construct passes
// "<init>", so failOn() reaches those under these names too.
void SimulatedJavaBridge::throwIfFailing(const std::string& method) const {
    if (auto it = failures_.find(method); it != failures_.end())
        throw JavaException(it->second.javaClass, it->second.message);
}

std::size_t SimulatedJavaBridge::liveReferences() const { return references_.size(); }

void SimulatedJavaBridge::releaseReference(std::uint64_t id) noexcept {
    auto it = references_.find(id);
    if (it == references_.end()) return;
    // Copied out first, as erasing the entry invalidates the iterator.
    const std::uint64_t key = it->second;
    references_.erase(it);
    if (key == activityKey_) return;  // the activity outlives every reference to it
    // Several references can share one object, as chained intent calls do, so the object stays
    // while another id still maps to its key.
    for (const auto& [ref, k] : references_)
        if (k == key) return;
    objects_.erase(key);
}

// Ids count up from 1 and are not reused, so a released id cannot come to mean another object, and
// 0 is left free to mean null in resolve().
JavaObject SimulatedJavaBridge::reference(std::uint64_t key) {
    const std::uint64_t id = nextReference_++;
    references_[id] = key;
    return JavaObject(*this, id);
}

JavaObject SimulatedJavaBridge::makeObject(Object object) {
    const std::uint64_t key = nextKey_++;
    objects_[key] = std::move(object);
    return reference(key);
}

// The result points into objects_. Adding objects leaves it valid, since std::map does not move
// its elements, but it dangles once the object's last reference is released.
SimulatedJavaBridge::Object& SimulatedJavaBridge::resolve(const JavaArg& arg, const std::string& what) {
    const auto* ref = std::get_if<JavaRef>(&arg);
    if (!ref || ref->id == 0) throw JavaException("java.lang.NullPointerException", what + " on a null object");
    auto it = references_.find(ref->id);
    if (it == references_.end())
        throw JavaException("java.lang.IllegalStateException", what + " on a released reference");
    return objects_.at(it->second);
}

JavaValue SimulatedJavaBridge::getStatic(const std::string& javaClass, const std::string& field) {
    throwIfFailing(field);
    // Each read hands out a new reference to the same activity, and each counts in
    // liveReferences() until released.
    if (javaClass == javaPlayerClass && field == "currentActivity") return JavaValue(reference(activityKey_));
    throw JavaException("java.lang.NoSuchFieldError", javaClass + "." + field);
}

JavaValue SimulatedJavaBridge::callStatic(const std::string& javaClass, const std::string& method,
                                          const std::vector<JavaArg>& args) {
    throwIfFailing(method);
    if (javaClass == uriClass && method == "fromParts" && args.size() == 3) {
        const std::string* scheme = stringArg(args, 0);
        const std::string* part = stringArg(args, 1);
        if (!scheme || !part) throw JavaException("java.lang.NullPointerException", "Uri.fromParts: scheme or part is null");
        std::string address = *scheme + ":" + *part;
        // The parts are joined as given, without encoding: "package", "com.example.app" and a null
        // fragment give "package:com.example.app", and a fragment "x" would append "#x".
        if (const std::string* fragment = stringArg(args, 2)) address += "#" + *fragment;
        return JavaValue(makeObject(Object{Kind::uri, address, {}}));
    }
    if (javaClass == uriClass && method == "parse" && args.size() == 1) {
        const std::string* text = stringArg(args, 0);
        if (!text) throw JavaException("java.lang.NullPointerException", "Uri.parse: text is null");
        return JavaValue(makeObject(Object{Kind::uri, *text, {}}));
    }
    noSuchMethod(javaClass, method, args.size());
}

JavaObject SimulatedJavaBridge::construct(const std::string& javaClass, const std::vector<JavaArg>& args) {
    throwIfFailing("<init>");
    if (javaClass != intentClass || args.empty() || args.size() > 2) noSuchMethod(javaClass, "<init>", args.size());
    Object intent{Kind::intent, {}, {}};
    if (const std::string* action = stringArg(args, 0)) intent.intent.action = *action;
    // An explicit null uri is accepted and leaves the data empty; it must be tested here because
    // resolve() throws on null.
    if (args.size() == 2 && !isNullArg(args, 1)) {
        const Object& uri = resolve(args[1], "Intent(action, uri)");
        if (uri.kind != Kind::uri) throw JavaException("java.lang.ClassCastException", "not an android.net.Uri");
        // Copies the address, so the intent does not depend on the uri object staying alive.
        intent.intent.data = uri.text;
    }
    return makeObject(std::move(intent));
}

JavaValue SimulatedJavaBridge::call(const JavaObject& target, const std::string& method,
                                    const std::vector<JavaArg>& args) {
    // Comes before the target is resolved, so a failure set by failOn() wins over the exception
    // for a null target.
    throwIfFailing(method);
    Object& self = resolve(javaArg(target), method);
    switch (self.kind) {
        case Kind::activity:
            if (method == "getPackageName" && args.empty()) return JavaValue(JavaArg(packageName_));
            if (method == "getPackageManager" && args.empty())
                return JavaValue(makeObject(Object{Kind::packageManager, {}, {}}));
            if (method == "startActivity" && args.size() == 1) {
                const Object& intent = resolve(args[0], "startActivity");
                if (intent.kind != Kind::intent)
                    throw JavaException("java.lang.ClassCastException", "not an android.content.Intent");
                // Records a copy: later changes to the intent object do not alter what was
                // started, and starting it twice gives two entries.
                started_.push_back(intent.intent);
                log_.write(describeIntent(intent.intent));
                return JavaValue();
            }
            break;
        case Kind::packageManager:
            if (method == "getLaunchIntentForPackage" && args.size() == 1) {
                const std::string* package = stringArg(args, 0);
                if (!package || installed_.count(*package) == 0) return JavaValue();
                Object intent{Kind::intent, {}, {}};
                intent.intent.action = "android.intent.action.MAIN";
                intent.intent.categories.push_back("android.intent.category.LAUNCHER");
                intent.intent.package = *package;
                return JavaValue(makeObject(std::move(intent)));
            }
            break;
        case Kind::intent: {
            StartedIntent& i = self.intent;
            // Stays true when a branch below handles the call, which then returns a further
            // reference to the same object under its own id. When false, control leaves the switch
            // and reaches noSuchMethod().
            bool known = true;
            if (method == "addCategory" && stringArg(args, 0)) {
                i.categories.push_back(*stringArg(args, 0));
            } else if ((method == "setFlags" || method == "addFlags") && args.size() == 1 &&
                       std::holds_alternative<std::int32_t>(args[0])) {
                const std::int32_t f = std::get<std::int32_t>(args[0]);
                // setFlags replaces and addFlags merges: setFlags 0x10 followed by addFlags 0x01
                // leaves 0x11.
                i.flags = method == "setFlags" ? f : (i.flags | f);
            } else if (method == "setData" && args.size() == 1) {
                // An explicit null clears the address, and has to be caught before resolve(),
                // which would throw on it.
                i.data = isNullArg(args, 0) ? std::string() : resolve(args[0], "setData").text;
            } else if (method == "setPackage" && args.size() == 1) {
                i.package = stringArg(args, 0) ? *stringArg(args, 0) : std::string();
            } else {
                known = false;
            }
            // Java's intent builders return the intent itself, for chaining.
            if (known) return JavaValue(reference(references_.at(std::get<JavaRef>(javaArg(target)).id)));
            break;
        }
        case Kind::uri:
            if (method == "toString" && args.empty()) return JavaValue(JavaArg(self.text));
            break;
    }
    // Reached by every kind when no method name and argument list matched.
    noSuchMethod(self.kind == Kind::activity ? javaPlayerClass : "object", method, args.size());
}

SimulatedAndroid installSimulatedAndroid(Engine& engine, SimulatedPermissionOptions options,
                                         std::set<std::string> installedPackages) {
    auto permissions = std::make_unique<SimulatedPermissions>(engine, std::move(options));
    auto java = std::make_unique<SimulatedJavaBridge>(engine.log(), engine.facts().packageIdentifier,
                                                      std::move(installedPackages));
    // Taken before the moves below, which leave both unique_ptrs empty. The objects themselves
    // stay where they are on the heap, so these references remain good.
    SimulatedPermissions& p = *permissions;
    SimulatedJavaBridge& j = *java;
    AndroidServices& services = AndroidServices::install(engine, std::move(permissions), std::move(java));
    services.object().addComponent<SimulatedPromptDriver>(p);
    // Both references are non-owning, so the caller must not use them after the services' objects
    // are destroyed.
    return {p, j};
}

}  // namespace engine
