// Renderable: a marker on every plate object and text object a paragraph builds. It carries
// plain data for content code; nothing in the paragraph reads it back.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace paragraph {

class Renderable final : public engine::Component {
public:
    std::string text;
    bool render = false;
    std::string myTag;
};

}  // namespace paragraph
