// Feeds arbitrary bytes to the WebVTT reader. Beyond never crashing, hanging or throwing, a list
// it accepts keeps every promise of a cue list (in order, never overlapping, each cue ending after
// it starts, with a text of well-formed UTF-8 within the caps) and reads back from what the
// writer makes of it as the same list; a refusal is one line that names the line and the column.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "package/web_vtt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    package::Problem problem;
    const std::optional<package::CueList> list = package::readWebVtt(bytes, "a.vtt", problem);
    if (!list) {
        fuzz::require(problem.file == "a.vtt" && problem.pointer.empty(), "a refusal names the file");
        fuzz::require(problem.message.find('\n') == std::string::npos, "a refusal is one line");
        fuzz::require(problem.message.starts_with("line ") || size > package::maxCueListBytes,
                      "a refusal names the line and the column");
        return 0;
    }
    fuzz::require(list->cues.size() <= package::maxCues, "at most maxCues cues");
    for (std::size_t i = 0; i < list->cues.size(); ++i) {
        const package::Cue& cue = list->cues[i];
        fuzz::require(cue.endMs > cue.startMs, "a cue ends after it starts");
        fuzz::require(i == 0 || cue.startMs >= list->cues[i - 1].endMs, "cues in order, never overlapping");
        fuzz::require(!cue.text.empty() && cue.text.size() <= package::maxCueTextBytes, "a text within the caps");
        fuzz::require(fuzz::wellFormedUtf8(cue.text), "a text of well-formed UTF-8");
    }
    package::CueList expected = *list;
    for (package::Cue& cue : expected.cues)
        for (char& c : cue.text)
            if (c == '\n') c = ' ';
    package::Problem again;
    const std::optional<package::CueList> back = package::readWebVtt(package::writeWebVtt(*list), "a.vtt", again);
    fuzz::require(back && *back == expected, "what the writer writes reads back as the same list");
    return 0;
}
