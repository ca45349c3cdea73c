// The narration a package's manifest has the build speak, read the same way by the build's
// narration generator (tools/make_narration.cpp) and by the package's check, so that a package
// the check passes is one the generator speaks:
//
//   "narration": {"voices": {LANG: voice, ...},
//                 "clips":  [{"name": clip, "text": key}, ...],
//                 "joined": [{"name": clip, "parts": [clip, ...]}, ...]}
//
// Every language of the package has a voice and every voice a language; clip names are plain
// words (each becomes a file per language) and name one clip each, joined ones included; a
// joined clip's parts are clips of the list; and every clip's text key has a non-empty text
// without NUL characters in every language's string table. A manifest without "narration" has
// the build speak nothing. Whether espeak-ng knows a voice only the generator can tell.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "package/component_table.h"
#include "package/problem.h"

namespace package {

struct NarrationClip {
    std::string name;
    std::string key;  // of its text in the string tables
};

struct JoinedClip {
    std::string name;
    std::vector<std::string> parts;  // clip names, in the order they are joined
};

struct NarrationPlan {
    std::map<std::string, std::string> voices;  // by language code
    std::vector<NarrationClip> clips;           // in the manifest's order
    std::vector<JoinedClip> joined;

    // Whether a clip (joined ones included) of that name is spoken.
    [[nodiscard]] bool declares(std::string_view clip) const;
};

// The manifest's narration, for the package's `languages`; every fault of its form is added to
// `problems` (on package.json) in the manifest's order, and what is at fault is left out.
[[nodiscard]] NarrationPlan readNarration(const Json& manifest, const std::vector<std::string>& languages,
                                          Problems& problems);

// Whether the manifest's narration names a clip (joined ones included) `clip`, without reading
// the rest of it: the question every asset reference asks, so it allocates nothing. On a
// manifest that readNarration finds no fault in, it is the plan's declares().
[[nodiscard]] bool namesNarrationClip(const Json& manifest, std::string_view clip);

// The texts of the plan's clips in the string table `table` of `language`: each fault is added to
// `problems` on that table's file.
void checkNarrationTexts(const NarrationPlan& plan, const std::string& language, const Json& table,
                         Problems& problems);

}  // namespace package
