/*
 * Turns component state into log lines by comparing it, once per frame, with what the same note
 * saw on its previous frame. Each note reads a sibling component on its own object, writes a line
 * only where the two states differ, and then stores the new state for the next comparison. A
 * change that reverts between two frames therefore leaves no line. When the sibling is absent the
 * note returns early and keeps its stored state.
 */
#include "content/ar_notes.h"

#include <cstdio>

#include "ar/annotated_scene.h"
#include "ar/caption_bar.h"
#include "ar/scene_annotation.h"
#include "ar/ui_handler.h"
#include "platform/engine/audio.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/render.h"

namespace content {

namespace {
std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s));
    return text;
}
}  // namespace

void SceneNote::everyFrame() {
    const auto* scene = getComponent<ar::AnnotatedScene>();
    if (!scene) return;
    // Escaped only when a line is written: most frames write none.
    const auto name = [this] { return engine::escapeForLog(object().name()); };
    const engine::AudioSource* source = scene->audioSource.get();
    // A paused source still counts as playing, so a pause is not logged as the end of the
    // narration.
    const bool playing = source && (source->isPlaying() || source->isPaused());
    const bool paused = source && source->isPaused();
    const float length = source && source->clip() ? source->clip()->length : 0.0f;
    if (scene->isOpened && !opened_) engine().log().write("Scene '" + name() + "' opened");
    if (playing && !playing_) engine().log().write("Narration of '" + name() + "' started (" + seconds(length) + ")");
    if (playing && paused && !paused_)
        engine().log().write("Narration of '" + name() + "' paused at " + seconds(source->time()));
    // lastTime_ still holds the position stored on the last paused frame, as it is updated only at
    // the bottom.
    if (playing && !paused && paused_)
        engine().log().write("Narration of '" + name() + "' resumed at " + seconds(lastTime_));
    // An open scene means the clip ran out, so its full length is given; a closed one means it was
    // cut short, so the last position seen is given.
    if (!playing && playing_) {
        if (scene->isOpened)
            engine().log().write("Narration of '" + name() + "' ended (" + seconds(length) + ")");
        else
            engine().log().write("Narration of '" + name() + "' stopped at " + seconds(lastTime_));
    }
    if (!scene->isOpened && opened_) engine().log().write("Scene '" + name() + "' closed and marked visited");
    opened_ = scene->isOpened;
    playing_ = playing;
    paused_ = paused;
    lastTime_ = source ? source->time() : 0.0f;
}

void CaptionNote::everyFrame() {
    const auto* bar = getComponent<ar::CaptionBar>();
    if (!bar) return;
    // The bar changes after the per-frame hooks: this reads what the last frame showed.
    const bool visible = bar->shown();
    // The text comparison catches one caption replacing another with no hidden frame between them.
    if (visible && (!visible_ || bar->shownText() != shown_)) {
        shown_ = bar->shownText();
        engine().log().write("Caption: '" + engine::escapeForLog(shown_) + "'");
    } else if (!visible && visible_) {
        shown_.clear();
        engine().log().write("Caption hidden");
    }
    visible_ = visible;
}

void AnnotationNote::everyFrame() {
    const auto* sprite = getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    const float alpha = sprite->color.a;
    // Only the step up from zero counts: alphas of 1, 0, 0.2 and 0.5 on successive frames log one
    // entrance, at 0.2.
    if (alpha > lastAlpha_ && lastAlpha_ <= 0.0f) {
        const auto* annotation = getComponent<ar::SceneAnnotation>();
        std::string detail;
        if (annotation) detail = " (keyframe " + seconds(annotation->audioKeyFrame) + ")";
        engine().log().write("Annotation '" + engine::escapeForLog(object().name()) + "' entering" + detail);
    }
    lastAlpha_ = alpha;
}

void IntroNote::everyFrame() {
    const auto* ui = getComponent<ar::UIHandler>();
    if (!ui || ui->IntroOPened == opened_) return;
    opened_ = ui->IntroOPened;
    if (!opened_) {
        engine().log().write("Intro closed");
        return;
    }
    const paragraph::Pragraph3D* intro = ui->Intro.get();
    // An intro without a paragraph or sound is still logged, with 0 lines or 0.00 s.
    const std::size_t lines = intro ? intro->lines.size() : 0;
    const float length = intro && intro->sound ? intro->sound->length : 0.0f;
    engine().log().write("Intro opened: " + std::to_string(lines) + " lines, narration " + seconds(length));
}

}  // namespace content
