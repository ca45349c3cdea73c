// Watching a content package's folder while the app runs: a changed package that passes the
// whole check replaces the one the scene builders read (package_source.h); one that does not is
// refused, and the package in use stays.
//
// Each poll, every interval of clock time (on a kept object, in its per-frame hook; a stopped
// clock polls no more):
//   1. The frame asks for a scan of the folder (folder_snapshot.h: size and modification time
//      of every file under it, hidden files and editor backups left out). The scan runs on the
//      watch's own thread (folder_scanner.h), so no frame waits for the walk, however many
//      files the folder holds. A scan still running when the next poll is due delays that
//      poll until the frame after the one that hands the running scan over.
//   2. At the first frame after the scan has finished, it is handed over to the main thread.
//      A folder equal to the one the last scan found ends the poll: the package is not read.
//   3. A folder equal to the one of the package in use (a refused change undone) is taken as
//      seen, with one line, and the package is not read either.
//   4. Otherwise the folder is taken as seen *before* the package is read, so that a write
//      that lands during the read is seen at the next poll; then the whole package is read and
//      checked, in that frame, on the main thread. A file caught half written is either broken
//      (refused) or complete (accepted): nothing is ever half loaded, and the completed write
//      is picked up at a later poll.
//   5. Accepted: the source holds the new package from the next scene build on; scenes the new
//      package adds are registered; one line names the changed files. Refused: one line says so
//      and that the content in use stays, then one line per problem, "file: /pointer: message".
//      A package that no longer has a scene the app registered is refused as well (a scene can
//      be added while the app runs, but removed only by a restart).
// Threads: the scan thread only walks the folder and hands over what it found; the package,
// the source, the scene registry and the log are written on the main thread alone. Destroying
// the watch (with its object, at the latest with the engine) stops the scan thread within one
// entry of its walk and waits for it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "package/component_registry.h"
#include "package/folder_snapshot.h"
#include "package/package_source.h"
#include "platform/engine.h"

namespace package {

// Reads and checks the whole package; nullptr with every problem in `problems` when it fails.
using PackageReader = std::function<std::shared_ptr<const ContentPackage>(Problems& problems)>;

struct PackageWatchSetup {
    std::shared_ptr<PackageSource> source;
    // The tables the builders of added scenes build with.
    std::shared_ptr<const ComponentRegistry> registry;
    std::filesystem::path folder;
    PackageReader read;
    float intervalSeconds = 0.5f;
    // The folder as it was before the source's package was read; taken when the watch starts
    // when absent (a change between the read and the start is then missed).
    std::optional<FolderSnapshot> seen;
};

// The component that watches, on its kept object.
class PackageWatch;

// Starts the watch on a kept object "PackageWatch" of `engine`; the first poll comes one
// interval after the watch's first frame.
PackageWatch& startPackageWatch(engine::Engine& engine, PackageWatchSetup setup);

// For tests and benchmarks, on the main thread, which must not depend on how fast the scan
// thread runs. The scans `watch` has asked for so far, and those it has handed over (one less
// while a scan is asked):
[[nodiscard]] long scansAsked(const PackageWatch& watch);
[[nodiscard]] long scansHandedOver(const PackageWatch& watch);
// Blocks until the scan `watch` asked for has finished (true at once when none is asked), so
// that the next frame hands it over; false when it has not within `timeout`.
[[nodiscard]] bool waitForScan(PackageWatch& watch, std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace package
