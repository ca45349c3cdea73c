// The sample content's own pieces of the master scene "main" (main_scene.cpp): the note that
// logs a page coming up and going away, which the scene file names too, and the demo's
// language chooser, which is the run's and never in a file.
#pragma once

#include <string>

#include "platform/engine.h"

namespace content {

// Writes one line when its page has come fully up (group fader opaque) and one when it has
// faded away again, so a headless run shows what a user would see: page + " shown" (with
// ": " + detail, or else the page's first right-to-left text, when there is one), and
// page + " hidden".
class PageShownNote final : public engine::Component {
public:
    PageShownNote() = default;
    PageShownNote(std::string page, std::string detail) : page(std::move(page)), detail(std::move(detail)) {}

    std::string page;
    std::string detail;

protected:
    void everyFrame() override;
    // A page is deactivated as its fade-out ends, possibly before a frame saw it transparent.
    void onDisabled() override;

private:
    void noteHidden();

    bool shown_ = false;
};

// Adds the demo's chooser to the scene being built: before its first frame, when no language
// is stored yet, it presses the language page's button for `code`.
void addDemoChooser(engine::Engine& engine, const std::string& code);

}  // namespace content
