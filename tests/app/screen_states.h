// The screen states of screen_states.txt, and one run of the app in its window that shows one of
// them in one language at one size: the picture of its frame and the UI tree the window drew
// (app/ui_dump.h) at that same frame.
//
// A run, in this order: the table's placeholders are filled in (a loopback server whose version
// file never answers, a version file that says the app is not available, the language), the
// system language is set to the run's (LANG), a first run passes the gate online when the state
// asks for one, then the state's own run takes its screenshot and its dump.
#pragma once

#include <string>
#include <vector>

#include "app/app_under_xvfb.h"

namespace app_testing {

struct ScreenState {
    std::string name;
    int frame = 0;
    std::vector<std::string> flags;  // with their placeholders
};

// The states of the table, in its order; a line that cannot be read is a test failure.
[[nodiscard]] const std::vector<ScreenState>& screenStates();

struct ScreenSize {
    int width = 0;
    int height = 0;
    [[nodiscard]] std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct ScreenRun {
    AppRun run;        // its failure is empty when the picture and the dump were both taken
    std::string ui;    // the dump's JSON
};

// `language` is "EN" or "AR".
[[nodiscard]] ScreenRun runScreenState(const ScreenState& state, const std::string& language, ScreenSize size);

}  // namespace app_testing
