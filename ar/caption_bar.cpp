/*
 * Builds a hidden bar with a label and, once a frame, matches it to the playback time of the
 * current scene's narration. refresh() makes every decision: it finds the cue, has layoutCaption()
 * split it into pages, picks the page by the share of the cue's time gone by, and sizes the bar to
 * that page. The list, cue and page last shown are remembered, so layout and measuring run only on
 * a change; hide() clears the list and cue, which forces a fresh layout next time.
 */
#include "ar/caption_bar.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "platform/engine/audio.h"
#include "platform/engine/label_wrap.h"
#include "platform/engine/ui_layer.h"

namespace ar {

namespace {

// shownText() returns a reference, so its empty answer needs a string that outlives the call.
const std::string noText;

// The option's stored value: on unless it reads "false" (letter case and blanks aside).
bool storedOn(engine::SettingsStore& store) {
    // A stored " False " becomes "false" and turns captions off; any other value, an empty one
    // included, leaves them on.
    std::string value = store.getString(CaptionBar::optionKey, "true");
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }), value.end());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value != "false";
}

}  // namespace

void CaptionBar::onCreated() {
    instance = this;
    engine::SceneObject& bar = engine().createObject("Bar");
    bar.setParent(&object(), false);
    auto& rect = bar.addComponent<engine::UiRect>();
    // The anchors stretch the bar along the bottom edge, and the pivot at its foot makes a taller
    // page grow upwards.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    bar.addComponent<engine::UiImage>();
    engine::SceneObject& text = engine().createObject("Text");
    text.setParent(&bar, false);
    auto& textRect = text.addComponent<engine::UiRect>();
    textRect.anchorMin = {0.0f, 0.0f};
    textRect.anchorMax = {1.0f, 1.0f};
    auto& label = text.addComponent<engine::RightToLeftLabel>();
    label.alignment = engine::TextAnchor::upperCenter;
    bar_ = &bar;
    barRect_ = &rect;
    label_ = &label;
    on_ = storedOn(engine().settings());
    applyStyle();
    bar.setActive(false);
}

void CaptionBar::applyStyle() {
    const CaptionStyle& s = style;
    barRect_.require().anchoredPosition = {0.0f, s.marginBottom};
    // On a stretched axis the size is a difference from the parent's: a side margin of 24 gives
    // -48, 24 off each side.
    barRect_.require().sizeDelta.x = -2.0f * s.marginSide;
    if (auto* plate = bar_.require().getComponent<engine::UiImage>()) {
        plate->color = s.background;
        plate->cornerRadius = s.cornerRadius;
    }
    if (auto* textRect = label_.require().object().getComponent<engine::UiRect>())
        textRect->sizeDelta = {-2.0f * s.paddingX, -2.0f * s.paddingY};
    label_.require().fontSize = s.fontSize;
    label_.require().color = s.text;
}

void CaptionBar::beforeFirstFrame() {
    // The scene's style fields are set after creation.
    applyStyle();
    startRoutine(follow());
}

void CaptionBar::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

engine::Routine CaptionBar::follow() {
    const engine::Ref<CaptionBar> self(this);
    for (;;) {
        co_await engine::nextFrame();
        self->refresh();
    }
}

void CaptionBar::showCaptions(bool on) {
    on_ = on;
    refresh();
}

const std::string& CaptionBar::shownText() const {
    const engine::RightToLeftLabel* l = label_.get();
    return shown() && l ? l->text : noText;
}

bool CaptionBar::shown() const {
    const engine::SceneObject* b = bar_.get();
    return b && b->activeSelf();
}

float CaptionBar::layerScale() const {
    const engine::AppFacts& facts = engine().facts();
    const auto* scaler = getComponent<engine::UiLayerScaler>();
    const float scale = scaler ? scaler->scaleFactor(facts.screenWidth, facts.screenHeight, facts.screenDpi) : 1.0f;
    // Callers divide by this value, so a scale of zero or less is replaced by 1.
    return scale > 0.0f ? scale : 1.0f;
}

