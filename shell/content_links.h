// The seam through which the shell reaches the language scene's content: the scene picker, the
// interface handler and the side menu; and through which the side menu's option buttons reach
// the interface handler's option menu. Those components live in subsystems built on top of the
// shell, so the shell knows them only through the small interfaces below; each registers
// itself here when it registers its own `instance` (in its onCreated), with
//
//   shell::ContentLinks::scenePicker.set(*this);      // a Component that is a ScenePickerLink
//
// A slot holds a weak reference: once the registered component is destroyed (its scene was
// unloaded, or the engine is gone) the slot reads as empty, and every shell step that would
// reach it is skipped.
#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"

namespace shell {

// One scene of the scene picker, as a restart stops it.
class PickedSceneLink {
public:
    virtual ~PickedSceneLink() = default;
    // The component whose routines are the scene's routines.
    [[nodiscard]] virtual engine::Component& sceneComponent() = 0;
    // Stops the scene's narration audio source.
    virtual void stopAudio() = 0;
    virtual void closeScene() = 0;
};

// The scene picker of a language scene.
class ScenePickerLink {
public:
    virtual ~ScenePickerLink() = default;
    // The picker's scenes, in the order it holds them.
    [[nodiscard]] virtual std::vector<PickedSceneLink*> linkedScenes() = 0;
    // The scene open now; nullptr when none is.
    [[nodiscard]] virtual PickedSceneLink* linkedCurrentScene() = 0;
};

// The interface handler of a language scene.
class InterfaceHandlerLink {
public:
    virtual ~InterfaceHandlerLink() = default;
    // The home page's scene object; nullptr when the scene has none.
    [[nodiscard]] virtual engine::SceneObject* homeCanvas() = 0;
    virtual void showInstruction(bool state) = 0;
};

// An option button of the side menu's settings page, as the interface handler reads it.
class OptionButtonLink {
public:
    virtual ~OptionButtonLink() = default;
    // The option's type name ("Audio", "subtitle", ...).
    [[nodiscard]] virtual std::string_view optionType() const = 0;
    [[nodiscard]] virtual bool optionIsOn() const = 0;
};

// The interface handler's option menu, told of every option button's click (with the button's
// new state; the button stores it right after).
class OptionMenuLink {
public:
    virtual ~OptionMenuLink() = default;
    virtual void OptionMenu(const OptionButtonLink& btn) = 0;
};

// The side menu of a language scene: the shell only deactivates its scene object.
class SideMenuLink {
public:
    virtual ~SideMenuLink() = default;
};

// A weak slot for the one registered component of a kind.
template <class Link>
class LinkSlot {
public:
    template <class C>
    void set(C& component) {
        static_assert(std::is_base_of_v<engine::Component, C> && std::is_base_of_v<Link, C>,
                      "register a Component that implements this slot's link interface");
        component_ = engine::Ref<engine::Component>(static_cast<engine::Component&>(component));
        link_ = &component;
    }
    void clear() {
        component_.reset();
        link_ = nullptr;
    }
    // The registered component's link, or nullptr when none is registered or it is gone.
    [[nodiscard]] Link* get() const { return component_ ? link_ : nullptr; }
    [[nodiscard]] engine::Component* component() const { return component_.get(); }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Component> component_;
    Link* link_ = nullptr;
};

struct ContentLinks {
    static inline LinkSlot<ScenePickerLink> scenePicker;
    static inline LinkSlot<InterfaceHandlerLink> interfaceHandler;
    static inline LinkSlot<SideMenuLink> sideMenu;
    static inline LinkSlot<OptionMenuLink> optionMenu;

    // Empties every slot (tests that reuse the process).
    static void clearAll() {
        scenePicker.clear();
        interfaceHandler.clear();
        sideMenu.clear();
        optionMenu.clear();
    }
};

}  // namespace shell
