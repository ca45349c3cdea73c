// FixGUITextCS: shapes the Arabic text of the UI text label on the same object, once, before
// its first frame: the label's text is kept in `text` and replaced by the shaper's display
// form (options tashkeel and hinduNumbers). No wrapping: the UI label lays out its own lines.
// A missing label ends that step with one log line (the frame loop writes it).
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace paragraph {

class FixGUITextCS final : public engine::Component {
public:
    std::string text;
    bool tashkeel = true;
    bool hinduNumbers = true;

protected:
    void beforeFirstFrame() override;
};

}  // namespace paragraph
