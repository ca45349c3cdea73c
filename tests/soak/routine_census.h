// Whose routines are running: every live routine of an engine's scheduler is matched to a
// component that is still in the loaded scenes (the active one and the one kept across loads).
// A routine that no such component owns belongs to a component that was destroyed (or to one
// that never was in a scene), which must not happen: destroying or disabling a component stops
// its routines. Owners are found by walking the scene graph, never by following a routine's
// owner pointer, so a routine whose owner is gone is counted without touching freed memory.
//
// Called between frames; it costs a walk of every object and component.
#pragma once

#include <cstddef>

#include "platform/engine.h"

namespace soak {

struct RoutineCensus {
    std::size_t live = 0;         // the scheduler's count
    std::size_t owned = 0;        // routines of components in the loaded scenes
    std::size_t outOfEffect = 0;  // of those, routines of components disabled or inactive
    std::size_t components = 0;

    // Routines that no component in the loaded scenes owns.
    [[nodiscard]] std::size_t orphaned() const { return live - owned; }
    [[nodiscard]] bool clean() const { return owned == live && outOfEffect == 0; }
};

[[nodiscard]] RoutineCensus takeRoutineCensus(engine::Engine& engine);

}  // namespace soak
