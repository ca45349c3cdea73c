// Fetching the version file and finding the app's update-state code in it, as timed routines
// that any component can run (ConnectionManager runs them on itself).
//
// readVersionFile: an HTTP GET polled once a frame. A transport failure (refused, unresolved,
// a time limit expired, a body over the size limit ...) logs " Error: " + the transport's text
// and yields null; any answer, whatever its HTTP status, logs "Received: " + body and yields the
// body. The request is released when the routine ends, however it ends.
//
// checkForUpdates: -1 when the file could not be fetched, is not a usable version file (one log
// line saying why), or lists no entry whose version text equals the version name; otherwise the
// "Update" of the first such entry in file order. Version texts use "." whatever the device's
// culture (see versionText). For each entry tried, the entry's version text and then the
// version name are logged; the match logs "Found Version: <v> \n update: <code>".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/http.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace gate {

engine::Routine readVersionFile(const engine::Log& log, engine::HttpClient& http, std::string url,
                                std::function<void(const std::string*)> result);

engine::Routine checkForUpdates(const engine::Log& log, engine::HttpClient& http, std::string url,
                                std::string versionName, std::function<void(std::int32_t)> result);

}  // namespace gate
