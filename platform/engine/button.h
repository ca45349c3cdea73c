// A UI button: what a tap on it does. Its click listeners run in the order in which they were
// added, each once per click; a listener added or removed during a click takes effect from the
// next click on (the click walks a copy of the list). A click on a button that is not
// interactable, or whose object is not active in the hierarchy, does nothing. A listener that
// throws ends that click with one log line; the listeners after it do not run. A listener that
// quits the app ends the click too: the listeners after it do not run, and a click that comes
// after a quit in the same frame does nothing.
//
// Button is a base for button kinds with state of their own (a toggle, say): a derived kind is
// found wherever a Button is looked for, and keeps these click rules.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

class Button : public Component {
public:
    using Listener = std::function<void()>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    // What a tap does: runs the listeners in order. Returns false when the click was ignored
    // (not interactable, not in effect, after a quit) or a listener threw.
    bool click();

    bool interactable = true;
    // The tint of its object's image while it is held (ui_drawn.h).
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};

    // Whether the pointer is down on it and the press has not become a drag: set by the UI
    // pointer in the input phase, read by the renderer to draw the pressed state.
    [[nodiscard]] bool held() const { return held_; }
    void setHeld(bool held) { held_ = held; }

private:
    std::vector<Listener> listeners_;
    bool held_ = false;
};

}  // namespace engine
