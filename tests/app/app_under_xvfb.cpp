/*
 * Starts a child process with a controlled environment, waits for it under a deadline and turns
 * what it left in files into a result. Both public runners build an argument list and go through
 * runOnce, which reports its own failures as negative codes. The windowed runner also retries
 * failures that come from the test surroundings, and reads pictures and UI trees only after a run
 * that exited with 0. The pixel helpers at the end work on the pictures it returns.
 */
#include "app/app_under_xvfb.h"

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "package/package_caps.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace app_testing {

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One attempt: the exit code, or -1 after a timeout (the group is ended), or -2 when the
// process could not start. Stdout goes to `outFile`, stderr to `errorFile` (the same file when
// they are one). Without `display` the child gets no DISPLAY or WAYLAND_DISPLAY.
int runOnce(std::vector<std::string> argv, const std::filesystem::path& outFile, const std::filesystem::path& errorFile,
            double timeoutSeconds, bool display, const std::vector<std::string>& extraEnvironment = {}) {
    // These pointers lead into argv's own strings, so argv is taken by value and must stay
    // unchanged until the spawn.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const bool displayEntry = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
        // Names are compared up to and including the '=', so "LANG=de" replaces "LANG=C" but
        // leaves "LANGUAGE=en" alone. Every extra entry must therefore contain a '='.
        const bool replaced = std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& x) {
            return entry.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
        });
        // An inherited LSAN_OPTIONS is dropped so that the one added below is the only one.
        if (entry.rfind("LSAN_OPTIONS=", 0) != 0 && (display || !displayEntry) && !replaced) env.emplace_back(*e);
    }
    for (const std::string& x : extraEnvironment)
        if (x.back() != '=') env.push_back(x);  // "NAME=" leaves NAME out
    env.push_back(std::string("LSAN_OPTIONS=suppressions=") + ARC_LSAN_SUPPRESSIONS + ":print_suppressions=0");
    // Taken only once env is complete, since a later push_back could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // One shared descriptor keeps a single file offset; opening the file twice would let stdout
    // and stderr overwrite each other.
    if (errorFile == outFile)
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    else
        posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Reads from standard input meet end of file at once instead of waiting on a terminal.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child leader of a new group whose id is its pid, which lets the timeout
    // reach its descendants too.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &files, &attributes, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return -2;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The negative pid addresses the whole group: killing xvfb-run alone would leave the
            // display server and the app running. The waitpid after it reaps the child.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A death by signal is reported as shells do it: signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

