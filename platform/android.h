// Android through the platform seams: the permission interface and the Java bridge.
//
// Reaching them. The host installs one AndroidServices per engine (AndroidServices::install),
// before the first scene loads; it lives on a scene object kept across loads, so every scene
// finds the same one with AndroidServices::of(engine). Tests install the simulated ones of
// platform/backends/desktop/simulated_android.h the same way.
//
// Permissions. granted(name) answers at once. request(name) brings up the system prompt when
// the permission is missing: the app loses focus while the prompt is in front and regains it
// when the user has answered (both delivered through Engine::changeFocus, so components see
// onFocusChanged at the input phase of a later frame). A granted permission asks nothing.
//
// The Java bridge. Every Java object reached through it is a JavaObject: a handle that
// releases the Java reference when it goes out of scope (also while an exception unwinds), so a
// caller never leaks a reference on failure. A Java exception thrown by a call surfaces as a
// JavaException, which the caller catches; the bridge itself stays usable afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class Engine;
class JavaBridge;

inline constexpr const char* cameraPermissionName = "android.permission.CAMERA";
// The engine's Java player class, whose static field "currentActivity" is the running activity.
inline constexpr const char* javaPlayerClass = "com.arcompanion.engine.PlayerActivity";

class Permissions {
public:
    virtual ~Permissions() = default;
    [[nodiscard]] virtual bool granted(const std::string& permission) const = 0;
    // Asks the user through the system prompt; the answer is seen through granted() later.
    virtual void request(const std::string& permission) = 0;
};

// A Java exception that crossed the bridge: its Java class name and message.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    [[nodiscard]] const std::string& javaClass() const { return javaClass_; }

private:
    std::string javaClass_;
};

// A reference to a Java object, released when the handle goes. Moving transfers it; an empty
// handle stands for Java null.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(JavaBridge& bridge, std::uint64_t id) : bridge_(&bridge), id_(id) {}
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    ~JavaObject() { release(); }

    [[nodiscard]] bool isNull() const { return id_ == 0; }
    [[nodiscard]] std::uint64_t id() const { return id_; }
    // Releases the reference now; the handle is null afterwards.
    void release();

private:
    JavaBridge* bridge_ = nullptr;
    std::uint64_t id_ = 0;
};

// A borrowed argument or a returned value: null, a bool, an int, a long, a string or an object.
// Arguments borrow objects (the caller keeps ownership); returned objects are owned by the
// JavaValue, so the caller takes them with takeObject().
struct JavaNull {};
struct JavaRef {
    std::uint64_t id = 0;
};
using JavaArg = std::variant<JavaNull, bool, std::int32_t, std::int64_t, std::string, JavaRef>;

[[nodiscard]] inline JavaArg javaArg(const JavaObject& o) { return JavaRef{o.id()}; }

class JavaValue {
public:
    JavaValue() = default;
    explicit JavaValue(JavaArg plain) : plain_(std::move(plain)) {}
    explicit JavaValue(JavaObject object) : object_(std::move(object)) {}

    [[nodiscard]] bool isNull() const {
        return std::holds_alternative<JavaNull>(plain_) && object_.isNull();
    }
    // The returned object (null handle when the value is not an object).
    [[nodiscard]] JavaObject takeObject() { return std::move(object_); }
    // The string value; throws JavaException("java.lang.ClassCastException") otherwise.
    [[nodiscard]] std::string asString() const;
    [[nodiscard]] const JavaArg& plain() const { return plain_; }

private:
    JavaArg plain_;
    JavaObject object_;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // A static field of a class, e.g. the running activity on the player class.
    [[nodiscard]] virtual JavaValue getStatic(const std::string& javaClass, const std::string& field) = 0;
    [[nodiscard]] virtual JavaValue callStatic(const std::string& javaClass, const std::string& method,
                                               const std::vector<JavaArg>& args) = 0;
    [[nodiscard]] virtual JavaValue call(const JavaObject& target, const std::string& method,
                                         const std::vector<JavaArg>& args) = 0;
    [[nodiscard]] virtual JavaObject construct(const std::string& javaClass,
                                               const std::vector<JavaArg>& args) = 0;

protected:
    friend class JavaObject;
    // Drops the reference behind a handle; called only by JavaObject.
    virtual void releaseReference(std::uint64_t id) noexcept = 0;
};

// The Android services of one engine, found by every scene through of().
class AndroidServices final : public Component {
public:
    AndroidServices(std::unique_ptr<Permissions> permissions, std::unique_ptr<JavaBridge> java)
        : permissions_(std::move(permissions)), java_(std::move(java)) {}

    // Creates the kept object "AndroidServices" carrying these services and returns them.
    static AndroidServices& install(Engine& engine, std::unique_ptr<Permissions> permissions,
                                    std::unique_ptr<JavaBridge> java);
    // The installed services; nullptr when the host installed none.
    [[nodiscard]] static AndroidServices* of(const Engine& engine);
    // As of(), but throws MissingObjectError naming AndroidServices when none is installed.
    [[nodiscard]] static AndroidServices& require(const Engine& engine);

    [[nodiscard]] Permissions& permissions() const { return *permissions_; }
    [[nodiscard]] JavaBridge& java() const { return *java_; }

private:
    std::unique_ptr<Permissions> permissions_;
    std::unique_ptr<JavaBridge> java_;
};

}  // namespace engine
