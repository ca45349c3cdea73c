// Entities and weak references.
//
// Every scene object and every component is an Entity: it owns a slot of the life table, a
// flat array of generation counters. Destroying the entity bumps its slot's generation (and
// frees the slot for reuse), so a Ref<T> - the raw pointer with the slot and the generation it
// saw - reads as absent from that moment and never dangles. The table lives as long as the
// process and is touched only from the thread that runs the engines (the main thread).
// Dereferencing an absent Ref throws MissingObjectError, whose text names the type; the frame
// loop catches it, logs one line and ends the step that used it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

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

// The generation counters behind every Ref; one slot per live entity, reused after release.
class LifeTable {
public:
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };
    [[nodiscard]] static Slot acquire();
    static void release(std::uint32_t index);
    // Only for slots handed out by acquire().
    [[nodiscard]] static bool alive(Slot slot) { return table_[slot.index] == slot.generation; }

private:
    static std::vector<std::uint32_t>& generations();
    // The first generation; re-read by acquire() whenever the table grows. A plain pointer
    // keeps the check inline: it sits on the hot path of every weak reference.
    static inline const std::uint32_t* table_ = nullptr;
};

class Entity {
public:
    Entity() : slot_(LifeTable::acquire()) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { markDestroyed(); }

    [[nodiscard]] bool alive() const { return !released_; }
    [[nodiscard]] LifeTable::Slot lifeSlot() const { return slot_; }

protected:
    friend class Engine;
    void markDestroyed() {
        if (released_) return;
        released_ = true;
        LifeTable::release(slot_.index);
    }

private:
    LifeTable::Slot slot_;
    bool released_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), slot_(target ? target->lifeSlot() : LifeTable::Slot{0, 0}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it has been destroyed (or was never set).
    [[nodiscard]] T* get() const { return ptr_ && LifeTable::alive(slot_) ? ptr_ : nullptr; }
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
        slot_ = {0, 0};
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    LifeTable::Slot slot_{0, 0};
};

// Throws MissingObjectError naming T when `p` is null; returns *p otherwise. For raw pointers
// that a step cannot do without.
template <class T>
T& require(T* p) {
    if (!p) throw MissingObjectError(typeNameOf<T>());
    return *p;
}

}  // namespace engine
