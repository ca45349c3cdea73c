#include "platform/engine/input.h"

namespace engine {

namespace {
// Carries the attached module on the kept object "Input", for InputModule::of.
class InputHandle final : public Component {
public:
    explicit InputHandle(const InputModule& module) : module(module) {}
    const InputModule& module;
};
}  // namespace

void ScriptedInputSource::collect(InputSnapshot& into) {
    for (Key key : pendingReleases_) into.released.set(static_cast<std::size_t>(key));
    pendingReleases_.clear();
}

void InputModule::inputSnapshot(Engine&) {
    snapshot_.clear();
    source_.collect(snapshot_);
}

void InputModule::attach(Engine& engine, InputModule& module) {
    engine.addModule(module);
    SceneObject& holder = engine.createObject("Input");
    engine.keepAcrossLoads(holder);
    holder.addComponent<InputHandle>(module);
}

const InputModule* InputModule::of(const Engine& engine) {
    for (SceneObject* root : engine.allRoots())
        if (auto* handle = root->getComponent<InputHandle>()) return &handle->module;
    return nullptr;
}

bool keyReleasedThisFrame(const Engine& engine, Key key) {
    const InputModule* input = InputModule::of(engine);
    return input && input->snapshot().keyReleased(key);
}

}  // namespace engine
