// Speaks the sample content's narration into WAV clips at build time: for every language and
// scene of content/sample_tables.h, OUTPUT_DIR/<LANG>/<scene-name>.wav, in the language's
// espeak-ng voice; and for the intro, one clip per line (OUTPUT_DIR/<LANG>/intro-<k>.wav) and
// the lines joined end to end into OUTPUT_DIR/<LANG>/intro.wav. espeak-ng is started with an argument vector, never through a shell, so no
// text is ever interpreted; a few clips are spoken at a time.
//
// Usage: make_narration OUTPUT_DIR STAMP_FILE
// Exit 0 once every clip has been written (a non-empty file) and STAMP_FILE touched. Otherwise
// one line on stderr names the first failure (espeak-ng missing, a clip not written) and the
// exit status is 1; the stamp is left alone, so the next build tries again.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "content/sample_tables.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace sample = content::sample;

constexpr const char* speaker = "espeak-ng";
constexpr std::size_t maxRunning = 4;

struct Clip {
    std::string voice;
    std::string text;
    fs::path file;
};

struct Running {
    pid_t pid;
    const Clip* clip;
};

[[noreturn]] void fail(const std::string& line) {
    std::fprintf(stderr, "make_narration: %s\n", line.c_str());
    std::exit(1);
}

std::vector<Clip> clipsUnder(const fs::path& outDir) {
    std::vector<Clip> clips;
    for (int l = 0; l < sample::languageCount; ++l) {
        for (const sample::Target& target : sample::targets) {
            for (const sample::Scene& scene : target.scenes) {
                clips.push_back({std::string(sample::speechVoices[l]), std::string(scene.narration[l]),
                                 outDir / sample::languageCodes[l] /
                                     (std::string(scene.name) + ".wav")});
            }
        }
    }
    for (int l = 0; l < sample::languageCount; ++l) {
        for (std::size_t k = 0; k < sample::introLines.size(); ++k) {
            clips.push_back({std::string(sample::speechVoices[l]), std::string(sample::introLines[k][l]),
                             outDir / sample::languageCodes[l] / ("intro-" + std::to_string(k) + ".wav")});
        }
    }
    return clips;
}

// Joins the intro's line clips of one language, in order, into one clip of the same format.
void joinIntro(const fs::path& languageDir) {
    SF_INFO format{};
    std::vector<short> samples;
    for (std::size_t k = 0; k < sample::introLines.size(); ++k) {
        const fs::path part = languageDir / ("intro-" + std::to_string(k) + ".wav");
        SF_INFO info{};
        SNDFILE* in = sf_open(part.c_str(), SFM_READ, &info);
        if (!in) fail("cannot read " + part.string() + ": " + sf_strerror(nullptr));
        if (k == 0) format = info;
        if (info.channels != format.channels || info.samplerate != format.samplerate) {
            sf_close(in);
            fail(part.string() + " differs in format from the first intro line");
        }
        const std::size_t start = samples.size();
        samples.resize(start + static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_short(in, samples.data() + start, info.frames);
        sf_close(in);
    }
    const fs::path joined = languageDir / "intro.wav";
    SF_INFO out{};
    out.channels = format.channels;
    out.samplerate = format.samplerate;
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(joined.c_str(), SFM_WRITE, &out);
    if (!file) fail("cannot write " + joined.string() + ": " + sf_strerror(nullptr));
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()) / format.channels);
    sf_close(file);
}

pid_t speak(const Clip& clip) {
    const std::string file = clip.file.string();
    std::vector<char*> argv{const_cast<char*>(speaker),      const_cast<char*>("-v"),
                            const_cast<char*>(clip.voice.c_str()), const_cast<char*>("-w"),
                            const_cast<char*>(file.c_str()), const_cast<char*>(clip.text.c_str()),
                            nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, speaker, nullptr, nullptr, argv.data(), environ);
    if (error == ENOENT) fail("espeak-ng not found on PATH; scripts/setup.sh installs it");
    if (error != 0) fail(std::string("cannot start espeak-ng: ") + std::strerror(error));
    return pid;
}

// Waits for one running clip to finish and checks that its file was written.
void finishOne(std::vector<Running>& running) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) fail(std::string("waiting for espeak-ng: ") + std::strerror(errno));
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->pid != pid) continue;
        const fs::path& file = it->clip->file;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail("espeak-ng (voice " + it->clip->voice + ") failed to write " + file.string());
        }
        std::error_code ec;
        if (fs::file_size(file, ec) == 0 || ec) fail("espeak-ng wrote no audio to " + file.string());
        running.erase(it);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail("usage: make_narration OUTPUT_DIR STAMP_FILE");
    const fs::path outDir = argv[1];
    const fs::path stamp = argv[2];

    const std::vector<Clip> clips = clipsUnder(outDir);
    for (const std::string_view code : sample::languageCodes) {
        std::error_code ec;
        fs::create_directories(outDir / code, ec);
        if (ec) fail("cannot create " + (outDir / code).string() + ": " + ec.message());
    }

    std::vector<Running> running;
    for (const Clip& clip : clips) {
        if (running.size() == maxRunning) finishOne(running);
        running.push_back({speak(clip), &clip});
    }
    while (!running.empty()) finishOne(running);
    for (const std::string_view code : sample::languageCodes) joinIntro(outDir / code);

    std::ofstream(stamp) << clips.size() << " clips\n";
    if (!fs::exists(stamp)) fail("cannot write " + stamp.string());
    return 0;
}
