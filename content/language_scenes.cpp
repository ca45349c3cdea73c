#include "content/content.h"

namespace content {

// The four language scenes, placeholders until the AR content exists: each logs that it was
// loaded.
namespace {
class LanguageSceneNote : public engine::Component {
public:
    explicit LanguageSceneNote(std::string code) : code_(std::move(code)) {}

protected:
    void onCreated() override { engine().log().write("Language scene '" + code_ + "' loaded."); }

private:
    std::string code_;
};
}  // namespace

void registerLanguageScenes(engine::Engine& engine, const ContentOptions&) {
    for (const char* code : {"AR", "EN", "GE", "FR"}) {
        engine.registerScene(code, [c = std::string(code)](engine::Engine& e, engine::Scene&) {
            e.createObject("LanguageScene").addComponent<LanguageSceneNote>(c);
        });
    }
}

}  // namespace content
