// Speaks a content package's narration into WAV clips at build time, from the manifest's
// "narration" section (package.json) and the language tables (strings/<LANG>.json):
//
//   "narration": {"voices": {LANG: espeak-ng voice, ...},
//                 "clips":  [{"name": clip, "text": key}, ...],
//                 "joined": [{"name": clip, "parts": [clip, ...]}, ...]}
//
// For every language of the manifest and every clip, OUTPUT_DIR/<LANG>/<clip>.wav is the text
// of the clip's key in strings/<LANG>.json, spoken in the language's voice, and
// OUTPUT_DIR/<LANG>/<clip>.vtt its cue list (WebVTT, package/web_vtt.h, naming the language):
// each sentence of the text (tools/narration_cues.h) is spoken on its own, the sentences'
// audio is joined end to end into the clip, and each sentence's cue runs from the first to the
// last moment of its speech, so that cues and speech agree. Then every joined clip is its
// parts' audio end to end, in order, in OUTPUT_DIR/<LANG>/<joined>.wav, with their cues moved
// by the parts before them.
//
// The package is outside input, read whole and checked before anything is spoken, by the rules
// the package's check shares (package/narration_plan.h): clip names are plain words (they become
// file names), every language has a voice, that espeak-ng knows, and every clip has a non-empty
// text in every language. espeak-ng is started with an argument
// vector, never through a shell, and the text follows "--", so no text is ever taken as a
// command or an option; a few sentences are spoken at a time, each into a file of its own that
// is removed once its clip is joined.
//
// Usage: make_narration PACKAGE_DIR OUTPUT_DIR STAMP_FILE
// Exit 0 once every clip and cue list has been written (a non-empty file) and STAMP_FILE
// touched. Otherwise one line on stderr names the first fault (a bad package: file, JSON
// pointer and what is wrong; espeak-ng missing; a clip not written) and the exit status is 1;
// the stamp is left alone, so the next build tries again.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sndfile.h>

#include "package/content_package.h"
#include "package/narration_plan.h"
#include "package/package_json.h"
#include "package/problem.h"
#include "package/web_vtt.h"
#include "platform/engine/log_escape.h"
#include "tools/narration_cues.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using package::Json;

constexpr const char* speaker = "espeak-ng";
constexpr std::size_t maxRunning = 4;

struct Clip {
    std::string voice;
    std::string text;
    fs::path file;
    std::string language;  // the package's code
};

// One sentence of a clip, spoken into a file of its own.
struct Sentence {
    std::string voice;
    std::string text;
    fs::path file;
};

struct Joined {
    std::vector<fs::path> parts;
    fs::path file;
    std::string language;  // the package's code
};

// What one run speaks and joins, every path under the output folder.
struct Plan {
    std::vector<std::string> languages;
    std::map<std::string, std::string> voices;  // voice: the manifest pointer naming it first
    std::vector<Clip> clips;
    std::vector<Joined> joined;
};

struct Running {
    pid_t pid;
    const Sentence* sentence;
};

// A clip's audio and cues, as they are joined: cue times in frames of the clip.
struct Spoken {
    SF_INFO format{};
    std::vector<short> samples;
    struct FrameCue {
        std::size_t start, end;
        std::string text;
    };
    std::vector<FrameCue> cues;
};

[[noreturn]] void fail(const std::string& line) {
    std::fprintf(stderr, "make_narration: %s\n", line.c_str());
    std::exit(1);
}

[[noreturn]] void refuse(const std::string& file, const std::string& pointer, const std::string& message) {
    fail(package::Problem{file, pointer, message}.line());
}

// A JSON object file of the package, read under the package's own rules (inside the folder,
// a regular file of at most maxFileBytes, one JSON document read by the package's reader).
Json readObject(const fs::path& root, const std::string& relative) {
    std::string why;
    const std::optional<fs::path> path = package::fileInside(root, relative, why);
    if (!path) refuse(relative, "", why);
    std::error_code ec;
    if (fs::file_size(*path, ec) > package::maxFileBytes || ec)
        refuse(relative, "", "is larger than " + std::to_string(package::maxFileBytes) + " bytes");
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<Json> parsed = package::parsePackageJson(text.str(), why);
    if (!parsed) refuse(relative, "", why);
    if (!parsed->is_object()) refuse(relative, "", "must be a JSON object");
    return std::move(*parsed);
}

// The first of `problems`, when there is one, ends the run.
void refuseAny(const package::Problems& problems) {
    if (!problems.empty()) fail(problems.front().line());
}

