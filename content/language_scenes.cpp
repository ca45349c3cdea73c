// The four language scenes "AR", "EN", "GE" and "FR": each holds the AR content of the sample
// book (ar_content.h) and the interface handler with its instruction panel and home layer.
//
//   LanguageScene   a note that logs "Language scene 'CODE' loaded."
//   UI              UIHandler (the intro: intro_content.h)
//     HomeCanvas            UI layer (sorting order 1)
//     InstructionPanel      UI layer (sorting order 2), group fader (transparent until shown),
//       InstructionText     right-to-left label: point the camera at a page of the book
//   (AR content)
#include <array>

#include "ar/ui_handler.h"
#include "content/ar_content.h"
#include "content/ar_notes.h"
#include "content/content.h"
#include "content/intro_content.h"
#include "content/navigator_content.h"
#include "content/sample_tables.h"
#include "content/side_menu_content.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace content {

namespace {

constexpr std::array<const char*, 4> instructionTexts{
    "وجّه الكاميرا نحو صفحة من الكتاب",
    "Point the camera at a page of the book",
    "Richte die Kamera auf eine Seite des Buches",
    "Dirigez la caméra vers une page du livre",
};

void buildInterface(engine::Engine& e, int languageIndex) {
    engine::SceneObject& root = e.createObject("UI");
    auto& ui = root.addComponent<ar::UIHandler>();
    root.addComponent<IntroNote>();

    engine::SceneObject& home = root.createChild("HomeCanvas");
    home.addComponent<engine::UiLayer>().sortingOrder = 1;
    ui.HomeCanvas = &home;

    engine::SceneObject& instruction = root.createChild("InstructionPanel");
    instruction.addComponent<engine::UiLayer>().sortingOrder = 2;
    instruction.addComponent<engine::GroupFader>().alpha = 0.0f;
    engine::SceneObject& text = instruction.createChild("InstructionText");
    auto& textRect = text.addComponent<engine::UiRect>();
    textRect.sizeDelta = {1000.0f, 120.0f};
    textRect.anchorMin = textRect.anchorMax = {0.5f, 0.0f};
    textRect.anchoredPosition = {0.0f, 120.0f};
    auto& label = text.addComponent<engine::RightToLeftLabel>();
    label.text = instructionTexts[static_cast<std::size_t>(languageIndex)];
    label.fontSize = 48;
    label.alignment = engine::TextAnchor::middleCenter;
    ui.InstructionPanel = &instruction;
    buildIntro(e, languageIndex, ui);
    buildSideMenu(e, languageIndex, ui);
}

}  // namespace

void registerLanguageScenes(engine::Engine& engine, const ContentOptions&) {
    for (int i = 0; i < sample::languageCount; ++i) {
        const std::string code(sample::languageCodes[static_cast<std::size_t>(i)]);
        engine.registerScene(code, [code, i](engine::Engine& e, engine::Scene&) {
            e.createObject("LanguageScene").addComponent<LanguageSceneNote>().code = code;
            buildInterface(e, i);
            buildArContent(e, i);
            buildNavigator(e, i);
        });
    }
}

}  // namespace content
