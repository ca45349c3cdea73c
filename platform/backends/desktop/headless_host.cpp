/*
 * Builds an engine on the given host seams and, when the host carries a phone, wires that phone
 * before handing the engine back.
 */
#include "platform/backends/desktop/headless_host.h"

#include <utility>

#include "platform/android.h"

namespace engine {

HeadlessEngine makeHeadlessEngine(HeadlessHost host) {
    HeadlessEngine made;
    made.engine = std::make_unique<Engine>(std::move(host.services));
    // Zero and negative values alike leave the engine's own delta in force.
    if (host.initialDelta > 0.0f) made.engine->setInitialDelta(host.initialDelta);
    // `java` is a reference inside the returned temporary, so this takes the bridge's own address,
    // which stays good after the temporary is gone.
    if (host.phone) made.java = &wireHeadlessPhone(*made.engine, std::move(*host.phone)).java;
    return made;
}

SimulatedAndroid wireHeadlessPhone(Engine& engine, HeadlessPhone phone) {
    const SimulatedAndroid android =
        installSimulatedAndroid(engine, std::move(phone.permissions), std::move(phone.installedPackages));
    if (phone.input) InputModule::attach(engine, *phone.input);
    if (phone.tracking) TrackingModule::attach(engine, *phone.tracking);
    return android;
}

SimulatedPermissionOptions cameraGranted() {
    SimulatedPermissionOptions permissions;
    permissions.grantedAtStart.insert(cameraPermissionName);
    return permissions;
}

}  // namespace engine
