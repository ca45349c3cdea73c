/*
 * Reads the table of screen states once and turns one of its rows into a run of the app. Rows keep
 * their placeholders, so one row serves each language; they are filled in on copies of the flags,
 * with a server and a version file that last only for that call. A run that fails comes back as
 * text in the result.
 */
#include "app/screen_states.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/loopback_server.h"

namespace app_testing {

namespace {

// The search goes on after the inserted text, so a `to` that contains `from` cannot loop for ever.
// `from` must not be empty, as that matches everywhere.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

const std::vector<ScreenState>& screenStates() {
    static const std::vector<ScreenState> states = [] {
        std::vector<ScreenState> out;
        std::ifstream in(std::string(ARC_SOURCE_DIR) + "/tests/app/screen_states.txt");
        EXPECT_TRUE(in) << "no screen_states.txt";
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // Words are split at white space, so a flag or its value cannot hold a space.
            std::istringstream words(line);
            ScreenState s;
            if (!(words >> s.name >> s.frame) || s.frame < 1) {
                ADD_FAILURE() << "screen_states.txt: cannot read '" << line << "'";
                continue;
            }
            for (std::string w; words >> w;) s.flags.push_back(w);
            out.push_back(std::move(s));
        }
        return out;
    }();
    return states;
}

ScreenRun runScreenState(const ScreenState& state, const std::string& language, ScreenSize size) {
    testing_support::TempDir dir;
    testing_support::LoopbackServer server;
    server.addHangingRoute("/versions.json");
    const bool serverUp = server.start();
    const std::filesystem::path unavailable = dir.path() / "unavailable.json";
    // The unnamed stream closes at the end of this statement, so the file is whole before the app
    // reads it.
    std::ofstream(unavailable) << R"({"appVersions":[{"Version":)" << ARC_VERSION_NAME << R"(,"Update":3}]})";

    AppRunRequest request;
    request.width = size.width;
    request.height = size.height;
    request.screenshotFrames = {state.frame};
    request.uiDumpFrames = {state.frame};
    // LC_ALL and LC_MESSAGES outrank LANG when set; empty, they count as unset and LANG decides.
    request.environment = {std::string("LANG=") + (language == "AR" ? "ar_EG.UTF-8" : "en_US.UTF-8"), "LC_ALL=", "LC_MESSAGES="};
    request.configDir = dir.path() / "config";
    // The state's frame alone is drawn: the pictures and the UI tree are those of that frame.
    request.arguments.push_back("--draw-captured-only");
    bool onlineFirst = false;
    for (std::string flag : state.flags) {
        if (flag == "{ONLINE_FIRST}") {
            onlineFirst = true;
            continue;
        }
        replaceAll(flag, "{LANG}", language);
        replaceAll(flag, "{HANGING_URL}", server.url("/versions.json"));
        replaceAll(flag, "{UNAVAILABLE_URL}", "file://" + unavailable.string());
        request.arguments.push_back(flag);
    }
    ScreenRun out;
    if (!serverUp) {
        out.run.failure = "the loopback server did not start";
        return out;
    }
    if (onlineFirst) {
        // The copy keeps the config folder, so what this run saves there is what the state's run
        // starts from; the state's flags are dropped.
        AppRunRequest first = request;
        first.arguments = {};
        first.screenshotFrames = {40};
        first.uiDumpFrames = {};
        const AppRun passed = runAppUnderXvfb(first);
        if (!passed.failure.empty()) {
            out.run.failure = "the first run, online: " + passed.failure;
            out.run.log = passed.log;
            return out;
        }
    }
    out.run = runAppUnderXvfb(request);
    // Without a dump `ui` stays empty, so callers look at run.failure first.
    if (!out.run.uiDumps.empty()) out.ui = out.run.uiDumps.front();
    return out;
}

}  // namespace app_testing
