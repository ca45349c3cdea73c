/*
 * Runs the listeners of one click over a copy of their list, turning a listener's exception into a
 * log line and a false result.
 */
#include "platform/engine/button.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/log_escape.h"

namespace engine {

bool Button::click() {
    if (!interactable || !attached() || !object().activeInHierarchy() || engine().quitInThisFrame()) return false;
    const std::vector<Listener> snapshot = listeners_;
    // Fetched before the listeners run, because engine() throws once a listener has left this
    // button no longer alive.
    Engine& e = engine();
    try {
        for (const Listener& listener : snapshot) {
            listener();
            if (e.quitInThisFrame()) break;
        }
    } catch (const std::exception& error) {
        e.log().write("Click on " + describe() + " failed: " + escapeForLog(error.what()));
        return false;
    }
    return true;
}

}  // namespace engine
