// The Arabic sample text of the shaping and wrapping benchmarks.
#pragma once

#include <iterator>
#include <string>

namespace bench_support {

inline constexpr int arabicWords = 2000;

// Real words with joined letters, lam-alef, a diacritised word and a number, repeated to
// `arabicWords` words separated by single spaces.
inline std::string arabicText() {
    const char* const words[] = {"السلام", "عليكم", "مرحبا", "بكم", "في", "المتحف", "الوطني",
                                 "تاريخ", "الفن", "الإسلامي", "كَتَبَ", "عام", "1990"};
    std::string text;
    for (int i = 0; i < arabicWords; ++i) {
        if (i > 0) text.push_back(' ');
        text += words[i % std::size(words)];
    }
    return text;
}

}  // namespace bench_support
