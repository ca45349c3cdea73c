// Runs the ar-companion binary in its window on a display of its own (xvfb-run -a, Mesa's
// software renderer), with --fixed-delta so that a frame number always shows the same state,
// and reads back the screenshots it took; or, for the flag tests, runs it as it is, with no
// display, its stdout and stderr apart.
//
// The run waits for the app to exit, at most `timeoutSeconds`; past that the whole process
// group is ended and the run reports the timeout. When the display cannot be started (or
// xvfb-run is missing), the run's `failure` says so plainly instead of hanging. The child's
// leak checker (sanitizer builds) reads the suppressions kept for Mesa, SDL and fontconfig.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/color.h"
#include "support/test_engine.h"

namespace app_testing {

struct AppRun {
    int exitCode = -1;
    std::string log;      // stdout and stderr together
    std::string failure;  // why the run did not happen; empty when it did
    std::vector<engine::RgbaImage> shots;  // in the order the frames were asked for
    std::vector<std::string> uiDumps;      // the JSON of each --dump-ui frame, in the order asked for
};

struct AppRunRequest {
    std::vector<std::string> arguments;  // besides --fixed-delta, --size, --config-dir, --frames
    std::vector<int> screenshotFrames;
    int width = 1280;
    int height = 720;
    double timeoutSeconds = 240.0;
    // No --frames: the run lasts until the app quits.
    bool untilQuit = false;
    // Frames whose UI tree the app writes (--dump-ui, app/ui_dump.h).
    std::vector<int> uiDumpFrames;
    // NAME=VALUE entries that replace or add to the app's environment (LANG, say); NAME= takes
    // NAME out of it.
    std::vector<std::string> environment;
    // The settings folder to run on, which the caller keeps (a second run on the first one's
    // settings); empty: a fresh one of the run's own.
    std::filesystem::path configDir;
};

[[nodiscard]] AppRun runAppUnderXvfb(const AppRunRequest& request);

struct AppProcess {
    int exitCode = -1;  // -1 after the time limit, -2 when it could not start
    std::string out;     // stdout, unless it went to a file of the caller's
    std::string errors;  // stderr
};

// The binary with exactly `arguments`, for at most `timeoutSeconds`, without DISPLAY and
// WAYLAND_DISPLAY (a run that should have been refused shows no window on the user's screen);
// stdout into `stdoutFile` when one is named (/dev/full, say). `environment` is as a request's
// (AppRunRequest::environment); `binary` replaces the build's app (a copy of it elsewhere).
[[nodiscard]] AppProcess runApp(const std::vector<std::string>& arguments,
                                const std::filesystem::path& stdoutFile = {}, double timeoutSeconds = 120.0,
                                const std::vector<std::string>& environment = {},
                                const std::filesystem::path& binary = {});

// Pixel reading for the checks: a colour matches within `tolerance` per channel (0..255).
[[nodiscard]] bool near(const std::uint8_t* pixel, engine::Color colour, int tolerance = 12);
// Pixels in the rectangle [x0, x1) x [y0, y1) (rows top to bottom) that match `colour`.
[[nodiscard]] int countMatching(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, engine::Color colour,
                                int tolerance = 12);

}  // namespace app_testing
