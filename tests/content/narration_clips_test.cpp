// The build has spoken every clip of the sample package's narration in every language into a
// WAV clip where narrationClipPath says, each real speech of a sensible length and each joined
// clip its parts end to end; and the generator, run on small packages of its own, speaks what
// a manifest lists and refuses a broken one with one line before speaking anything.
#include "content/narration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "content/printed_book.h"
#include "package/component_table.h"
#include "package/web_vtt.h"
#include "support/files.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

// Checks narration clips at two points. The NarrationClips tests read WAV and cue files that
// already lie in the generated folder and take the names to expect from the parsed book or the
// manifest. The NarrationTool tests build a SmallPackage in memory, change it, write it to a
// temporary folder, run the generator on it as a child process, and judge exit code, stderr and
// output folder. Both groups share readWav for the audio header and readCues for the .vtt beside a
// clip. The child process is given environ, so it runs in the test's own environment.
extern char** environ;

namespace content {
namespace {

// What the RIFF header of a PCM WAV file says about its audio.
struct WavFacts {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    // Bytes of audio per second; dataBytes divided by this is the clip's length in seconds.
    std::uint32_t byteRate = 0;
    // The size the data chunk's header declares; the audio bytes themselves are not counted.
    std::uint32_t dataBytes = 0;
    // The two flags tell a chunk that was never reached from one that really holds zeros, since
    // the numbers above start at zero.
    bool hasFormat = false;
    bool hasData = false;
};

// Reads a little-endian number of at most four bytes, starting from the last and highest byte. The
// bytes 0x10 0x27 give (0x27 << 8) | 0x10 = 0x2710, which is 10000.
std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks of a RIFF/WAVE file; nothing when the file is not one.
std::optional<WavFacts> readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    // A file that cannot be opened fails here just like one shorter than the twelve header bytes.
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    // Bytes 4 to 7 hold the overall size, which is passed over without a check.
    if (std::string(riff, riff + 4) != "RIFF" || std::string(riff + 8, riff + 12) != "WAVE") {
        return std::nullopt;
    }
    WavFacts facts;
    unsigned char chunk[8];
    // Each chunk starts with a four-byte name and a four-byte size. The walk ends when no full
    // chunk header is left.
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string id(chunk, chunk + 4);
        const std::uint32_t size = le(chunk + 4, 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            // A format chunk that is too short or cut off ends the walk but still returns facts,
            // with hasFormat false. This is why callers check the flags as well as the optional.
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
            facts.format = static_cast<std::uint16_t>(le(fmt, 2));
            facts.channels = static_cast<std::uint16_t>(le(fmt + 2, 2));
            facts.sampleRate = le(fmt + 4, 4);
            facts.byteRate = le(fmt + 8, 4);
            facts.hasFormat = true;
            // Skips what the chunk holds beyond the 16 bytes read, plus the pad byte RIFF puts
            // after a chunk of odd size. A size of 18 skips 2 bytes, a size of 16 none.
            in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // The walk stops at the audio, so a format chunk is found only if it comes before the
            // data.
            facts.dataBytes = size;
            facts.hasData = true;
            break;
        } else {
            // A chunk of another kind is stepped over whole with its padding: size 5 moves on by
            // 6. Without the pad byte the next chunk name would be read one byte too early.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return facts;
}

TEST(NarrationClips, PathIsTheLanguageFolderAndTheSceneName) {
    const std::filesystem::path path = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, "GE", "scene-2-3");
    EXPECT_EQ(path.filename(), "scene-2-3.wav");
    EXPECT_EQ(path.parent_path().filename(), "GE");
    // Dropping the file name and the language folder must leave the same root for two different
    // languages.
    EXPECT_EQ(narrationClipPath(testing_support::sampleFolders().generated.narrationDir, "AR", "scene-1-1").parent_path().parent_path(),
              path.parent_path().parent_path());
}

// Takes the expected names from the book as readBook returns it, not from the manifest's clip
// list, so a scene that nobody listed as a clip fails here.
TEST(NarrationClips, EverySceneHasASpokenClipInEveryLanguage) {
    const std::shared_ptr<const package::ContentPackage> sample = testing_support::samplePackage();
    ASSERT_NE(sample, nullptr);
    for (const std::string& code : sample->languages) {
        const std::vector<BookPage> pages = readBook(*sample, code);
        // With no pages the loops below would pass without having checked a single clip.
        ASSERT_FALSE(pages.empty()) << code;
        for (const BookPage& page : pages) {
            for (const BookScene& scene : page.scenes) {
                const std::filesystem::path file = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, code, scene.name);
                SCOPED_TRACE(file.string());
                ASSERT_TRUE(std::filesystem::is_regular_file(file));
                const std::optional<WavFacts> wav = readWav(file);
                ASSERT_TRUE(wav.has_value()) << "not a RIFF/WAVE file";
                // readWav also returns a value when it ran out of chunks early, so both flags are
                // needed before the numbers mean anything.
                ASSERT_TRUE(wav->hasFormat && wav->hasData);
                EXPECT_EQ(wav->format, 1) << "PCM";
                EXPECT_GE(wav->channels, 1);
                EXPECT_GT(wav->sampleRate, 0u);
                // Has to hold before the division below; a rate of zero would give no usable
                // length.
                ASSERT_GT(wav->byteRate, 0u);
                // Two or three sentences of speech: seconds, not a blip and not a runaway.
                const double seconds = static_cast<double>(wav->dataBytes) / wav->byteRate;
                EXPECT_GE(seconds, 3.0);
                EXPECT_LE(seconds, 25.0);
            }
        }
    }
}

