/*
 * Reads the words as views into displayText, measures them from the last to the first to decide
 * the breaks, then reverses each line's words on output. The width map's keys are such views too,
 * so displayText must stay alive and unchanged during the call.
 */
#include "paragraph/arabic_wrap.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/engine/text_setting.h"

#include "platform/engine/log_escape.h"

namespace paragraph {
namespace {

std::vector<std::string_view> splitAtSpaces(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = s.find(' ', begin);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(begin));
            return out;
        }
        out.push_back(s.substr(begin, at - begin));
        begin = at + 1;
    }
}

}  // namespace

long wordAdvance(std::string_view utf8, const engine::Font& font) {
    return std::lround(engine::lineWidth(utf8, font, font.pixelSize()));
}

std::string wrapArabicLines(std::string_view displayText, const engine::Font& font, int warpSize,
                            const engine::Log& log) {
    const std::vector<std::string_view> words = splitAtSpaces(displayText);
    log.write("pragraph lines: " + std::to_string(words.size()));

    // A word set once is not set again: the same word in the same font has the same width.
    std::unordered_map<std::string_view, long> widths;
    widths.reserve(words.size());
    auto widthOf = [&](std::string_view word) {
        const auto [at, added] = widths.try_emplace(word, 0);
        if (added) at->second = wordAdvance(word, font);
        return at->second;
    };

    std::vector<std::string> lines(1);
    std::size_t j = 0;
    long counter = 0;
    for (std::size_t w = words.size(); w-- > 0;) {
        counter += widthOf(words[w]);
        // With a limit of 100 and widths of 60, 50 and 30 met in that order, 110 closes the first
        // line, the 50 word opens the second at counter 0, and the 30 word joins it. A first word
        // over the limit closes an empty line, which is written as one space and a line break.
        if (counter > warpSize) {
            log.write("phrase : " + engine::escapeForLog(lines[j]));
            lines.emplace_back(words[w]);
            lines.back() += ' ';
            ++j;
            counter = 0;
        } else {
            lines[j] += words[w];
            lines[j] += ' ';
        }
    }

    std::string out;
    // The output takes the text's size plus 1 plus 2 per line, and there is at least one line, so
    // this is enough.
    out.reserve(displayText.size() + 3 * lines.size());
    for (const std::string& line : lines) {
        const std::vector<std::string_view> parts = splitAtSpaces(line);
        for (std::size_t p = parts.size(); p-- > 0;) {
            out += parts[p];
            out += ' ';
        }
        out += '\n';
    }
    return out;
}

}  // namespace paragraph
