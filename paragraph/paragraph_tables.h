// The tables of the paragraph's components: the 3D paragraph panel (Pragraph3D).
//
// What the app decides is no field of a file: the font a panel's text is drawn with, and the
// material its texts share. It reaches the builder in ParagraphTableOptions, and each panel a
// file places whose "font" field is given gets it, over what the file says. The defaults leave
// the font unset.
#pragma once

#include <functional>
#include <memory>

#include "package/component_registry.h"
#include "platform/engine.h"
#include "platform/engine/font.h"
#include "platform/engine/render.h"

namespace paragraph {

struct ParagraphFont {
    const engine::Font* font = nullptr;
    std::shared_ptr<engine::Material> material;
};

struct ParagraphTableOptions {
    // The font, with its material, of a panel whose file gives "font"; asked once per such
    // panel, on the engine it is built into. None: the field is read and sets no font.
    std::function<ParagraphFont(engine::Engine& engine)> font;
};

// Adds the table of Pragraph3D.
void addParagraphTables(package::ComponentRegistry& registry, const ParagraphTableOptions& options = {});

}  // namespace paragraph
