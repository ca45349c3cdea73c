// Feeds arbitrary bytes to the settings-file reader. Beyond never crashing, hanging or throwing,
// the reader must agree with the writer: an object it accepts holds valid UTF-8 only, and the
// text written for its values reads back as exactly those values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::SettingsText text = engine::readSettingsText(bytes);
    if (!text.isObject) {
        if (!text.values.empty() || !text.otherKeys.empty()) std::abort();
        return 0;
    }
    const engine::WrittenSettings written = engine::writeSettingsText(text.values);
    if (!written.repairedKeys.empty()) std::abort();
    const engine::SettingsText again = engine::readSettingsText(written.text);
    if (!again.isObject || again.values != text.values || !again.otherKeys.empty()) std::abort();
    return 0;
}
