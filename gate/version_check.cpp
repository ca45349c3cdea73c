/*
 * Downloads the version file without blocking the frame loop and looks up the update code for one
 * version name. checkForUpdates awaits readVersionFile, parses the text it hands over and walks
 * the entries until one decides. Outcomes go to a callback, once on each path that runs to its
 * end.
 */
#include "gate/version_check.h"

#include <memory>
#include <optional>
#include <vector>

#include "gate/app_versions.h"
#include "platform/engine/log_escape.h"

namespace gate {

// `log` and `http` are references and must outlive the routine; the strings are parameters by
// value, so the routine keeps its own copies across frames.
engine::Routine readVersionFile(const engine::Log& log, engine::HttpClient& http, engine::HttpOptions limits,
                                std::string url, std::function<void(const std::string*)> result) {
    std::unique_ptr<engine::HttpRequest> request = http.get(url, limits);
    while (!request->poll()) co_await engine::nextFrame();
    const engine::HttpResult& outcome = request->result();
    if (!outcome.transportOk) {
        log.write(" Error: " + engine::escapeForLog(outcome.error));
        result(nullptr);
        co_return;
    }
    log.write("Received: " + engine::escapeForLog(outcome.body));
    // The pointer leads into the request, which dies with this routine, so a receiver must copy
    // what it wants to keep.
    result(&outcome.body);
}

engine::Routine checkForUpdates(const engine::Log& log, engine::HttpClient& http, engine::HttpOptions limits,
                                std::string url, std::string versionName, std::function<void(std::int32_t)> result) {
    std::optional<std::string> text;
    co_await readVersionFile(log, http, limits, url, [&text](const std::string* body) {
        if (body) text = *body;
    });
    // Only a transport failure leaves this unset; an empty body is still a text and goes on to the
    // parser.
    if (!text) {
        result(-1);
        co_return;
    }
    const VersionFileParse parsed = parseVersionFile(*text);
    if (!parsed.file) {
        log.write("Version file from " + engine::escapeForLog(url) + " not usable: " + parsed.error);
        result(-1);
        co_return;
    }
    // A lambda cannot end the enclosing routine, so each call to it is followed by co_return.
    const auto unusable = [&](std::size_t index, const std::string& problem) {
        log.write("Version file from " + engine::escapeForLog(url) + " not usable: entry " + std::to_string(index) +
                  ": " + problem);
        result(-1);
    };
    const std::vector<AppVersion>& entries = parsed.file->appVersions;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AppVersion& entry = entries[i];
        if (!entry.versionProblem.empty()) {
            unusable(i, entry.versionProblem);
            co_return;
        }
        const std::string entryText = versionText(entry.Version);
        log.write(entryText);
        log.write(engine::escapeForLog(versionName));
        // Whole strings are compared, so "1.1" and "1.10" do not match. An unreadable "Update"
        // matters only once its entry has matched.
        if (entryText == versionName) {
            if (!entry.updateProblem.empty()) {
                unusable(i, entry.updateProblem);
                co_return;
            }
            log.write("Found Version: " + entryText + " \n update: " + std::to_string(entry.Update));
            result(entry.Update);
            co_return;
        }
    }
    result(-1);
}

}  // namespace gate
