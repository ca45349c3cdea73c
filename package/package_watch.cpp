/*
 * Polls a package folder from a component's frame hook and swaps in a new package when files have
 * changed and the read finds no problem. everyFrame either hands over a finished scan or asks for
 * the next one; handOver then decides whether to read, refuse or accept. The scanner is given
 * inUse_ with each request, and inUse_ moves forward only on acceptance, together with the source,
 * so the two stay in step.
 */
#include "package/package_watch.h"

#include "package/folder_scanner.h"
#include "package/scene_loader.h"
#include "platform/engine/log_escape.h"

namespace package {

namespace {

// "strings/EN.json", "a, b, c and 2 more"; the names are the folder's, escaped for the log.
std::string fileList(const std::vector<std::string>& files) {
    constexpr std::size_t named = 3;
    std::string out;
    for (std::size_t i = 0; i < files.size() && i < named; ++i) out += (i ? ", " : "") + engine::escapeForLog(files[i]);
    if (files.size() > named) out += " and " + std::to_string(files.size() - named) + " more";
    return out;
}

std::string countOf(std::size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

// Moves the snapshot out of the setup, so call it once per setup; without a snapshot it walks the
// folder right here, on the calling thread.
std::shared_ptr<const FolderSnapshot> folderInUse(PackageWatchSetup& setup) {
    return std::make_shared<const FolderSnapshot>(setup.seen ? std::move(*setup.seen) : snapshotFolder(setup.folder));
}

}  // namespace

class PackageWatch final : public engine::Component {
public:
    // The initializers lean on the members' declaration order: setup_ first, then inUse_ taken
    // from it, then scanner_, which needs both.
    explicit PackageWatch(PackageWatchSetup setup)
        : setup_(std::move(setup)), inUse_(folderInUse(setup_)), scanner_(setup_.folder, inUse_) {}

    [[nodiscard]] long scansAsked() const { return scansAsked_; }
    [[nodiscard]] long scansHandedOver() const { return scansHandedOver_; }
    [[nodiscard]] bool waitForScan(std::chrono::milliseconds timeout) { return scanner_.waitUntilFinished(timeout); }

protected:
    void beforeFirstFrame() override {
        nextPoll_ = engine().time().time + setup_.intervalSeconds;
        engine().log().write("Watching the content package in " + engine::escapeForLog(setup_.folder.string()) +
                             " for changes.");
    }

    void everyFrame() override {
        // The frame that hands a scan over may have read the whole package: it asks for no other.
        if (scanner_.finished()) {
            ++scansHandedOver_;
            handOver(scanner_.take());
            return;
        }
        if (scanner_.asked() || engine().time().time < nextPoll_) return;
        // Counted from this frame, not from the time that was due: with a 0.5 s interval, a poll
        // due at 10.5 but made at 10.7 sets the next to 11.2, so a slow frame causes no burst of
        // polls.
        nextPoll_ = engine().time().time + setup_.intervalSeconds;
        ++scansAsked_;
        scanner_.ask(inUse_);
    }

private:
    void handOver(FolderScan scan) {
        if (!scan.changedTo) return;
        if (scan.changedFiles.empty()) {
            engine().log().write("Content files are back to the ones in use; nothing changes.");
            return;
        }
        Problems problems;
        std::shared_ptr<const ContentPackage> next = setup_.read(problems);
        // Held to the end of the method: replace() drops the source's share, yet the old scene
        // list is still needed for the registration.
        const std::shared_ptr<const ContentPackage> before = setup_.source->current();
        if (next && problems.empty()) {
            for (const auto& [name, doc] : before->scenes) {
                if (!next->scenes.count(name))
                    problems.push_back({"package.json", "/scenes",
                                        "no longer names scene '" + name +
                                            "', which the running app loads from the package; restart the app to remove a scene"});
            }
        }
        // A package that dropped a scene is non-null and still refused here. inUse_ stays, so
        // undoing the change is recognised later.
        if (!next || !problems.empty()) {
            engine().log().write("Content change refused: " + countOf(problems.size(), "problem") +
                                 "; the content in use stays as it was.");
            for (const Problem& p : problems) engine().log().write(p.line());
            return;
        }
        const std::vector<std::string> changed = std::move(scan.changedFiles);
        inUse_ = std::move(scan.changedTo);
        // Must come before the registration, which walks the source's current package: with the
        // old one still there, no scene would count as added.
        setup_.source->replace(std::move(next));
        registerPackageScenes(engine(), setup_.source, setup_.registry, before.get());
        engine().log().write("Content changed: " + countOf(changed.size(), "file") + " (" + fileList(changed) +
                             "); takes effect at the next scene load.");
    }

    PackageWatchSetup setup_;
    std::shared_ptr<const FolderSnapshot> inUse_;  // the folder before the package in use was read
    double nextPoll_ = 0.0;
    long scansAsked_ = 0;
    long scansHandedOver_ = 0;
    FolderScanner scanner_;  // last: its thread stops before the members above go
};

PackageWatch& startPackageWatch(engine::Engine& engine, PackageWatchSetup setup) {
    engine::SceneObject& holder = engine.createObject("PackageWatch");
    engine.scenes().keepAcrossLoads(holder);
    return holder.addComponent<PackageWatch>(std::move(setup));
}

// The header only declares PackageWatch, so other files reach its members through these functions.
long scansAsked(const PackageWatch& watch) { return watch.scansAsked(); }

long scansHandedOver(const PackageWatch& watch) { return watch.scansHandedOver(); }

bool waitForScan(PackageWatch& watch, std::chrono::milliseconds timeout) { return watch.waitForScan(timeout); }

}  // namespace package
