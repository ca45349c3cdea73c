// Fix3dTextCS: shapes an Arabic text for the 3D text mesh on the same object and wraps it into
// lines of limited width, since a text mesh has no right-to-left line breaking of its own.
//
// Before its first frame: the mesh's text becomes the shaper's display form of `text` (options
// tashkeel and hinduNumbers), then wrapArabic wraps it at wrapSize font advance units (the
// rules are those of wrapArabicLines). A missing text mesh or font ends that step with one log
// line (the frame loop writes it).
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class TextMesh;
}

namespace paragraph {

class Fix3dTextCS final : public engine::Component {
public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;
    int wrapSize = 160;

protected:
    void beforeFirstFrame() override;

private:
    void wrapArabic(engine::TextMesh& paragraph, int warpSize);
};

}  // namespace paragraph
