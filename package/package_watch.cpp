#include "package/package_watch.h"

#include "package/scene_loader.h"

namespace package {

namespace {

// "strings/EN.json", "a, b, c and 2 more".
std::string fileList(const std::vector<std::string>& files) {
    constexpr std::size_t named = 3;
    std::string out;
    for (std::size_t i = 0; i < files.size() && i < named; ++i) out += (i ? ", " : "") + files[i];
    if (files.size() > named) out += " and " + std::to_string(files.size() - named) + " more";
    return out;
}

std::string countOf(std::size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

class PackageWatch final : public engine::Component {
public:
    explicit PackageWatch(PackageWatchSetup setup) : setup_(std::move(setup)) {
        inUse_ = setup_.seen ? std::move(*setup_.seen) : snapshotFolder(setup_.folder);
        seen_ = inUse_;
    }

protected:
    void beforeFirstFrame() override {
        nextPoll_ = engine().time().time + setup_.intervalSeconds;
        engine().log().write("Watching the content package in " + setup_.folder.string() + " for changes.");
    }

    void everyFrame() override {
        if (engine().time().time < nextPoll_) return;
        nextPoll_ = engine().time().time + setup_.intervalSeconds;
        poll();
    }

private:
    void poll() {
        FolderSnapshot now = snapshotFolder(setup_.folder);
        if (now == seen_) return;
        seen_ = std::move(now);
        if (seen_ == inUse_) {
            engine().log().write("Content files are back to the ones in use; nothing changes.");
            return;
        }
        Problems problems;
        std::shared_ptr<const ContentPackage> next = setup_.read(problems);
        const std::shared_ptr<const ContentPackage> before = setup_.source->current();
        if (next && problems.empty()) {
            for (const auto& [name, doc] : before->scenes) {
                if (!next->scenes.count(name))
                    problems.push_back({"package.json", "/scenes",
                                        "no longer names scene '" + name +
                                            "', which the running app loads from the package; restart the app to remove a scene"});
            }
        }
        if (!next || !problems.empty()) {
            engine().log().write("Content change refused: " + countOf(problems.size(), "problem") +
                                 "; the content in use stays as it was.");
            for (const Problem& p : problems) engine().log().write(p.line());
            return;
        }
        const std::vector<std::string> changed = changedFiles(inUse_, seen_);
        inUse_ = seen_;
        setup_.source->replace(std::move(next));
        registerPackageScenes(engine(), setup_.source, setup_.registry, before.get());
        engine().log().write("Content changed: " + countOf(changed.size(), "file") + " (" + fileList(changed) +
                             "); takes effect at the next scene load.");
    }

    PackageWatchSetup setup_;
    FolderSnapshot inUse_;  // the folder before the package in use was read
    FolderSnapshot seen_;   // the folder at the last poll that found it changed
    double nextPoll_ = 0.0;
};

}  // namespace

void startPackageWatch(engine::Engine& engine, PackageWatchSetup setup) {
    engine::SceneObject& holder = engine.createObject("PackageWatch");
    engine.keepAcrossLoads(holder);
    holder.addComponent<PackageWatch>(std::move(setup));
}

}  // namespace package
