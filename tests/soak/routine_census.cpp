/*
 * Counts live routines in two independent ways, by the scheduler's own total and by a walk down
 * from each root, so that a difference reveals routines without an owner.
 */
#include "soak/routine_census.h"

namespace soak {

namespace {

void countBelow(engine::Scheduler& scheduler, const engine::SceneObject& object, RoutineCensus& census) {
    for (const auto& component : object.components()) {
        ++census.components;
        const std::size_t n = scheduler.countOwnedBy(*component);
        census.owned += n;
        // These are in owned as well, so outOfEffect is a part of it.
        if (!component->isActiveAndEnabled()) census.outOfEffect += n;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) countBelow(scheduler, object.child(i), census);
}

}  // namespace

RoutineCensus takeRoutineCensus(engine::Engine& engine) {
    RoutineCensus census;
    census.live = engine.scheduler().liveCount();
    for (const engine::SceneObject* root : engine.allRoots()) countBelow(engine.scheduler(), *root, census);
    return census;
}

}  // namespace soak
