/*
 * Finds the cue list that belongs to a narration clip, reads it under a size cap and checks it
 * against the clip's language and length. checkCueList drives the others: cueListBeside turns the
 * clip's path into a CueListFile, readCueListFile turns that into cues, and the clip's header
 * gives the length to compare with. Whether `why` is empty is what tells a clip without a cue list
 * from one whose file may not be read.
 */
#include "package/cue_list_file.h"

#include <sndfile.h>

#include <fstream>
#include <sstream>

#include "package/package_check.h"
#include "package/web_vtt.h"

namespace package {

namespace fs = std::filesystem;

std::optional<CueListFile> cueListBeside(const ContentPackage& package, std::string audioPath,
                                         const std::string& language, std::string& why) {
    why.clear();
    // 10 is the length of "{language}": with EN, "narration/{language}/a.wav" becomes
    // "narration/EN/a.wav".
    for (std::size_t at; (at = audioPath.find("{language}")) != std::string::npos;) audioPath.replace(at, 10, language);
    std::string ignored;
    const fs::path clip = resolveAsset(package, audioPath, language, ignored);
    if (clip.empty()) return std::nullopt;
    const std::string relative = fs::path(audioPath).replace_extension(".vtt").generic_string();
    std::error_code ec;
    const fs::path generated = package.generated.narrationDir;
    // A generated clip lies exactly one folder below narrationDir, as in narrationDir/EN/a.wav, so
    // its grandparent is compared. Its cue list is looked for there and not in the package.
    if (!generated.empty() && clip.parent_path().parent_path() == generated) {
        fs::path beside = clip;
        beside.replace_extension(".vtt");
        if (!fs::is_regular_file(beside, ec)) return std::nullopt;
        return CueListFile{beside, relative};
    }
    // symlink_status does not follow links, so a dangling link counts as present and fileInside
    // gets to report it; a plain exists() would pass it over as a clip without captions.
    if (!fs::exists(fs::symlink_status(package.root / relative, ec))) return std::nullopt;
    const std::optional<fs::path> inside = fileInside(package.root, relative, why);
    if (!inside) return std::nullopt;
    return CueListFile{*inside, relative};
}

std::optional<CueList> readCueListFile(const CueListFile& file, Problem& problem) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file.path, ec);
    if (ec) {
        problem = {file.relative, "", "cannot be read: " + ec.message()};
        return std::nullopt;
    }
    if (size > maxCueListBytes) {
        problem = {file.relative, "", "is larger than " + std::to_string(maxCueListBytes) + " bytes (a cue list's cap)"};
        return std::nullopt;
    }
    std::ifstream in(file.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open sets the fail bit without eof and is caught here, before the empty text could
    // reach the parser.
    if (!in && !in.eof()) {
        problem = {file.relative, "", "cannot be read"};
        return std::nullopt;
    }
    return readWebVtt(text.str(), file.relative, problem);
}

namespace {

// The clip's length in whole milliseconds, from its header alone; nullopt when it has none.
std::optional<std::uint64_t> clipMilliseconds(const fs::path& clip) {
    SF_INFO info{};
    SNDFILE* in = sf_open(clip.c_str(), SFM_READ, &info);
    if (!in) return std::nullopt;
    sf_close(in);
    if (info.samplerate <= 0 || info.frames < 0) return std::nullopt;
    // Multiplied before dividing, in 64 bits, and rounded down: 66150 frames at 44100 Hz give 1500
    // ms.
    return static_cast<std::uint64_t>(info.frames) * 1000 / static_cast<std::uint64_t>(info.samplerate);
}

}  // namespace

void checkCueList(const ContentPackage& package, std::string audioPath, const std::string& language,
                  Problems& problems) {
    // Replaced here as well, because cueListBeside works on its own copy and the problem below
    // needs the finished path.
    for (std::size_t at; (at = audioPath.find("{language}")) != std::string::npos;) audioPath.replace(at, 10, language);
    std::string why;
    const std::optional<CueListFile> file = cueListBeside(package, audioPath, language, why);
    if (!file) {
        if (!why.empty())
            problems.push_back({fs::path(audioPath).replace_extension(".vtt").generic_string(), "", "cue list " + why});
        return;
    }
    Problem problem;
    const std::optional<CueList> list = readCueListFile(*file, problem);
    if (!list) return problems.push_back(problem);
    if (list->language.empty())
        problems.push_back({file->relative, "", "names no language: a \"Language: " + languageTagOf(language) +
                                                    "\" line after WEBVTT says that the clip is in " + language});
    else if (!tagNamesLanguage(list->language, language))
        problems.push_back({file->relative, "", "names the language '" + list->language + "', but the clip is in " +
                                                    language + " (" + languageTagOf(language) + ")"});
    std::string ignored;
    const std::optional<std::uint64_t> length = clipMilliseconds(resolveAsset(package, audioPath, language, ignored));
    // Cues are in order and do not overlap, so the last one ends latest and testing it alone
    // clears the whole list. The empty test must come before back().
    if (!length || list->cues.empty() || list->cues.back().endMs <= *length) return;
    for (std::size_t i = 0; i < list->cues.size(); ++i) {
        const Cue& cue = list->cues[i];
        if (cue.endMs <= *length) continue;
        // The cast loses nothing: the length is below cue.endMs, which is itself 32 bits wide.
        problems.push_back({file->relative, "", "cue " + std::to_string(i + 1) + " (" + webVttTime(cue.startMs) +
                                                    " --> " + webVttTime(cue.endMs) + ") ends after the clip, which lasts " +
                                                    webVttTime(static_cast<std::uint32_t>(*length))});
        return;  // the first one; the ones after it end later still
    }
}

}  // namespace package
