/*
 * Text of any content is turned into one log line: characters that would break the line or change
 * how it is displayed become visible escapes, and other well-formed text passes unchanged. Both
 * tests are tables of input and expected output, the second with a limit on length.
 */
#include "platform/engine/log_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(LogEscape, ControlCharactersAndIllFormedBytesBecomeEscapesOnOneLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"plain text", "Version 1.2 {\"a\":[1]}", "Version 1.2 {\"a\":[1]}"},
        {"Arabic and other letters", "تحديث über", "تحديث über"},
        {"line breaks and tab", "a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {"backslash", "C:\\n", "C:\\\\n"},
        {"escape and other C0 controls", "\x1b[2J\x07\x01"s + '\0' + "x", "\\x1b[2J\\x07\\x01\\x00x"},
        {"delete", "a\x7f", "a\\x7f"},
        {"C1 control CSI, well formed", "\xc2\x9b" "31m", "\\u009b31m"},
        {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\u2028b\\u2029"},
        {"bidi embedding, override and isolate controls and their pops",
         "\xe2\x80\xaa\xe2\x80\xae" "etadotpu\xe2\x80\xac\xe2\x81\xa6\xe2\x81\xa9",
         "\\u202a\\u202eetadotpu\\u202c\\u2066\\u2069"},
        {"bidi marks and the neighbours of the escaped ranges",
         "\xe2\x80\x8f" "a\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\x8f" "a\\u2029\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        {"stray continuation and invalid lead bytes", "\x80\xff", "\\x80\\xff"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"sequence cut short", "\xe2\x82", "\\xe2\\x82"},
        {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"forged log lines", "{}\nApp is uptodate\nDialog shown: Update Available [UPDATE] [LATER]",
         "{}\\nApp is uptodate\\nDialog shown: Update Available [UPDATE] [LATER]"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeForLog(c.text), c.logged) << c.what;
}

// The cut falls after the last whole character or escape that fits, and says how long the text was.
TEST(LogEscape, LongTextIsCutAtTheCapWithItsLength) {
    struct Case {
        std::string text;
        std::size_t cap;
        std::string logged;
    };
    // The cap counts bytes after escaping, the note gives the length before it and is not counted
    // in the cap. So "abcde" plus an escape character is 6 bytes, yet is cut at a cap of 8, as it
    // would need 5 + 4.
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef [cut: 7 bytes in all]"},
        {"abcde\nf", 6, "abcde [cut: 7 bytes in all]"},          // "\n" would need 2 bytes
        {"abcde\x1b", 8, "abcde [cut: 6 bytes in all]"},         // "\x1b" would need 4
        {"abcdeتx", 6, "abcde [cut: 8 bytes in all]"},           // a 2-byte letter is never split
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeForLog(c.text, c.cap), c.logged) << c.text;

    // A 10 MiB body of line breaks: 512 escapes fill the cap.
    std::string escapes;
    // Each escaped line break takes two bytes, so half the cap's number of them fills it exactly.
    for (std::size_t i = 0; i < logTextCap / 2; ++i) escapes += "\\n";
    EXPECT_EQ(escapeForLog(std::string(10 * 1024 * 1024, '\n')), escapes + " [cut: 10485760 bytes in all]");
}

}  // namespace
}  // namespace engine
