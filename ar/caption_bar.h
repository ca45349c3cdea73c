// CaptionBar: the narration's words at the foot of the view, in step with the speech. While the
// current scene's narration plays (or is held) and the subtitle option is on, a bar inside the
// safe margins shows the cue of the scene's cue list under the clip's playback position; it
// lies on a UI layer of its own, over the AR content and under the side menu. Its look is the
// one CaptionStyle (caption_style.h), which the scene sets from the theme; it is applied
// to the bar before the first frame.
//
// Order of things:
//   creation: `instance` is set; the bar ("Bar", a plate) and its right-to-left label ("Text",
//     which reads left to right for a text without a right-to-left letter) are built under
//     this object from the style, hidden; the option is read from the settings store
//     ("setting_subtitle", "True" or "False" in any letter case; absent or unreadable: on).
//   every frame, after the per-frame hooks (so with the narration's time of this frame): the
//     bar shows the cue under the current scene's playback position, or goes. It shows only
//     while the scene is open, its clip has a cue list and its audio source is playing or
//     paused; a held narration (the view centre off the scene, the menu open, the page lost)
//     holds its time, so the bar holds its cue; a scene that closes stops its narration, so
//     the bar goes.
//   showCaptions (the option menu, on every click of the subtitle option): off hides the bar
//     at once; on shows the current cue at once.
// Which cue: the last one started by the position, while the position is before its end or,
// in a pause of at most bridgeMs before the next cue, until that one starts (so the bar does not
// blink between two sentences). A cue longer than two lines of the bar is shown in pages of
// two lines, each for its share of the cue's time (caption_layout.h). The bar is as tall as
// the page's text as the label draws it (label_wrap.h), the text standing from its top, so
// every glyph lies inside the bar's padding. The label's text changes
// only when the cue or its page does; nothing is allocated in the frames between.
// The intro is a paragraph of its own and no annotated scene: it shows no captions.
#pragma once

#include <memory>
#include <vector>

#include "ar/caption_layout.h"
#include "ar/caption_style.h"
#include "ar/cue_list.h"
#include "platform/engine.h"
#include "platform/engine/font.h"
#include "platform/engine/ui.h"
#include "platform/text.h"

namespace ar {

class CaptionBar final : public engine::Component {
public:
    static constexpr const char* optionKey = "setting_subtitle";
    static constexpr const char* optionType = "subtitle";
    static constexpr std::uint32_t bridgeMs = 1000;
    // The share of the inner width a line is laid out to: what the text path measures may be a
    // pixel or two wider per word at the screen's size than at the reference size.
    static constexpr float widthShare = 0.92f;

    static inline engine::Ref<CaptionBar> instance;

    // --- set in the scene ---
    // The font the UI labels are drawn with, to measure lines; none: one page per cue.
    const engine::Font* font = nullptr;
    CaptionStyle style;

    void showCaptions(bool on);
    [[nodiscard]] bool captionsOn() const { return on_; }

    // What the bar shows now: its text, empty while it is hidden.
    [[nodiscard]] const std::string& shownText() const;
    [[nodiscard]] bool shown() const;
    [[nodiscard]] engine::SceneObject* bar() const { return bar_.get(); }
    [[nodiscard]] engine::RightToLeftLabel* label() const { return label_.get(); }

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    engine::Routine follow();
    void refresh();
    void hide();
    void applyStyle();
    // Screen pixels per unit of the caption layer.
    [[nodiscard]] float layerScale() const;
    // The layer's width in its reference pixels.
    [[nodiscard]] float canvasWidth() const;
    // The height in layer units the label takes for a page: the style's line boxes for the
    // lines the text path draws at the screen's size, or, where its glyphs reach lower (Arabic
    // descenders), down to their ink.
    [[nodiscard]] float textHeight(const CaptionPage& page) const;

    bool on_ = true;
    engine::Ref<engine::SceneObject> bar_;
    engine::Ref<engine::UiRect> barRect_;
    engine::Ref<engine::RightToLeftLabel> label_;
    // What is shown: the list, its cue and the cue's page (none: hidden).
    const CueList* list_ = nullptr;
    std::size_t cue_ = CueList::none;
    std::size_t page_ = 0;
    std::vector<CaptionPage> pages_;
};

}  // namespace ar
