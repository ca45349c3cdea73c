/*
 * Splits UTF-8 text into sentences byte by byte and finds the loud stretch of interleaved 16-bit
 * audio. Marks longer than one byte are matched as whole byte strings, so the scan needs no
 * decoding. The two public functions share no state and can be called in any order.
 */
#include "tools/narration_cues.h"

#include <cmath>
#include <cstdlib>

namespace tools {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the sentence end at `at` (a terminator or closing mark), or 0.
std::size_t endMark(std::string_view s, std::size_t at, bool closing) {
    static constexpr std::string_view terminators[] = {".", "!", "?", "\xE2\x80\xA6", "\xD8\x9F"};
    static constexpr std::string_view closers[] = {"\"", "'", ")", "]", "\xE2\x80\x9D", "\xE2\x80\x99", "\xC2\xBB"};
    const auto* first = closing ? std::begin(closers) : std::begin(terminators);
    const auto* last = closing ? std::end(closers) : std::end(terminators);
    // Near the end of the text substr returns fewer bytes than asked for, so a cut-off mark just
    // compares unequal; `at` must not exceed s.size().
    for (const auto* mark = first; mark != last; ++mark)
        if (s.substr(at, mark->size()) == *mark) return mark->size();
    return 0;
}

std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

std::vector<std::string> splitSentences(std::string_view text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = endMark(text, at, false);
        if (n == 0) {
            ++at;
            continue;
        }
        std::size_t end = at + n;
        while (end < text.size() && ((n = endMark(text, end, false)) > 0 || (n = endMark(text, end, true)) > 0)) end += n;
        // In "3.14" no blank follows the dot: `from` stays put and the scan resumes after the dot,
        // so the sentence runs on.
        if (end == text.size() || isBlank(text[end])) {
            if (std::string s = trimmed(text.substr(from, end - from)); !s.empty()) out.push_back(std::move(s));
            from = end;
        }
        at = end;
    }
    if (std::string s = trimmed(text.substr(from)); !s.empty()) out.push_back(std::move(s));
    return out;
}

std::optional<FrameSpan> speechSpan(const short* samples, std::size_t frames, int channels) {
    // 0.02 * 32767 = 655.34, so 655 is the lowest loud value.
    const int threshold = static_cast<int>(std::lround(speechThreshold * 32767.0f));
    const auto loud = [&](std::size_t frame) {
        for (int c = 0; c < channels; ++c)
            if (std::abs(static_cast<int>(samples[frame * static_cast<std::size_t>(channels) + c])) >= threshold)
                return true;
        return false;
    };
    std::size_t first = 0;
    while (first < frames && !loud(first)) ++first;
    if (first == frames) return std::nullopt;
    // This search needs no lower bound, since the frame at `first` is loud.
    std::size_t end = frames;
    while (!loud(end - 1)) --end;
    return FrameSpan{first, end};
}

}  // namespace tools
