// Entities and weak references.
//
// Every scene object and every component is an Entity: it carries a small shared life token
// that turns false the moment the entity is destroyed. A Ref<T> holds the raw pointer together
// with that token, so a reference to a destroyed entity reads as absent and never dangles.
// Dereferencing an absent Ref throws MissingObjectError, whose text names the type; the frame
// loop catches it, logs one line and ends the step that used it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Engine;

[[nodiscard]] std::string demangledTypeName(const char* mangled);

template <class T>
[[nodiscard]] std::string typeNameOf() {
    return demangledTypeName(typeid(T).name());
}

class MissingObjectError : public std::runtime_error {
public:
    explicit MissingObjectError(const std::string& typeName);
};

struct LifeToken {
    bool alive = true;
};

class Entity {
public:
    Entity() : life_(std::make_shared<LifeToken>()) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { life_->alive = false; }

    [[nodiscard]] bool alive() const { return life_->alive; }
    [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    friend class Engine;
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it has been destroyed (or was never set).
    [[nodiscard]] T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }

    // The target; throws MissingObjectError naming T when it is absent.
    T& require() const {
        if (T* p = get()) return *p;
        throw MissingObjectError(typeNameOf<T>());
    }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// Throws MissingObjectError naming T when `p` is null; returns *p otherwise. For raw pointers
// that a step cannot do without.
template <class T>
T& require(T* p) {
    if (!p) throw MissingObjectError(typeNameOf<T>());
    return *p;
}

}  // namespace engine
