/*
 * Drives the engine's splash from one routine that owns the overlay it builds. The overlay comes
 * first, so the text is in place when the splash begins; after that each pass either draws a
 * splash frame and waits for the next one, or cleans up and ends. The overlay is held only weakly,
 * because the scene may take it away during those waits.
 */
#include "shell/customized_splash_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/splash.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace shell {

void CustomizedSplashScreen::beforeFirstFrame() { startRoutine(ShowSplash()); }

engine::Routine CustomizedSplashScreen::ShowSplash() {
    engine().log().write("Showing splash screen");
    // CreateText hands back the text object, but its parent is kept, since destroying the root
    // removes layer and text together.
    const engine::Ref<engine::SceneObject> overlay(
        CreateText(0.0f, 0.0f, splashText, splashFontSize, engine::Color{0.0f, 0.0f, 0.0f, 1.0f}).parent());
    engine::StartupSplash& splash = engine::StartupSplash::of(engine());
    splash.begin();
    for (;;) {
        // Tested before drawing, so a splash that has ended gets no further draw call.
        if (splash.finished()) {
            engine().log().write("Finished showing splash screen");
            // Null here when the overlay went with its scene; there is then nothing left to
            // destroy.
            if (engine::SceneObject* root = overlay.get()) engine().destroyNow(*root);
            co_return;
        }
        splash.draw();
        co_await engine::nextFrame();
    }
}

engine::SceneObject& CustomizedSplashScreen::CreateText(float x, float y, const std::string& text_to_print,
                                                        int font_size, engine::Color text_color) {
    engine::SceneObject& layerObject = engine().createObject("splashObject");
    auto& layer = layerObject.addComponent<engine::UiLayer>();
    layer.renderMode = engine::UiLayer::RenderMode::screenSpaceOverlay;
    layer.sortingOrder = 10;
    layer.additionalShaderChannels = engine::ShaderChannels::none;
    auto& scaler = layerObject.addComponent<engine::UiLayerScaler>();
    scaler.scaleMode = engine::UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = {2560.0f, 1440.0f};
    scaler.matchWidthOrHeight = 0.5f;

    engine::SceneObject& textObject = layerObject.createChild("splashText");
    auto& rect = textObject.addComponent<engine::UiRect>();
    rect.anchorMin = {0.0f, 0.5f};
    rect.anchorMax = {1.0f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {x, y};
    auto& label = textObject.addComponent<engine::UiRichLabel>();
    label.text = text_to_print;
    label.fontSize = font_size;
    label.color = text_color;
    label.alignment = engine::TextAnchor::middleCenter;
    label.alignByGeometry = true;
    return textObject;
}

}  // namespace shell
