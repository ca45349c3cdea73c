// LanguageMark: marks the side menu's entry of the language in use. Each time it is enabled
// it reads the stored "Lang" code; when it is `language`, the entry's image (on the same
// object) takes selectedColor and an outline of outlineColor, outlineWidth wide; otherwise the
// image keeps the colours the scene gave it. A language change loads the scenes anew, so the
// mark never has to move while it is enabled.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/engine/ui.h"

namespace menu {

class LanguageMark final : public engine::Component {
public:
    static constexpr const char* storedKey = "Lang";

    // --- set in the scene ---
    std::string language;
    engine::Color selectedColor{0.8f, 0.89f, 0.91f, 1.0f};
    engine::Color outlineColor{0.067f, 0.333f, 0.42f, 1.0f};
    float outlineWidth = 4.0f;

    // Whether `language` is the one in use; set at each enabling.
    [[nodiscard]] bool inUse() const { return inUse_; }

protected:
    void onEnabled() override;

private:
    bool inUse_ = false;
};

}  // namespace menu