using package::Json;

// The cast keeps the fraction: 66150 bytes at 44100 bytes per second are 1.5 seconds, where
// whole-number division would give 1.
double secondsOf(const WavFacts& wav) { return static_cast<double>(wav.dataBytes) / wav.byteRate; }

Json readJson(const std::filesystem::path& file) { return Json::parse(testing_support::readFile(file)); }

// Every clip of the manifest, joined ones too: real PCM speech of a sensible length, and a joined
// clip exactly as long as its parts together.
TEST(NarrationClips, EveryManifestClipIsSpokenInEveryLanguage) {
    const Json manifest = readJson(testing_support::sampleFolders().samplePackage / "package.json");
    const Json& narration = manifest.at("narration");
    ASSERT_FALSE(narration.at("clips").empty());
    for (const Json& language : manifest.at("languages")) {
        const std::string code = language.get<std::string>();
        // Facts by clip name for one language. The map is filled completely before the joined
        // clips look their parts up in it, and starts anew for the next language so that parts are
        // not compared across voices.
        std::map<std::string, WavFacts> spoken;
        for (const Json& clip : narration.at("clips")) {
            const std::string name = clip.at("name").get<std::string>();
            const std::filesystem::path file = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, code, name);
            SCOPED_TRACE(file.string());
            // file_size throws when the file does not exist, so a missing clip fails the test here
            // as well as an empty one.
            ASSERT_GT(std::filesystem::file_size(file), 0u);
            const std::optional<WavFacts> wav = readWav(file);
            ASSERT_TRUE(wav.has_value()) << "not a RIFF/WAVE file";
            ASSERT_TRUE(wav->hasFormat && wav->hasData);
            EXPECT_EQ(wav->format, 1) << "PCM";
            ASSERT_GT(wav->byteRate, 0u);
            // From a short line of the intro to a scene's few sentences.
            EXPECT_GE(secondsOf(*wav), 1.0);
            EXPECT_LE(secondsOf(*wav), 25.0);
            spoken.emplace(name, *wav);
        }
        // The manifest may leave out "joined"; the empty array then makes this loop do nothing.
        for (const Json& joined : narration.value("joined", Json::array())) {
            const std::filesystem::path file = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, code, joined.at("name").get<std::string>());
            SCOPED_TRACE(file.string());
            const std::optional<WavFacts> wav = readWav(file);
            ASSERT_TRUE(wav.has_value() && wav->hasData);
            std::uint32_t partBytes = 0;
            for (const Json& part : joined.at("parts")) {
                // Only plain clips are in the map, so a part that names another joined clip, or no
                // clip, throws here.
                const WavFacts& p = spoken.at(part.get<std::string>());
                // Byte counts can be added up only if rate and channels agree; otherwise equal
                // bytes would not mean equal time.
                EXPECT_EQ(p.sampleRate, wav->sampleRate);
                EXPECT_EQ(p.channels, wav->channels);
                partBytes += p.dataBytes;
            }
            // Exact, with no tolerance: parts of 1000 and 600 bytes must give 1600, so neither a
            // pause between the parts nor a copied header may slip in.
            EXPECT_EQ(wav->dataBytes, partBytes);
        }
    }
}

