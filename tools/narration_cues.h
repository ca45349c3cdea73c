// What the narration generator needs to give a clip its cues: the sentences of a text, each
// spoken on its own, and where in a sentence's audio the speech really is.
//
// splitSentences, in this order:
//   1. a sentence ends after a run of '.', '!', '?', U+2026 (ellipsis) or U+061F (the Arabic
//      question mark), with any closing quotes or brackets right after it, when a blank
//      (space, tab, line break) or the end of the text follows;
//   2. each sentence is trimmed of blanks; empty ones are dropped;
//   3. a text without such an end is one sentence.
// speechSpan: the frames from the first to the last one with a sample at or above
// speechThreshold of full scale (in any channel), so the silence a speech synthesiser leaves
// before and after its words lies outside the cue.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr float speechThreshold = 0.02f;

[[nodiscard]] std::vector<std::string> splitSentences(std::string_view text);

struct FrameSpan {
    std::size_t first = 0;  // the first frame of speech
    std::size_t end = 0;    // one past the last
};

// Over `frames` frames of `channels` interleaved 16-bit samples; nullopt when nothing is loud.
[[nodiscard]] std::optional<FrameSpan> speechSpan(const short* samples, std::size_t frames, int channels);

}  // namespace tools
