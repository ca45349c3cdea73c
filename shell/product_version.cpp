/*
 * Puts the engine's version name on a label at start-up, trying the rich label first and the
 * right-to-left one only without it.
 */
#include "shell/product_version.h"

#include "platform/engine/engine.h"
#include "platform/text.h"

namespace shell {

void ProductVersion::beforeFirstFrame() {
    const std::string text = labelText(engine().facts().versionName);
    if (auto* rich = getComponent<engine::UiRichLabel>()) {
        rich->text = text;
    } else if (auto* rtl = getComponent<engine::RightToLeftLabel>()) {
        rtl->text = text;
    }
}

}  // namespace shell