Plan readPlan(const fs::path& root, const fs::path& outDir) {
    const Json manifest = readObject(root, "package.json");
    Plan plan;
    const auto languages = manifest.find("languages");
    if (languages == manifest.end() || !languages->is_array())
        refuse("package.json", "/languages", "must be an array of language codes");
    for (std::size_t i = 0; i < languages->size(); ++i) {
        const Json& code = (*languages)[i];
        if (!code.is_string() || !package::isPlainName(code.get_ref<const std::string&>()))
            refuse("package.json", "/languages/" + std::to_string(i),
                   "must be a language code of letters, digits, '-' and '_'");
        plan.languages.push_back(code.get<std::string>());
    }

    // The package's check reads the narration with the same rules.
    package::Problems problems;
    const package::NarrationPlan narration = package::readNarration(manifest, plan.languages, problems);
    refuseAny(problems);
    for (const auto& [code, voice] : narration.voices)
        plan.voices.emplace(voice, "/narration/voices/" + package::pointerToken(code));

    for (const std::string& code : plan.languages) {
        if (narration.clips.empty()) break;  // nothing to speak: no table is needed
        const Json table = readObject(root, package::ContentPackage::stringsFile(code));
        package::checkNarrationTexts(narration, code, table, problems);
        refuseAny(problems);
        const std::string& voice = narration.voices.at(code);
        for (const package::NarrationClip& clip : narration.clips)
            plan.clips.push_back({voice, table[clip.key].get<std::string>(), outDir / code / (clip.name + ".wav"), code});
        for (const package::JoinedClip& joined : narration.joined) {
            Joined j{{}, outDir / code / (joined.name + ".wav"), code};
            for (const std::string& part : joined.parts) j.parts.push_back(outDir / code / (part + ".wav"));
            plan.joined.push_back(std::move(j));
        }
    }
    return plan;
}

// The audio of a WAV file, appended to `into` (whose format the first file sets).
void append(const fs::path& file, Spoken& into, const fs::path& whole) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) fail("cannot read " + file.string() + ": " + sf_strerror(nullptr));
    if (into.samples.empty() && into.format.channels == 0) into.format = info;
    if (info.channels != into.format.channels || info.samplerate != into.format.samplerate) {
        sf_close(in);
        fail(file.string() + " differs in format from the first part of " + whole.string());
    }
    const std::size_t start = into.samples.size();
    into.samples.resize(start + static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(in, into.samples.data() + start, info.frames);
    sf_close(in);
}

std::size_t framesOf(const Spoken& s) { return s.samples.size() / static_cast<std::size_t>(s.format.channels); }

// Writes the clip's audio and its cue list beside it.
void write(const Spoken& spoken, const fs::path& file, const std::string& language) {
    SF_INFO out{};
    out.channels = spoken.format.channels;
    out.samplerate = spoken.format.samplerate;
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* wav = sf_open(file.c_str(), SFM_WRITE, &out);
    if (!wav) fail("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    sf_writef_short(wav, spoken.samples.data(), static_cast<sf_count_t>(framesOf(spoken)));
    sf_close(wav);

    // Milliseconds: a start rounded down, an end rounded up, both inside the clip.
    const auto rate = static_cast<std::uint64_t>(spoken.format.samplerate);
    const std::uint64_t lengthMs = framesOf(spoken) * 1000 / rate;
    package::CueList list;
    list.language = package::languageTagOf(language);
    for (const Spoken::FrameCue& cue : spoken.cues) {
        const std::uint64_t start = cue.start * 1000 / rate;
        const std::uint64_t end = std::min(lengthMs, (cue.end * 1000 + rate - 1) / rate);
        if (end <= start) continue;
        list.cues.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end), cue.text});
    }
    fs::path vtt = file;
    vtt.replace_extension(".vtt");
    std::ofstream(vtt, std::ios::binary) << package::writeWebVtt(list);
    std::error_code ec;
    if (fs::file_size(vtt, ec) == 0 || ec) fail("cannot write " + vtt.string());
}

// A clip from its sentences' files, in order, each sentence's cue where its speech is; the
// sentences' files are removed.
Spoken assemble(const std::vector<Sentence>& sentences) {
    Spoken spoken;
    for (const Sentence& sentence : sentences) {
        const std::size_t offset = spoken.samples.empty() ? 0 : framesOf(spoken);
        append(sentence.file, spoken, sentence.file);
        const std::size_t frames = framesOf(spoken) - offset;
        const short* at = spoken.samples.data() + offset * static_cast<std::size_t>(spoken.format.channels);
        const tools::FrameSpan span = tools::speechSpan(at, frames, spoken.format.channels).value_or(tools::FrameSpan{0, frames});
        spoken.cues.push_back({offset + span.first, offset + span.end, sentence.text});
        std::error_code ec;
        fs::remove(sentence.file, ec);
    }
    return spoken;
}

