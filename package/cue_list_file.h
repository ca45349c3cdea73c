// A narration clip's cue list: the WebVTT file beside the clip, with the clip's name and the
// extension ".vtt" ("narration/EN/scene-1-1.wav" has "narration/EN/scene-1-1.vtt"). The build
// writes one beside every clip it speaks; a package may ship its own beside a recorded clip. A
// clip without one has no captions, which is no fault.
//
// The check of a cue list, for a clip in one language: the file is a regular file inside the
// package (or the build's own), within the reader's caps, reads as WebVTT (package/web_vtt.h:
// its cues in order and never overlapping), names the clip's language on its "Language:" line,
// and no cue ends after the clip does. Each fault is one problem in the cue list's file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "package/cue_list.h"
#include "package/content_package.h"

namespace package {

struct CueListFile {
    std::filesystem::path path;  // where it is read from
    std::string relative;        // its path in the package, for problems
};

// The cue list beside the clip `audioPath` ("{language}" standing for `language`): nullopt when
// there is none; also nullopt, with the reason in `why`, when there is a file that may not be
// read (a link out of the package, not a regular file).
[[nodiscard]] std::optional<CueListFile> cueListBeside(const ContentPackage& package, std::string audioPath,
                                                      const std::string& language, std::string& why);

// Reads the file under the reader's cap; nullopt with the problem otherwise.
[[nodiscard]] std::optional<CueList> readCueListFile(const CueListFile& file, Problem& problem);

// Adds the problems of the cue list beside the clip `audioPath` in `language`, if it has one.
void checkCueList(const ContentPackage& package, std::string audioPath, const std::string& language,
                  Problems& problems);

}  // namespace package
