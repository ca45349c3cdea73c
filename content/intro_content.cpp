/*
 * Builds the intro as one paragraph object under a camera of its own and hands it, with its panel,
 * to the interface handler. One pass over the lines gathers the end time of each spoken clip and
 * the greatest text width, from which the text scale follows afterwards. The buttons reach the
 * intro through the handler alone, by its skipIntro and repeatIntro. Clips come from a cache that
 * every language's build shares.
 */
#include "content/intro_content.h"

#include <algorithm>
#include <map>

#include "content/narration.h"
#include "content/paragraph_assets.h"
#include "content/sample_tables.h"
#include "motion/animation_controller.h"
#include "platform/arabic.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/button.h"
#include "platform/engine/render.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace content {

namespace {

using engine::Vec3;

struct IntroTexts {
    const char* skip;
    const char* start;
    const char* play;
};
// In the order of the languages.
constexpr IntroTexts buttonTexts[] = {
    {"تخط", "ابدأ", "المقدمة"},
    {"Skip", "Start", "Intro"},
    {"Überspringen", "Los geht's", "Einführung"},
    {"Passer", "Commencer", "Introduction"},
};

constexpr int introFontSize = 32;
// The widest line takes this much of the intro camera's one-unit-wide view.
constexpr float introLineWidth = 0.8f;

// The map lives as long as the program, so each path is loaded on its first request alone. An
// empty result is kept too, and a clip file that appears later is not picked up.
engine::AudioClipRef clipAt(engine::Engine& e, const std::filesystem::path& path) {
    static std::map<std::string, engine::AudioClipRef> clips;
    auto it = clips.find(path.string());
    if (it == clips.end()) it = clips.emplace(path.string(), engine::loadAudioClip(path, e.log())).first;
    return it->second;
}

constexpr engine::Color buttonColour{0.86f, 0.92f, 0.96f, 1.0f};
constexpr engine::Color labelColour{0.09f, 0.13f, 0.22f, 1.0f};

// A button of `size` pixels whose centre lies `offset` from the point `anchor` of its layer
// (0..1 in each axis, the origin bottom-left).
void addButton(engine::SceneObject& parent, const std::string& name, const std::string& label, engine::Vec2 anchor,
               engine::Vec2 size, engine::Vec2 offset, engine::Button::Listener onClick) {
    engine::SceneObject& o = parent.createChild(name);
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    o.addComponent<engine::UiImage>().color = buttonColour;
    o.addComponent<engine::Button>().addListener(std::move(onClick));
    engine::SceneObject& text = o.createChild("Label");
    auto& textRect = text.addComponent<engine::UiRect>();
    textRect.anchorMin = {0.0f, 0.0f};
    textRect.anchorMax = {1.0f, 1.0f};
    textRect.sizeDelta = {0.0f, 0.0f};
    auto& words = text.addComponent<engine::RightToLeftLabel>();
    words.text = label;
    words.fontSize = 40;
    words.color = labelColour;
    words.alignment = engine::TextAnchor::middleCenter;
}

}  // namespace

