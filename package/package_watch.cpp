#include "package/package_watch.h"

#include "package/scene_loader.h"

namespace package {

namespace fs = std::filesystem;

namespace {

bool leftOut(const fs::path& name) {
    const std::string text = name.string();
    return !text.empty() && (text.front() == '.' || text.back() == '~');
}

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

FolderSnapshot snapshotFolder(const fs::path& folder) {
    FolderSnapshot snapshot;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // Every entry's path is the folder's path, then a separator, then the relative path.
    const std::size_t prefix = (folder / "").generic_string().size();
    // Every step reports through `ec`: a file removed during the walk is simply not in it.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        if (leftOut(entry.path().filename())) {
            if (entry.is_directory(ec)) it.disable_recursion_pending();
            ec.clear();
            continue;
        }
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        FileStamp stamp;
        stamp.size = fs::file_size(entry.path(), fileEc);
        stamp.written = fs::last_write_time(entry.path(), fileEc);
        if (fileEc) continue;
        snapshot.emplace(entry.path().generic_string().substr(prefix), stamp);
    }
    return snapshot;
}

std::vector<std::string> changedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> changed;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            changed.push_back((b++)->first);
        } else if (b == before.end() || a->first < b->first) {
            changed.push_back((a++)->first);
        } else {
            if (!(a->second == b->second)) changed.push_back(a->first);
            ++a;
            ++b;
        }
    }
    return changed;
}

void startPackageWatch(engine::Engine& engine, PackageWatchSetup setup) {
    engine::SceneObject& holder = engine.createObject("PackageWatch");
    engine.keepAcrossLoads(holder);
    holder.addComponent<PackageWatch>(std::move(setup));
}

}  // namespace package
