// A narration clip's cue list: what is said when, for captions shown under the clip. Read from the
// clip's WebVTT file (package/web_vtt.h) when the scene is built; never changed afterwards.
//
// Guarantees of every list the reader hands out: cues stand in the order of their start, none
// begins before the one before it has ended, each ends after it starts, and each has a text of
// at least one character (lines joined by "\n"). Times are whole milliseconds from the start of
// the clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace package {

struct Cue {
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    std::string text;

    friend bool operator==(const Cue&, const Cue&) = default;
};

struct CueList {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // The language tag the file names ("en", "ar", "de-CH"); empty when it names none.
    std::string language;
    std::vector<Cue> cues;

    // The last cue that has started by `ms` (its start at or before it); `none` before the
    // first cue. A binary search: the cues are in order.
    [[nodiscard]] std::size_t lastStartedBy(std::uint32_t ms) const {
        std::size_t lo = 0, hi = cues.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (cues[mid].startMs <= ms) lo = mid + 1;
            else hi = mid;
        }
        return lo == 0 ? none : lo - 1;
    }

    friend bool operator==(const CueList&, const CueList&) = default;
};

}  // namespace package
