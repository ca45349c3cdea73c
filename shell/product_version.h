// ProductVersion: writes "Version " followed by the app's version string onto the UI text of
// its own scene object, once, before its first frame. A right-to-left label counts as such a
// text and gets the same plain text, without reshaping. An object without a UI text is left
// unchanged and nothing is reported.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shell {

class ProductVersion final : public engine::Component {
public:
    // The label text for a version string.
    [[nodiscard]] static std::string labelText(const std::string& versionName) { return "Version " + versionName; }

protected:
    void beforeFirstFrame() override;
};

}  // namespace shell
