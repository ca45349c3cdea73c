#include "content/content.h"

namespace content {

// Placeholder until the subsystem's own scene exists: logs that it was loaded.
namespace {
class SceneLoadedNote : public engine::Component {
protected:
    void onCreated() override {
        engine().log().write("Scene 'gate' loaded.");
        engine().loadSceneAsync("main");
    }
};
}  // namespace

void registerGateScene(engine::Engine& engine, const ContentOptions&) {
    engine.registerScene("gate", [](engine::Engine& e, engine::Scene&) {
        e.createObject("SceneNote").addComponent<SceneLoadedNote>();
    });
}

}  // namespace content