float CaptionBar::canvasWidth() const { return static_cast<float>(engine().facts().screenWidth) / layerScale(); }

float CaptionBar::textHeight(const CaptionPage& page) const {
    const CaptionStyle& s = style;
    const float lineBox = static_cast<float>(s.fontSize) * s.lineHeight;
    // Without a font nothing can be measured, so the line count from the layout decides the
    // height.
    if (!font || s.fontSize <= 0) return static_cast<float>(page.lines) * lineBox;
    // As the label pass sets the text: at the font size the screen shows, wrapped to the
    // label's width there.
    const float scale = layerScale();
    // The screen size is a whole number, so k is taken from the rounded size and not from the
    // scale. A font size of 30 at scale 1.25 gives 37.5, rounded to 38, and k is 38/30. The width
    // is multiplied by k for measuring and the height divided by it to return to layer units.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * scale)));
    const float k = static_cast<float>(size) / static_cast<float>(s.fontSize);
    const float inner = canvasWidth() - 2.0f * (s.marginSide + s.paddingX);
    const engine::LabelTextExtent drawn = engine::measureLabelText(page.text, true, *font, size, inner * k);
    return std::max(static_cast<float>(drawn.lines) * lineBox, drawn.height / k);
}

void CaptionBar::hide() {
    if (engine::SceneObject* b = bar_.get(); b && b->activeSelf()) b->setActive(false);
    list_ = nullptr;
    cue_ = CueList::none;
}

void CaptionBar::refresh() {
    const MainScript* picker = MainScript::instance.get();
    const AnnotatedScene* scene = picker ? picker->currentScene.get() : nullptr;
    const engine::AudioSource* source = scene ? scene->audioSource.get() : nullptr;
    const CueList* list = scene ? scene->captions.get() : nullptr;
    // A paused source counts as well as a playing one, so a held narration keeps its caption; a
    // stopped one loses it.
    if (!on_ || !scene || !scene->isOpened || !list || !source || !(source->isPlaying() || source->isPaused()))
        return hide();
    const auto ms = static_cast<std::uint32_t>(std::max(0.0f, source->time()) * 1000.0f);
    const std::size_t i = list->lastStartedBy(ms);
    if (i == CueList::none) return hide();
    const Cue& cue = list->cues[i];
    // A cue ending at 4000 with the next starting at 4800 leaves a gap of 800, within bridgeMs, so
    // it stays up until then. The last cue has no successor and goes at its end.
    const bool bridged = i + 1 < list->cues.size() && list->cues[i + 1].startMs - cue.endMs <= bridgeMs;
    if (ms >= cue.endMs && !bridged) return hide();

    const CaptionStyle& s = style;
    // Both are compared, since cues of two scenes' lists can have the same index.
    if (list != list_ || i != cue_) {
        const float inner = canvasWidth() - 2.0f * (s.marginSide + s.paddingX);
        pages_ = layoutCaption(cue.text, font, s.fontSize, inner * widthShare, s.maxLines);
        list_ = list;
        cue_ = i;
        page_ = pages_.size();  // none shown yet
    }
    if (pages_.empty()) return hide();
    // A cue from 1000 to 3000 at time 2500 gives 0.75. During a bridged pause the time is past the
    // end, and the clamp to 1 keeps the last page up.
    const float share = std::clamp(static_cast<float>(ms - cue.startMs) / static_cast<float>(cue.endMs - cue.startMs),
                                   0.0f, 1.0f);
    const std::size_t page = captionPageAt(pages_, share);
    engine::SceneObject& b = bar_.require();
    // After a new layout page_ equals the page count, which no valid page can match, so the text
    // and height are set at least once per cue.
    if (page != page_) {
        page_ = page;
        label_.require().text = pages_[page].text;
        barRect_.require().sizeDelta.y = std::ceil(textHeight(pages_[page])) + 2.0f * s.paddingY;
    }
    if (!b.activeSelf()) b.setActive(true);
}

}  // namespace ar
