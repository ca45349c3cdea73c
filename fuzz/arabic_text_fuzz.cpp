// The Arabic shaper and the word wrapper over any bytes and options: shaping gives well-formed
// UTF-8 with the line breaks of its input, and wrapping the shaped text loses no word and ends
// every line with a space and a line break.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "paragraph/arabic_wrap.h"
#include "platform/arabic.h"

namespace {

const engine::Font& dejaVu() {
    static engine::FontLibrary fonts;
    static const engine::Font* font = [] {
        const engine::FontLoad load = fonts.addFamily("DejaVu Sans", "DejaVu Sans");
        fuzz::require(static_cast<bool>(load), "DejaVu Sans is not installed");
        return load.font;
    }();
    return *font;
}

std::size_t count(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char x : text) n += x == c;
    return n;
}

// The words of a text split at single spaces and line breaks, empty ones left out.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the options, the second the wrapping width; the rest is the text.
    const engine::ShapeOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const int width = data[1] * 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::string shaped = engine::shapeArabic(text, options);
    fuzz::require(fuzz::wellFormedUtf8(shaped), "the shaped text is not well-formed UTF-8");
    fuzz::require(count(shaped, '\n') == count(text, '\n'), "shaping moved a line break");

    // The wrapper takes one line of display text (each line of a paragraph is wrapped on its own).
    const std::string line = shaped.substr(0, shaped.find('\n'));
    const engine::Log quiet;
    const std::string wrapped = paragraph::wrapArabicLines(line, dejaVu(), width, quiet);
    fuzz::require(!wrapped.empty() && wrapped.back() == '\n', "the wrapped text does not end its last line");
    for (const engine::SplitLine wrappedLine : engine::splitLines(wrapped)) {
        if (!wrappedLine.newline) break;  // the empty rest after the last line's break
        fuzz::require(!wrappedLine.carriageReturn && !wrappedLine.text.empty() && wrappedLine.text.back() == ' ',
                      "a wrapped line does not end with a space");
    }
    std::vector<std::string> before = words(line);
    std::vector<std::string> after = words(wrapped);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    fuzz::require(before == after, "wrapping lost or added a word");
    return 0;
}
