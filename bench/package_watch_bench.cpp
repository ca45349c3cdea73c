// One poll of a watched content package that has not changed: the folder's snapshot (size and
// modification time of every file under it) taken and compared with the last one, as the watch
// does every half second. On the sample package and on a made-up folder of 1,000 files in 10
// folders. The baseline is the walk written by hand with POSIX calls (readdir and fstatat into
// a reused array, compared element by element), in the same run; times_baseline is the ratio.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include "content/content_files.h"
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

// A folder of 1,000 small files in 10 folders, removed when this goes.
struct ManyFiles {
    fs::path root = fs::temp_directory_path() / ("arc-watch-bench-" + std::to_string(std::random_device{}()));
    ManyFiles() {
        for (int d = 0; d < 10; ++d) {
            fs::create_directories(root / ("folder-" + std::to_string(d)));
            for (int f = 0; f < 100; ++f)
                std::ofstream(root / ("folder-" + std::to_string(d)) / ("file-" + std::to_string(f) + ".json")) << "{}";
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
    fs::path folder = content::samplePackageDirectory();
    if (state.range(0) == 1) {
        many = std::make_unique<ManyFiles>();
        folder = many->root;
    }
    const package::FolderSnapshot seen = package::snapshotFolder(folder);
    std::vector<PlainStamp> plainSeen, plainNow;
    plainPoll(folder, plainSeen, {});
    if (seen.size() != plainSeen.size()) {
        state.SkipWithError("the two walks found different files");
        return;
    }
    double pollSeconds = 0.0;
    double baselineSeconds = 0.0;
    long polls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < blockPolls; ++i) benchmark::DoNotOptimize(package::snapshotFolder(folder) == seen);
        const auto t1 = Clock::now();
        for (int i = 0; i < blockPolls; ++i) benchmark::DoNotOptimize(plainPoll(folder, plainNow, plainSeen));
        const auto t2 = Clock::now();
        pollSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        polls += blockPolls;
    }
    state.counters["files"] = static_cast<double>(seen.size());
    state.counters["poll_us"] = pollSeconds * 1e6 / static_cast<double>(polls);
    state.counters["baseline_us"] = baselineSeconds * 1e6 / static_cast<double>(polls);
    state.counters["times_baseline"] = baselineSeconds > 0 ? pollSeconds / baselineSeconds : 0.0;
}
// 0: the sample package; 1: 1,000 files.
BENCHMARK(BM_PollUnchangedAgainstBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
