// Pragraph3D: a paragraph panel, a column of flat 3D plates, one per line of text, each a
// coloured backing plate with its line's text lying on it; optionally headed by a close plate
// ("x") and ended by a button plate. The plates are built at run time from the settings and
// brought in line by line, at a fixed 0.8 s step or at the keyframes of a narration.
//
// Order of things:
//   - before the first frame, init(): every backing material and text turns fully transparent;
//   - the owner calls create(), then show(true) / show(false) any number of times;
//   - destroy(delay), run on a component of the caller's, silences the narration at once and
//     removes every created object after the delay.
//
// Plates are numbered from 0 in build order: the close plate (if any), one per line, the
// button plate (if any). createdObjs holds plate k at 2k and its text object at 2k + 1.
// Plates stack towards -z with exactly lineSpace between neighbours; the first plate is
// centred on the paragraph's origin and is the horizontal reference of the others.
//
// Two arrangements: while the screen is wider than it is high, create() sets the texts at
// landscapeFontScale (when it is above 0) instead of fontScale, so a column that fills a
// portrait view's width still fits a landscape view's height. The scale is taken when the
// plates are built; a rotation of the screen shows at the next create().
//
// Each frame the paragraph mirrors its controller's pause flag onto the narration: it holds
// the narration while open and paused, and lets it go on once the controller is clear and the
// first renderer of its subtree is enabled again (so plates hidden by a lost target stay held).
//
// Every routine and motion of the paragraph runs on the paragraph itself, and the entrance
// moves of a downUp paragraph rely on routines stepping in the order they were started: the
// move started last writes the paragraph's position last.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motion/auto_motion.h"
#include "paragraph/paragraph_types.h"
#include "paragraph/renderable.h"
#include "platform/engine/audio.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/font.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace paragraph {

class Pragraph3D final : public engine::Component {
public:
    // The backing materials' shader, found by name in the shader registry.
    static constexpr const char* shaderName = "Unlit/Transparent (Multiply Colorable)";
    // Drawn after the scene's ordinary transparent objects.
    static constexpr int renderQueue = 4000;
    // Duration of every entrance and exit motion, and the step between lines without narration.
    static constexpr float lineStep = 0.8f;

    // --- settings ---------------------------------------------------------------------------
    engine::Color BGColor;
    engine::Color textColor;
    std::vector<std::string> lines;
    engine::AudioClipRef sound;
    std::vector<float> SoundKeyframes;
    const engine::Font* font = nullptr;
    // The material the font's texts are drawn with, shared with every text of that font; one
    // is made at init when the content gives none.
    std::shared_ptr<engine::Material> fontMaterial;
    int fontSize = 0;
    float fontScale = 1.0f;
    // The scale on a landscape screen; 0 keeps fontScale there too.
    float landscapeFontScale = 0.0f;
    float lineSpace = 0.0f;
    float innerLineSpace = 1.0f;
    float textMargin = 0.0f;
    Alignment PragraphAlignment = Alignment::left;
    bool HasAudio = false;
    std::string tag = "Player";
    bool ok = false;
    Alignment OKButtonAlignment = Alignment::left;
    bool close = false;
    std::string ButtonTxt;
    engine::Color ButtonColor;
    Language language = Language::EN;
    AnimationType animationType = AnimationType::upDown;

    // --- worked out at run time ---------------------------------------------------------------
    engine::Ref<motion::AnimationController> animationController;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Material mat;
    engine::Material mat2;
    engine::Material mat3;
    float refPosx = 0.0f;
    float VAlignment = 0.0f;
    // Absent until the first create(); emptied by destroy.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> createdObjs;
    float targetAlpha = 0.0f;
    bool isOpened = false;
    bool pauseFlag = false;
    engine::Vec3 initpos{0.0f};
    float PragraphSize = 0.0f;

    // --- operations ---------------------------------------------------------------------------
    void init();
    void create();
    // The scale the texts are set at on the screen as it is now.
    [[nodiscard]] float shownFontScale() const;
    void show(bool state);
    // Runs on the caller's component. The narration stops inside the starting call; the
    // objects go after `delay` seconds.
    engine::Routine destroy(float delay);

protected:
    void beforeFirstFrame() override { init(); }
    void everyFrame() override;

private:
    void createPanel(const std::string& objname, const std::string& text, int id,
                     const engine::Material& material, bool collision,
                     Language lang, Alignment HAlignment);
    void resetPosition();
    engine::Routine animateLine(int index, float delay, bool state);
    engine::Routine playSound(float delay, engine::AudioClipRef audio);
    // Counts `delay` in frame time that passes while the controller is not paused.
    engine::Routine waitDelay(float delay);

    [[nodiscard]] bool controllerPaused() const;
    [[nodiscard]] bool firstRendererEnabled() const;
    // The created object at `position`; throws MissingObjectError when there is none.
    [[nodiscard]] engine::SceneObject& createdAt(std::size_t position) const;
    // The entrance time keyframe of a narrated line, or `fallback` when the keyframes run out.
    [[nodiscard]] float keyframe(std::size_t entry, float fallback) const;
};

}  // namespace paragraph
