// Fetching the version file and finding the app's update-state code in it, as timed routines
// that any component can run (ConnectionManager runs them on itself).
//
// readVersionFile: an HTTP GET polled once a frame. A transport failure (refused, unresolved,
// a time limit expired, a body over the size limit ...) logs " Error: " + the transport's text
// and yields null; any answer, whatever its HTTP status, logs "Received: " + body and yields the
// body. Both texts come from outside and are logged escaped and cut to one line (see
// log_escape.h); the body handed on is the one received. The request is released when the
// routine ends, however it ends. The request is sent with `limits`, which alone decide how
// long it may take (version_request_limits.h has the gate's).
//
// checkForUpdates walks the entries in file order. For each, the entry's version text and then
// the version name are logged; the first entry whose text equals the version name decides, and
// logs "Found Version: <v> \n update: <code>". The result is -1, with one log line saying why,
// when the file could not be fetched, is not a usable version file, or the walk meets an entry
// whose "Version" cannot be read (it might be the app's own, so no later entry may decide in
// its place) or a matching entry whose "Update" cannot be read. It is -1 without a line of its
// own when no entry matches. Version texts use "." whatever the device's culture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/http.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace gate {

engine::Routine readVersionFile(const engine::Log& log, engine::HttpClient& http, engine::HttpOptions limits,
                                std::string url, std::function<void(const std::string*)> result);

engine::Routine checkForUpdates(const engine::Log& log, engine::HttpClient& http, engine::HttpOptions limits,
                                std::string url, std::string versionName, std::function<void(std::int32_t)> result);

}  // namespace gate
