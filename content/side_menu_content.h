// The side menu of a language scene, built from the side menu's tables (side_menu_tables.h):
//
//   MenuCanvas              UI layer (sorting order 5), scaler, SideMenu; the handler's MenuCanvas
//     BG                    the backdrop: a black image over the whole screen; a press closes
//     MainMenuPanel         900 px wide, against the left edge (the right one for Arabic), where
//                           the menu is closed
//       Title               the book's title
//       Options             the command column: Button-Credits ... Button-Close, one per command;
//                           Button-Mode is a toggle button whose check mark shows the non-AR mode,
//                           Button-Experience's check mark carries a ResetToggle
//     PagesCanvas           UI layer (sorting order 6); the pages, in this order, each with a
//                           group fader (transparent, letting input through until shown):
//       Credits             Header (Title, Button-Close), Scroll (ScrollView) > Viewport > Content
//       References          the same
//       Settings            Header, then Option-NAME for each option: a button (image, button,
//                           OptionButton) or a slider (slider, OptionButton, Handle button)
//       ExternalDialog      Title, Body, Button-Store, Button-Close
//       Help                as Credits
//
// The home layer gets Button-Menu in its top corner (top right for Arabic), which opens the
// menu. Every label is a right-to-left label taking its text in reading order.
#pragma once

#include "ar/ui_handler.h"
#include "platform/engine.h"

namespace content {

// Builds the side menu for the language at `languageIndex` (sample::languageCodes' order) into
// the scene being built, below the interface handler's object; sets ui.MenuCanvas and adds the
// menu button to ui.HomeCanvas.
void buildSideMenu(engine::Engine& engine, int languageIndex, ar::UIHandler& ui);

}  // namespace content