AppRun runAppUnderXvfb(const AppRunRequest& request) {
    testing_support::TempDir dir;
    std::vector<std::string> argv{"xvfb-run", "-a", "-s",
                                  "-screen 0 " + std::to_string(request.width) + "x" +
                                      std::to_string(request.height) + "x24",
                                  ARC_APP_BINARY, "--fixed-delta", "--size",
                                  std::to_string(request.width) + "x" + std::to_string(request.height),
                                  "--config-dir",
                                  (request.configDir.empty() ? dir.path() / "config" : request.configDir).string()};
    // Starts at 1 so that a request without frames still runs one. With screenshots at 5 and 30
    // and a UI dump at 12, the run lasts 30 frames.
    int lastFrame = 1;
    for (int frame : request.screenshotFrames) {
        argv.push_back("--screenshot");
        argv.push_back(std::to_string(frame) + ":" + (dir.path() / ("frame-" + std::to_string(frame) + ".png")).string());
        lastFrame = std::max(lastFrame, frame);
    }
    for (int frame : request.uiDumpFrames) {
        argv.push_back("--dump-ui");
        argv.push_back(std::to_string(frame) + ":" + (dir.path() / ("ui-" + std::to_string(frame) + ".json")).string());
        lastFrame = std::max(lastFrame, frame);
    }
    if (!request.untilQuit) {
        argv.push_back("--frames");
        argv.push_back(std::to_string(lastFrame));
    }
    for (const std::string& a : request.arguments) argv.push_back(a);

    AppRun run;
    const std::filesystem::path logFile = dir.path() / "log.txt";
    // Displays picked by -a can collide with a run starting at the same moment; try again then.
    // So also when the leak checker's own thread crashes while it stops the app's threads at
    // exit (it happens on a loaded machine, with the GL driver's threads ending): that is the
    // sanitizer's fault and says nothing of the app; a leak it finds is reported otherwise and
    // still fails the run.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt truncates the log, so the searches below see only this attempt's output.
        run.exitCode = runOnce(argv, logFile, logFile, request.timeoutSeconds, true, request.environment);
        run.log = readFile(logFile);
        if (run.exitCode == -2) {
            run.failure = "xvfb-run could not be started: install xvfb and xauth (scripts/setup.sh)";
            return run;
        }
        const bool displayCollided = run.log.find("Xvfb failed to start") != std::string::npos;
        const bool leakCheckerCrashed = run.log.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
        if (!displayCollided && !leakCheckerCrashed) break;
    }
    // The timeout is tested first because -1 would also pass as a non-zero exit, and the display
    // message comes before the general one because it names the cause.
    if (run.exitCode == -1) run.failure = "the app did not exit within the time limit";
    else if (run.log.find("Xvfb failed to start") != std::string::npos)
        run.failure = "Xvfb could not start a display for the window: " + run.log;
    else if (run.exitCode != 0)
        run.failure = "the app exited with " + std::to_string(run.exitCode);
    if (!run.failure.empty()) return run;
    for (int frame : request.screenshotFrames) {
        std::string error;
        // An unreadable picture still takes its place in the list, so shots stay aligned with
        // screenshotFrames. With several missing, failure names the last.
        run.shots.push_back(engine::readPng(dir.path() / ("frame-" + std::to_string(frame) + ".png"), error, package::pictureCaps));
        if (run.shots.back().empty()) run.failure = "no screenshot of frame " + std::to_string(frame) + ": it " + error;
    }
    for (int frame : request.uiDumpFrames) {
        run.uiDumps.push_back(readFile(dir.path() / ("ui-" + std::to_string(frame) + ".json")));
        if (run.uiDumps.back().empty()) run.failure = "no UI tree of frame " + std::to_string(frame);
    }
    return run;
}

AppProcess runApp(const std::vector<std::string>& arguments, const std::filesystem::path& stdoutFile,
                  double timeoutSeconds, const std::vector<std::string>& environment, const std::filesystem::path& binary) {
    testing_support::TempDir dir;
    std::vector<std::string> argv{binary.empty() ? std::string(ARC_APP_BINARY) : binary.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::filesystem::path out = stdoutFile.empty() ? dir.path() / "stdout.txt" : stdoutFile;
    const std::filesystem::path errors = dir.path() / "stderr.txt";
    AppProcess run;
    run.exitCode = runOnce(argv, out, errors, timeoutSeconds, false, environment);
    // A file named by the caller is not read back, as it may be a device.
    if (stdoutFile.empty()) run.out = readFile(out);
    run.errors = readFile(errors);
    return run;
}

bool near(const std::uint8_t* p, engine::Color c, int tolerance) {
    // Channels from 0 to 1 are scaled to bytes with rounding: 0.5 becomes 128, so a tolerance of
    // 12 accepts 116 to 140. Alpha is not compared.
    const float want[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(p[i]) - static_cast<int>(want[i] * 255.0f + 0.5f)) > tolerance) return false;
    return true;
}

int countMatching(const engine::RgbaImage& image, int x0, int y0, int x1, int y1, engine::Color colour, int tolerance) {
    int n = 0;
    // The rectangle is clipped to the image, so one that lies partly outside counts only its
    // visible part and an empty one gives 0.
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (near(image.at(x, y), colour, tolerance)) ++n;
    return n;
}

}  // namespace app_testing
