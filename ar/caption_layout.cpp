/*
 * Splits a caption into words, fills lines and pages with them greedily, and gives each page the
 * point in the cue's time at which it begins. captionPageAt() later turns a share of that time
 * back into a page. Both are free of state, so the caller keeps the pages.
 */
#include "ar/caption_layout.h"

#include <unicode/uchar.h>

#include "platform/arabic.h"
#include "platform/engine/utf8.h"

namespace ar {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the text holds a letter of a right-to-left script.
bool rightToLeft(std::string_view s) {
    for (const engine::Utf8Char c : engine::utf8Characters(s)) {
        // Digits, punctuation and spaces have other direction classes, so they alone do not make a
        // word right-to-left.
        const auto direction = u_charDirection(static_cast<UChar32>(c.codePoint));
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
}

// Arabic letters change form when joined, and their widths with it, so such a word is shaped
// before its advances are summed.
float measure(std::string_view word, const engine::Font& font, int size) {
    const std::string shaped = rightToLeft(word) ? engine::shapeArabic(word) : std::string(word);
    float width = 0;
    for (const engine::Utf8Char c : engine::utf8Characters(shaped))
        width += static_cast<float>(font.advanceAt(c.codePoint, size));
    return width;
}

}  // namespace

std::vector<CaptionPage> layoutCaption(std::string_view text, const engine::Font* font, int fontSize, float width,
                                       int maxLines) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < text.size();) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t from = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > from) words.push_back(text.substr(from, i - from));
    }
    std::vector<CaptionPage> pages;
    // Empty or blank text gives no pages, which the caller must check for before indexing.
    if (words.empty()) return pages;
    if (!font) {
        CaptionPage page{std::string(words[0]), maxLines, 0.0f};
        for (std::size_t k = 1; k < words.size(); ++k) page.text.append(" ").append(words[k]);
        pages.push_back(std::move(page));
        return pages;
    }
    const float space = static_cast<float>(font->advanceAt(U' ', fontSize));
    std::vector<std::size_t> pageStarts;  // in characters of the text so far
    std::size_t characters = 0;
    float lineWidth = 0;
    bool lineEmpty = true;
    for (std::string_view word : words) {
        const float w = measure(word, *font, fontSize);
        // The first word is accepted whatever its width. With width 100, a line of 60 and a space
        // of 5, a word of 35 still fits and one of 36 wraps.
        const bool fits = lineEmpty || lineWidth + space + w <= width;
        if (pages.empty() || (!fits && pages.back().lines == maxLines)) {
            pages.push_back({std::string(word), 1, 0.0f});
            pageStarts.push_back(characters);
            lineWidth = w;
        } else if (!fits) {
            pages.back().text.append(" ").append(word);
            ++pages.back().lines;
            lineWidth = w;
        } else {
            if (!lineEmpty) pages.back().text.append(" ");
            pages.back().text.append(word);
            lineWidth += (lineEmpty ? 0.0f : space) + w;
        }
        lineEmpty = false;
        // Lengths are UTF-8 bytes plus one for the space, for page starts and total alike. Words
        // of 4, 5 and 9 bytes with a new page at the third give it a start of 11/21, about 0.52.
        characters += word.size() + 1;
    }
    for (std::size_t p = 0; p < pages.size(); ++p)
        pages[p].startShare = static_cast<float>(pageStarts[p]) / static_cast<float>(characters);
    return pages;
}

// Takes the last page begun by the share: with starts 0 and 0.52, a share of 0.5 gives page 0 and
// 0.6 gives page 1.
std::size_t captionPageAt(const std::vector<CaptionPage>& pages, float share) {
    std::size_t page = 0;
    while (page + 1 < pages.size() && pages[page + 1].startShare <= share) ++page;
    return page;
}

}  // namespace ar