// The index is used directly on the language codes, the button texts and the intro lines, so it
// must be valid for all three. ui.HomeCanvas must be set before the call, because the last button
// goes on it.
void buildIntro(engine::Engine& e, int languageIndex, ar::UIHandler& ui) {
    const auto language = static_cast<std::size_t>(languageIndex);
    const std::string_view code = sample::languageCodes[language];
    const bool arabic = code == "AR";

    engine::SceneObject& cameraObject = e.createObject("IntroCamera");
    cameraObject.setTag("Untagged");
    cameraObject.transform().setLocalPosition({0.0f, 50.0f, 0.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = {0.08f, 0.16f, 0.26f, 1.0f};

    engine::SceneObject& introObject = cameraObject.createChild("Intro");
    introObject.transform().setLocalPosition({0.0f, 0.45f, 2.0f});
    // The turn takes the object's +y to the camera's -z, back towards the viewer, and its +z to
    // up, so what lies flat in its own x-z plane stands upright in view.
    introObject.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    introObject.addComponent<motion::AnimationController>();
    introObject.addComponent<engine::AudioSource>();
    auto& intro = introObject.addComponent<paragraph::Pragraph3D>();
    const ParagraphAssets assets = registerParagraphAssets(e.fonts());
    intro.font = assets.font;
    intro.fontMaterial = assets.fontMaterial;
    intro.fontSize = introFontSize;
    intro.BGColor = {0.05f, 0.32f, 0.45f, 0.85f};
    intro.textColor = engine::Color::white;
    intro.lineSpace = 0.02f;
    intro.textMargin = 0.5f;
    intro.PragraphAlignment = paragraph::Alignment::center;
    intro.language = arabic ? paragraph::Language::AR : paragraph::Language::EN;
    intro.animationType = paragraph::AnimationType::upDown;
    intro.HasAudio = true;
    intro.sound = clipAt(e, introClipPath(code));
    float widest = 0.0f;
    float spoken = 0.0f;
    for (std::size_t k = 0; k < sample::introLines.size(); ++k) {
        const std::string line(sample::introLines[k][language]);
        intro.lines.push_back(line);
        if (intro.font) {
            engine::TextLayoutSettings s;
            s.fontSize = introFontSize;
            // Arabic is measured in its shaped form, because joined letters differ in width from
            // separate ones; the paragraph itself is given the unshaped line.
            const std::string shown = arabic ? engine::shapeArabic(line) : line;
            widest = std::max(widest, engine::layoutText(shown, *intro.font, s).bounds.width());
        }
        const engine::AudioClipRef part = clipAt(e, introLineClipPath(code, k));
        // The sum runs on, so clips of 2.0, 1.5 and 3.0 seconds give the keyframes 2.0, 3.5 and
        // 6.5; a missing clip adds nothing and its keyframe repeats the one before.
        spoken += part ? part->length : 0.0f;
        intro.SoundKeyframes.push_back(spoken);
    }
    // A widest line of 1600 gives 0.8 / 1600 = 0.0005. Without a font nothing is measured, and the
    // test then avoids a division by zero and leaves the component's own scale.
    if (widest > 0.0f) intro.fontScale = introLineWidth / widest;
    ui.Intro = &intro;

    engine::SceneObject& uiRoot = ui.object();
    engine::SceneObject& panel = uiRoot.createChild("IntroPanel");
    panel.addComponent<engine::UiLayer>().sortingOrder = 3;
    const IntroTexts& texts = buttonTexts[language];
    // The listeners copy this reference, since they run after this function has returned.
    const engine::Ref<ar::UIHandler> handler(ui);
    // The panel's buttons at the foot of the screen; the home layer's in the top corner that the
    // menu button leaves free (the menu button takes the corner the language reads from).
    const engine::Vec2 foot{0.5f, 0.0f};
    addButton(panel.createChild("Playing"), "Button-SkipIntro", texts.skip, foot, {360.0f, 120.0f}, {0.0f, 140.0f},
              [handler] { handler->skipIntro(); });
    addButton(panel.createChild("Done"), "Button-StartIntro", texts.start, foot, {360.0f, 120.0f}, {0.0f, 140.0f},
              [handler] { handler->skipIntro(); });
    ui.IntroPanel = &panel;

    const float corner = arabic ? 0.0f : 1.0f;
    // With its centre 190 from the side edge and 120 below the top, a button of 300 by 160 leaves
    // 40 free on both; the offset's sign changes with the corner to keep it on screen.
    addButton(ui.HomeCanvas.require(), "Button-Intro", texts.play, {corner, 1.0f}, {300.0f, 160.0f},
              {arabic ? 190.0f : -190.0f, -120.0f}, [handler] { handler->repeatIntro(); });
}

}  // namespace content
