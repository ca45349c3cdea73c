// The watch of a content package, unchanged, in two views.
//
// One poll: the folder's snapshot (size and modification time of every file under it) taken
// and compared with the last one, as the watch's scan thread does every half second. On the
// sample package and on made-up folders of 1,000 and 100,000 files in folders of 100. The
// baseline is the walk written by hand with POSIX calls (readdir and fstatat into a reused
// array, compared element by element), in the same run; times_baseline is the ratio.
//
// One frame: the whole sample app in its English scene, on a copy of the sample package, with
// no watch (0) and with the copy watched while it holds 100,000 more files (1). The scans run
// on the watch's thread, so the frame costs the same; `scans` counts the scans that frames
// handed over while they were timed, to show that the thread was walking all along.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include "sample_app_bench.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "package/package_watch.h"

namespace {

namespace fs = std::filesystem;

struct PlainStamp {
    char path[128];
    off_t size;
    timespec written;
};

// Every regular file under `dir` (no hidden names), depth first, appended to `out`.
void plainWalk(int dirFd, const std::string& prefix, std::vector<PlainStamp>& out) {
    DIR* d = fdopendir(dirFd);
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, 0) != 0) continue;
        const std::string path = prefix + e->d_name;
        if (S_ISDIR(st.st_mode)) {
            const int child = openat(dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY);
            if (child >= 0) plainWalk(child, path + "/", out);
        } else if (S_ISREG(st.st_mode)) {
            PlainStamp s{};
            std::strncpy(s.path, path.c_str(), sizeof s.path - 1);
            s.size = st.st_size;
            s.written = st.st_mtim;
            out.push_back(s);
        }
    }
    closedir(d);
}

bool plainPoll(const fs::path& folder, std::vector<PlainStamp>& now, const std::vector<PlainStamp>& seen) {
    now.clear();
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) plainWalk(fd, "", now);
    if (now.size() != seen.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::strcmp(now[i].path, seen[i].path) != 0 || now[i].size != seen[i].size ||
            now[i].written.tv_sec != seen[i].written.tv_sec || now[i].written.tv_nsec != seen[i].written.tv_nsec)
            return true;
    }
    return false;
}

// A folder that `files` small files are written under (in folders of 100), removed when this
// goes. With `package`, the folder is a copy of that package first.
struct ManyFiles {
    fs::path root = fs::temp_directory_path() / ("arc-watch-bench-" + std::to_string(std::random_device{}()));
    explicit ManyFiles(int files, const fs::path& package = {}) {
        if (!package.empty()) fs::copy(package, root, fs::copy_options::recursive);
        for (int f = 0; f < files; ++f) {
            const fs::path folder = root / "many" / ("folder-" + std::to_string(f / 100));
            if (f % 100 == 0) fs::create_directories(folder);
            std::ofstream(folder / ("file-" + std::to_string(f % 100) + ".json")) << "{}";
        }
    }
    ~ManyFiles() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

constexpr int blockPolls = 16;

void BM_PollUnchangedAgainstBaseline(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<ManyFiles> many;
    fs::path folder = bench_support::sampleFolders().samplePackage;
    if (state.range(0) > 0) {
        many = std::make_unique<ManyFiles>(static_cast<int>(state.range(0)));
        folder = many->root;
    }
    const package::FolderSnapshot seen = package::snapshotFolder(folder);
    std::vector<PlainStamp> plainSeen, plainNow;
    plainPoll(folder, plainSeen, {});
    if (seen.size() != plainSeen.size()) {
        state.SkipWithError("the two walks found different files");
        return;
    }
    // A walk of 100,000 files is long enough to time on its own.
    const int block = seen.size() > 10000 ? 1 : blockPolls;
    double pollSeconds = 0.0;
    double baselineSeconds = 0.0;
    long polls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < block; ++i) benchmark::DoNotOptimize(package::snapshotFolder(folder) == seen);
        const auto t1 = Clock::now();
        for (int i = 0; i < block; ++i) benchmark::DoNotOptimize(plainPoll(folder, plainNow, plainSeen));
        const auto t2 = Clock::now();
        pollSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        polls += block;
    }
    state.counters["files"] = static_cast<double>(seen.size());
    state.counters["poll_us"] = pollSeconds * 1e6 / static_cast<double>(polls);
    state.counters["baseline_us"] = baselineSeconds * 1e6 / static_cast<double>(polls);
    state.counters["times_baseline"] = baselineSeconds > 0 ? pollSeconds / baselineSeconds : 0.0;
}
// 0: the sample package; otherwise that many files.
BENCHMARK(BM_PollUnchangedAgainstBaseline)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr int watchedFiles = 100000;

void BM_FrameOfAWatchedPackage(benchmark::State& state) {
    const bool watched = state.range(0) == 1;
    const ManyFiles copy(watched ? watchedFiles : 0, bench_support::sampleFolders().samplePackage);
    std::optional<package::FolderSnapshot> seen;
    if (watched) seen = package::snapshotFolder(copy.root);
    const std::size_t files = seen ? seen->size() : 0;
    package::Problems problems;
    auto source = std::make_shared<package::PackageSource>(
        content::openContentPackage(copy.root, bench_support::sampleFolders(), problems));
    if (!problems.empty()) {
        state.SkipWithError(problems.front().line().c_str());
        return;
    }
    bench_support::SampleAppBench app("EN", source);
    package::PackageWatch* watch = nullptr;
    if (watched) {
        const fs::path folder = copy.root;
        const package::PackageReader read = [folder](package::Problems& found) {
            return content::openContentPackage(folder, bench_support::sampleFolders(), found);
        };
        watch = &package::startPackageWatch(*app, {source, content::contentRegistry(), folder, read, 0.5f,
                                                   std::move(seen)});
    }
    app.load();
    for (int i = 0; i < 120; ++i) (*app).step(1.0f / 30.0f);  // every fade and load has settled
    if (!app.bench.sink.contains("Language scene 'EN' loaded.")) {
        state.SkipWithError("the sample content did not reach its English scene");
        return;
    }
    const long scans = watch ? package::scansHandedOver(*watch) : 0;
    for (auto _ : state) (*app).step(1.0f / 30.0f);
    state.counters["watched_files"] = static_cast<double>(files);
    state.counters["scans"] = static_cast<double>(watch ? package::scansHandedOver(*watch) - scans : 0);
    for (const std::string& line : app.bench.sink.lines())
        if (line.starts_with("Content ")) state.SkipWithError("the watch saw a change in a folder left alone");
}
// 0: no watch; 1: the package watched with 100,000 more files in its folder. Long enough for
// several scans of the 100,000 files to run beside the frames.
BENCHMARK(BM_FrameOfAWatchedPackage)->Arg(0)->Arg(1)->MinTime(5.0)->Unit(benchmark::kMicrosecond);

}  // namespace
