// The tables of the AR experience's components: the interface handler, the scene picker, the
// annotated scenes and their annotations, the view-centre watcher, the tracking handlers and
// the caption bar.
//
// What the app decides is no field of a file: the font the caption bar measures and draws its
// lines with. It reaches the builder in ArTableOptions, and each caption bar a file places whose
// "font" field is given gets it, over what the file says. The defaults leave the font unset.
#pragma once

#include <functional>

#include "package/component_registry.h"
#include "platform/engine.h"
#include "platform/engine/font.h"

namespace ar {

struct ArTableOptions {
    // The font of a caption bar whose file gives "font"; asked once per such bar, on the engine
    // it is built into. None: the field is read and sets no font.
    std::function<const engine::Font*(engine::Engine& engine)> captionFont;
};

void addArTables(package::ComponentRegistry& registry, const ArTableOptions& options = {});

}  // namespace ar