// The cue list beside a clip, read by the package's reader.
package::CueList readCues(const std::filesystem::path& clip) {
    // Works on a copy because replace_extension changes the path in place; hello.wav becomes
    // hello.vtt in the same folder.
    std::filesystem::path file = clip;
    file.replace_extension(".vtt");
    package::Problem problem;
    std::optional<package::CueList> list = package::readWebVtt(testing_support::readFile(file), file.string(), problem);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // an empty list goes back; callers then fail on their own checks of the cues.
    EXPECT_TRUE(list) << problem.line();
    return list.value_or(package::CueList{});
}

// The cues' texts one after another, a blank between two.
std::string cueTexts(const package::CueList& list) {
    std::string out;
    for (const package::Cue& cue : list.cues) out += (out.empty() ? "" : " ") + cue.text;
    return out;
}

// Every clip's cue list, joined ones too, in every language: it names the language, its cues lie
// inside the clip (in order and apart, as the reader guarantees), they say the clip's whole text
// one sentence each, and a joined clip's cues are its parts' cues, each moved by the parts
// before it.
TEST(NarrationClips, EveryClipsCuesLieInsideItAndSayItsTextInOrder) {
    const Json manifest = readJson(testing_support::sampleFolders().samplePackage / "package.json");
    const Json& narration = manifest.at("narration");
    for (const Json& language : manifest.at("languages")) {
        const std::string code = language.get<std::string>();
        const Json strings = readJson(testing_support::sampleFolders().samplePackage / "strings" / (code + ".json"));
        std::map<std::string, std::pair<package::CueList, double>> lists;  // clip: cues, seconds
        for (const Json& clip : narration.at("clips")) {
            const std::string name = clip.at("name").get<std::string>();
            const std::filesystem::path file = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, code, name);
            SCOPED_TRACE(file.string());
            const package::CueList list = readCues(file);
            const std::optional<WavFacts> wav = readWav(file);
            ASSERT_TRUE(wav && wav->byteRate > 0);
            // The list carries a language tag such as "en", not the package's code "EN", so the
            // two are matched by the package's helper and not compared as strings.
            EXPECT_TRUE(package::tagNamesLanguage(list.language, code)) << list.language;
            // Guards the call to back() below, which is undefined on an empty list.
            ASSERT_FALSE(list.cues.empty());
            const double seconds = secondsOf(*wav);
            EXPECT_LE(list.cues.back().endMs, seconds * 1000.0);
            // Each cue is a sentence of speech, not the silence around it.
            for (const package::Cue& cue : list.cues) EXPECT_GE(cue.endMs - cue.startMs, 500u) << cue.text;
            // The cues are joined by single blanks, so this holds only while the sample's texts
            // have exactly one blank between sentences and none at either end.
            EXPECT_EQ(cueTexts(list), strings.at(clip.at("text").get<std::string>()).get<std::string>());
            lists.emplace(name, std::make_pair(list, seconds));
        }
        for (const Json& joined : narration.value("joined", Json::array())) {
            const std::filesystem::path file = narrationClipPath(testing_support::sampleFolders().generated.narrationDir, code, joined.at("name").get<std::string>());
            SCOPED_TRACE(file.string());
            const package::CueList list = readCues(file);
            // All clips of a language are expected to carry the same tag, so the first one in the
            // map stands for them all.
            EXPECT_EQ(list.language, lists.begin()->second.first.language);
            std::vector<package::Cue> expected;
            // Seconds of audio in the parts already handled.
            double offset = 0.0;
            for (const Json& part : joined.at("parts")) {
                const auto& [partList, seconds] = lists.at(part.get<std::string>());
                for (const package::Cue& cue : partList.cues) {
                    package::Cue moved = cue;
                    // The offset is cut to whole milliseconds: after a part of 1.2345 seconds, a
                    // cue that starts at 200 is expected at 1434.
                    moved.startMs += static_cast<std::uint32_t>(offset * 1000.0);
                    moved.endMs += static_cast<std::uint32_t>(offset * 1000.0);
                    expected.push_back(moved);
                }
                // Grows only after the part's own cues are moved, so the first part stays at zero.
                // It grows by the clip's full length, not by the end of its last cue, so the
                // closing silence counts too.
                offset += seconds;
            }
            // Must stop the test on a mismatch, because the loop below indexes both lists by the
            // expected size.
            ASSERT_EQ(list.cues.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(list.cues[i].text, expected[i].text);
                // Rounding to milliseconds, in the part and in the whole.
                EXPECT_NEAR(list.cues[i].startMs, expected[i].startMs, 2.0) << i;
                EXPECT_NEAR(list.cues[i].endMs, expected[i].endMs, 2.0) << i;
            }
        }
    }
}

