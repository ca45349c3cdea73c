/*
 * Shapes the text and stores it on the text mesh, then takes it back out to wrap it, so the mesh
 * carries the shaped text between the two steps.
 */
#include "paragraph/fix_3d_text.h"

#include "paragraph/arabic_wrap.h"
#include "platform/arabic.h"
#include "platform/engine/engine.h"
#include "platform/engine/text_mesh.h"

namespace paragraph {

void Fix3dTextCS::beforeFirstFrame() {
    engine::TextMesh& mesh = engine::require(getComponent<engine::TextMesh>());
    mesh.text = engine::shapeArabic(text, {.keepDiacritics = tashkeel, .hinduDigits = hinduNumbers});
    wrapArabic(mesh, wrapSize);
}

void Fix3dTextCS::wrapArabic(engine::TextMesh& paragraph, int warpSize) {
    const engine::Font& font = engine::require(paragraph.font);
    // The font is required first, so a missing one leaves the shaped, unwrapped text on the mesh.
    const std::string shaped = std::move(paragraph.text);
    paragraph.text.clear();
    paragraph.text = wrapArabicLines(shaped, font, warpSize, engine().log());
}

}  // namespace paragraph
