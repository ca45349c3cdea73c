/*
 * Hands URLs to the desktop's opener as a separate process and supplies random floats from a
 * seeded generator.
 */
#include "platform/backends/desktop/desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/log_escape.h"

extern char** environ;

namespace engine {

bool DesktopAppHost::openUrl(const std::string& url) {
    log_.write("Opening URL: " + escapeForLog(url));
    // A headless run counts as success, so callers go on as if the page had opened.
    if (headless_) return true;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number directly, so rc rather than errno is reported.
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log_.write("Could not open URL: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open returns at once; reap it without blocking the frame.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
    return true;
}

float SystemRandom::range(float min, float max) {
    // Written this way round, the test also catches NaN bounds.
    if (!(max > min)) return min;
    // The distribution leaves out its upper bound; moving that one float up lets max itself be
    // drawn, and the min() below caps the result.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max, std::numeric_limits<float>::max()));
    return std::min(dist(engine_), max);
}

}  // namespace engine