struct ToolRun {
    // Stays -1 when the process could not be started, a value no finished run can produce.
    int exitCode = -1;
    std::string errors;  // what it wrote on stderr
};

// Runs the built generator on a package folder, writing into `out`.
ToolRun runMakeNarration(const std::filesystem::path& packageDir, const std::filesystem::path& out) {
    // Lies beside the output folder and not in it, so the runner never has to create that folder.
    // Its parent must already exist.
    const std::filesystem::path errors = out.parent_path() / "stderr.txt";
    // Owns the text that argv points into, so it must neither change nor go out of scope before
    // the process is spawned.
    std::vector<std::string> args{ARC_MAKE_NARRATION, packageDir.string(), out.string(), (out / "stamp").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The argument array must end in a null pointer, which is how the spawned program's argument
    // list is delimited.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Applied in the child, so the test's own stderr is untouched. Truncating means a second run
    // into the same place shows only its own messages.
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Takes argv[0] as a path and does not search PATH. Failure comes back as the return value,
    // not through errno.
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ToolRun run;
    if (rc != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by a signal is reported as a shell would, signal 9 as 137, so a crash is not
    // mistaken for success or for a refusal with exit code 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after waitpid, when the child can write nothing more.
    run.errors = testing_support::readFile(errors);
    return run;
}

// A small package of its own: one clip, one joined clip, two languages.
struct SmallPackage {
    // Starts out as a package the generator accepts. Tests edit the manifest and strings in memory
    // and then call run(), which puts them on disk; edits made after that have no effect on the
    // finished run.
    SmallPackage() {
        manifest = {{"languages", {"EN", "GE"}},
                    {"narration",
                     {{"voices", {{"EN", "en"}, {"GE", "de"}}},
                      {"clips", {{{"name", "hello"}, {"text", "narration.hello"}}}},
                      {"joined", {{{"name", "twice"}, {"parts", {"hello", "hello"}}}}}}}};
        strings["EN"] = {{"narration.hello", "Hello there."}};
        strings["GE"] = {{"narration.hello", "Guten Tag."}};
    }

    ToolRun run() {
        // Creates the package folder along with its strings folder, but not the output folder. If
        // that exists afterwards, the generator made it.
        std::filesystem::create_directories(packageDir() / "strings");
        testing_support::writeFile(packageDir() / "package.json", manifest.dump());
        // Only tables still in the map are written, so erasing a language code gives a package
        // that lacks that file.
        for (const auto& [code, table] : strings)
            testing_support::writeFile(packageDir() / "strings" / (code + ".json"), table.dump());
        return runMakeNarration(packageDir(), outDir());
    }

    [[nodiscard]] std::filesystem::path packageDir() const { return dir.path() / "package"; }
    [[nodiscard]] std::filesystem::path outDir() const { return dir.path() / "out"; }

    testing_support::TempDir dir;
    Json manifest;
    // Text tables by language code; the code becomes the file's name.
    std::map<std::string, Json> strings;
};

TEST(NarrationTool, SpeaksEveryClipOfTheManifestInEachLanguagesVoice) {
    SmallPackage pkg;
    // A text that reads like options is spoken, not obeyed.
    const std::filesystem::path stolen = pkg.dir.path() / "stolen.wav";
    pkg.manifest["narration"]["clips"].push_back({{"name", "dashes"}, {"text", "narration.dashes"}});
    pkg.manifest["narration"]["joined"][0]["parts"] = {"hello", "dashes", "hello"};
    // If the synthesiser took this as options, -w would make it write its audio to the stolen
    // path, which must not exist after the run.
    pkg.strings["EN"]["narration.dashes"] = "-w " + stolen.string() + " --help";
    // Taken as an option, this would print a version and speak nothing, which the check on the
    // length of dashes.wav would show.
    pkg.strings["GE"]["narration.dashes"] = "--version";

    const ToolRun result = pkg.run();
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(std::filesystem::exists(pkg.outDir() / "stamp"));
    EXPECT_FALSE(std::filesystem::exists(stolen));
    std::map<std::string, std::uint32_t> helloBytes;
    for (const std::string code : {"EN", "GE"}) {
        // The exact set of names fails on a leftover working file as well as on a missing clip.
        EXPECT_EQ(testing_support::namesIn(pkg.outDir() / code),
                  (std::set<std::string>{"hello.wav", "hello.vtt", "dashes.wav", "dashes.vtt", "twice.wav", "twice.vtt"}));
        const std::optional<WavFacts> hello = readWav(pkg.outDir() / code / "hello.wav");
        const std::optional<WavFacts> dashes = readWav(pkg.outDir() / code / "dashes.wav");
        const std::optional<WavFacts> twice = readWav(pkg.outDir() / code / "twice.wav");
        ASSERT_TRUE(hello && dashes && twice);
        EXPECT_GT(secondsOf(*dashes), 0.5) << "the text is spoken, not taken as options";
        // The joined clip is hello, dashes, hello: with 40000 and 60000 bytes it must hold 140000.
        EXPECT_EQ(twice->dataBytes, 2 * hello->dataBytes + dashes->dataBytes);
        helloBytes[code] = hello->dataBytes;
    }
    EXPECT_NE(helloBytes["EN"], helloBytes["GE"]) << "each language speaks its own text";
}

// Each sentence is spoken on its own and is one cue, from the start to the end of its speech:
// the silence the synthesiser leaves around each sentence lies between the cues.
TEST(NarrationTool, EachSentenceIsOneCueWhereItsSpeechIs) {
    SmallPackage pkg;
    // Going down to one language takes out its voice too, because a voice for a language that is
    // not listed is refused.
    pkg.manifest["languages"] = {"EN"};
    pkg.manifest["narration"]["voices"] = {{"EN", "en"}};
    pkg.manifest["narration"]["joined"][0]["parts"] = {"hello", "hello"};
    pkg.strings.erase("GE");
    // Packs the hard cases into one text: blanks at both ends, a bracket and a quote closing after
    // the full stop, a line break between sentences, three dots in a row, and a sentence that
    // starts in lower case.
    pkg.strings["EN"]["narration.hello"] = "  The river rises (slowly.) Does it?\nIt does! \"Wait...\" it said.  ";
    const ToolRun result = pkg.run();
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const package::CueList hello = readCues(pkg.outDir() / "EN" / "hello.wav");
    EXPECT_EQ(hello.language, "en");
    std::vector<std::string> texts;
    for (const package::Cue& cue : hello.cues) texts.push_back(cue.text);
    // Closing brackets and quotes stay with the sentence they end, the three dots end one sentence
    // and not three, and the line break and outer blanks appear in no cue.
    EXPECT_EQ(texts, (std::vector<std::string>{"The river rises (slowly.)", "Does it?", "It does!", "\"Wait...\"",
                                                "it said."}));
    const std::optional<WavFacts> wav = readWav(pkg.outDir() / "EN" / "hello.wav");
    ASSERT_TRUE(wav);
    EXPECT_GT(hello.cues.front().startMs, 0u) << "the silence before the first word";
    EXPECT_LT(hello.cues.back().endMs, secondsOf(*wav) * 1000.0 - 100.0) << "the silence after the last";
    for (std::size_t i = 1; i < hello.cues.size(); ++i)
        EXPECT_GT(hello.cues[i].startMs, hello.cues[i - 1].endMs + 100) << "the pause between " << i - 1 << " and " << i;
    const package::CueList twice = readCues(pkg.outDir() / "EN" / "twice.wav");
    // Must hold before the cue at index hello.cues.size() is read; that index, 5 here, is the
    // first cue of the second copy.
    ASSERT_EQ(twice.cues.size(), 2 * hello.cues.size());
    EXPECT_EQ(twice.cues[hello.cues.size()].text, hello.cues[0].text);
    // The second copy is moved by the clip's whole length, silence included: in a clip of 6
    // seconds, a cue at 50 comes again at 6050. The 2 milliseconds allow for rounding.
    EXPECT_NEAR(twice.cues[hello.cues.size()].startMs, hello.cues[0].startMs + secondsOf(*wav) * 1000.0, 2.0);
    EXPECT_EQ(testing_support::namesIn(pkg.outDir() / "EN"),
              (std::set<std::string>{"hello.wav", "hello.vtt", "twice.wav", "twice.vtt"}))
        << "no sentence's file is left behind";
}

TEST(NarrationTool, RefusesABrokenPackageWithOneLineBeforeSpeaking) {
    struct Case {
        const char* what;
        // Edits a valid package before it is written, one fault per case, so the message can only
        // be about that fault.
        std::function<void(Json& manifest, std::map<std::string, Json>& strings)> breakIt;
        std::string line;  // the start of the one line on stderr, after the program's name
    };
    const std::vector<Case> cases{
        {"a clip's key missing from a language's table",
         [](Json&, auto& s) { s["GE"].erase("narration.hello"); },
         "strings/GE.json: has no text for key 'narration.hello' (narration clip 'hello')"},
        {"an empty text", [](Json&, auto& s) { s["EN"]["narration.hello"] = ""; },
         "strings/EN.json: /narration.hello: must be a non-empty text"},
        {"a language without its table", [](Json&, auto& s) { s.erase("GE"); }, "strings/GE.json: is missing"},
        {"a voice espeak-ng does not know", [](Json& m, auto&) { m["narration"]["voices"]["GE"] = "zz"; },
         "package.json: /narration/voices/GE: espeak-ng has no voice 'zz'"},
        {"a language without a voice", [](Json& m, auto&) { m["narration"]["voices"].erase("GE"); },
         "package.json: /narration/voices: has no voice for 'GE'"},
        {"a voice for no language of the package", [](Json& m, auto&) { m["narration"]["voices"]["FR"] = "fr"; },
         "package.json: /narration/voices/FR: is not one of the package's languages"},
        {"a clip name that is a path", [](Json& m, auto&) { m["narration"]["clips"][0]["name"] = "../hello"; },
         "package.json: /narration/clips/0/name: must be a clip name of letters, digits"},
        {"a joined clip name with a space", [](Json& m, auto&) { m["narration"]["joined"][0]["name"] = "in tro"; },
         "package.json: /narration/joined/0/name: must be a clip name"},
        {"a clip named twice", [](Json& m, auto&) {
             // A copy, so that the array does not grow while one of its own elements is being
             // read. The repeat lands at index 1, and the message must blame that later entry.
             const Json first = m["narration"]["clips"][0];
             m["narration"]["clips"].push_back(first);
         },
         "package.json: /narration/clips/1/name: names clip 'hello' a second time"},
        {"a joined clip named as a clip", [](Json& m, auto&) { m["narration"]["joined"][0]["name"] = "hello"; },
         "package.json: /narration/joined/0/name: names clip 'hello' a second time"},
        {"a part that is no clip", [](Json& m, auto&) { m["narration"]["joined"][0]["parts"][1] = "nope"; },
         "package.json: /narration/joined/0/parts/1: must name one of the clips"},
        {"a text that is no key", [](Json& m, auto&) { m["narration"]["clips"][0]["text"] = 5; },
         "package.json: /narration/clips/0/text: must be the key"},
        {"a language code that is a path", [](Json& m, auto&) { m["languages"][1] = "../GE"; },
         "package.json: /languages/1: must be a language code"},
        {"a manifest that is no object", [](Json& m, auto&) { m = "narration"; }, "package.json: must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own package and temporary folder, so neither an edit nor any output
        // carries over to the next.
        SmallPackage fresh;
        c.breakIt(fresh.manifest, fresh.strings);
        const ToolRun result = fresh.run();
        // Exactly 1 tells a refusal from a run that never started (-1) and from one ended by a
        // signal (above 128).
        EXPECT_EQ(result.exitCode, 1);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a matching prefix and npos otherwise. The rest of the line is left open.
        EXPECT_EQ(result.errors.rfind("make_narration: " + c.line, 0), 0u) << result.errors;
        // One newline means one finished line: a second message, or a line without its end, fails.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(std::filesystem::exists(fresh.outDir())) << "nothing is spoken";
    }
}

}  // namespace
}  // namespace content
