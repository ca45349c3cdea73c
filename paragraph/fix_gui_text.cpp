/*
 * Takes its input from the label, not from `text`: a value set there earlier is overwritten before
 * shaping.
 */
#include "paragraph/fix_gui_text.h"

#include "platform/arabic.h"
#include "platform/engine/ui.h"

namespace paragraph {

void FixGUITextCS::beforeFirstFrame() {
    engine::UiTextLabel& label = engine::require(getComponent<engine::UiTextLabel>());
    text = label.text;
    label.text = engine::shapeArabic(text, {.keepDiacritics = tashkeel, .hinduDigits = hinduNumbers});
}

}  // namespace paragraph