// Starts espeak-ng on `args`; with `quiet`, its own output goes nowhere.
pid_t spawn(std::vector<std::string> args, bool quiet = false) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (quiet) {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, speaker, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error == ENOENT) fail("espeak-ng not found on PATH; scripts/setup.sh installs it");
    if (error != 0) fail(std::string("cannot start espeak-ng: ") + std::strerror(error));
    return pid;
}

int exitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) fail(std::string("waiting for espeak-ng: ") + std::strerror(errno));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// espeak-ng fails on a voice it does not know; a quiet run over no text asks it first, so a
// wrong voice is named by the manifest entry that gave it, before anything is spoken.
void checkVoices(const Plan& plan) {
    for (const auto& [voice, pointer] : plan.voices) {
        if (exitCode(spawn({speaker, "-q", "-v", voice, "--", ""}, true)) != 0)
            refuse("package.json", pointer, "espeak-ng has no voice '" + voice + "'");
    }
}

pid_t speak(const Sentence& sentence) {
    return spawn({speaker, "-v", sentence.voice, "-w", sentence.file.string(), "--", sentence.text});
}

// Waits for one running sentence to finish and checks that its file was written.
void finishOne(std::vector<Running>& running) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) fail(std::string("waiting for espeak-ng: ") + std::strerror(errno));
    for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->pid != pid) continue;
        const fs::path& file = it->sentence->file;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail("espeak-ng (voice " + engine::escapeForLog(it->sentence->voice) + ") failed to write " +
                 engine::escapeForLog(file.string()));
        }
        std::error_code ec;
        if (fs::file_size(file, ec) == 0 || ec) fail("espeak-ng wrote no audio to " + engine::escapeForLog(file.string()));
        running.erase(it);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) fail("usage: make_narration PACKAGE_DIR OUTPUT_DIR STAMP_FILE");
    const fs::path packageDir = argv[1];
    const fs::path outDir = argv[2];
    const fs::path stamp = argv[3];

    const Plan plan = readPlan(packageDir, outDir);
    checkVoices(plan);
    for (const std::string& code : plan.languages) {
        std::error_code ec;
        fs::create_directories(outDir / code, ec);
        if (ec) fail("cannot create " + (outDir / code).string() + ": " + ec.message());
    }

    // Every sentence of every clip, a clip's in order, each into a file of its own.
    std::vector<std::vector<Sentence>> sentences;
    for (const Clip& clip : plan.clips) {
        std::vector<Sentence>& own = sentences.emplace_back();
        std::vector<std::string> texts = tools::splitSentences(clip.text);
        if (texts.empty()) texts.push_back(clip.text);  // blanks alone: spoken as they are
        for (std::string& text : texts) {
            fs::path file = clip.file;
            file.replace_extension(".sentence-" + std::to_string(own.size()) + ".wav");
            own.push_back({clip.voice, std::move(text), std::move(file)});
        }
    }
    std::vector<Running> running;
    for (const std::vector<Sentence>& own : sentences) {
        for (const Sentence& sentence : own) {
            if (running.size() == maxRunning) finishOne(running);
            running.push_back({speak(sentence), &sentence});
        }
    }
    while (!running.empty()) finishOne(running);
    std::map<fs::path, Spoken> spoken;
    for (std::size_t i = 0; i < plan.clips.size(); ++i) {
        const Clip& clip = plan.clips[i];
        const Spoken& s = spoken[clip.file] = assemble(sentences[i]);
        write(s, clip.file, clip.language);
    }
    for (const Joined& joined : plan.joined) {
        Spoken whole;
        for (const fs::path& part : joined.parts) {
            const Spoken& p = spoken.at(part);
            const std::size_t offset = whole.samples.empty() ? 0 : framesOf(whole);
            if (whole.format.channels == 0) whole.format = p.format;
            if (p.format.channels != whole.format.channels || p.format.samplerate != whole.format.samplerate)
                fail(part.string() + " differs in format from the first part of " + joined.file.string());
            whole.samples.insert(whole.samples.end(), p.samples.begin(), p.samples.end());
            for (const Spoken::FrameCue& cue : p.cues) whole.cues.push_back({offset + cue.start, offset + cue.end, cue.text});
        }
        write(whole, joined.file, joined.language);
    }

    std::ofstream(stamp) << plan.clips.size() + plan.joined.size() << " clips\n";
    if (!fs::exists(stamp)) fail("cannot write " + stamp.string());
    return 0;
}
