// The WebVTT reader: what it reads from a cue list, each refusal as one problem that names the
// file, the line and the column, and the writer's lists reading back as themselves.
#include "package/web_vtt.h"

#include <gtest/gtest.h>

#include <string>

namespace package {
namespace {

using namespace std::string_literals;

// Fixes the path that each expected problem line starts with. On a refusal the result is empty and
// the problem is filled in.
std::optional<CueList> read(std::string_view text, Problem& problem) { return readWebVtt(text, "narration/EN/a.vtt", problem); }

TEST(WebVtt, ReadsTheHeaderTimingsAndTextsAndSkipsNotesAndStyles) {
    // The text mixes a byte order mark with CRLF, LF and lone CR breaks, so each break has to
    // count as one line end. The identifier "intro", the cue settings and the "Kind" header are
    // accepted but leave nothing in the list.
    const std::string text =
        "\xEF\xBB\xBFWEBVTT - the river\r\n"
        "Kind: captions\r\n"
        "Language: en-GB\r\n"
        "\r\n"
        "STYLE\r\n"
        "::cue { color: yellow }\r\n"
        "\r\n"
        "NOTE spoken by the generator\r\n"
        "two lines of it\r\n"
        "\r\n"
        "intro\r\n"
        "00:00.020 --> 00:03.185 align:center line:90%\r\n"
        "High in the mountains,\r\n"
        "snow lies &amp; melts &lt;slowly&gt;&nbsp;now\r\n"
        "\r\n\r\n"
        "01:02:03.004 --> 01:02:04.000\n"
        "A &copy; stays & is kept\n"
        "\n"
        "NOTE between cues\n"
        "\n"
        "01:02:04.000 --> 99:59:59.999\r"
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\r";  // no break at the end
    Problem problem;
    const std::optional<CueList> list = read(text, problem);
    ASSERT_TRUE(list) << problem.line();
    EXPECT_EQ(list->language, "en-GB");
    // Times become milliseconds: 01:02:03.004 is 3723 seconds and 4 ms, so 3723004. The third cue
    // starts at 3724000, exactly where the second ends, which is allowed. Text lines are joined by
    // '\n' whatever break the file used, and an entity the reader does not know, such as &copy;,
    // stays as written.
    const std::vector<Cue> expected{
        {20, 3185, "High in the mountains,\nsnow lies & melts <slowly>\xC2\xA0now"},
        {3723004, 3724000, "A &copy; stays & is kept"},
        {3724000, 359999999, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    };
    EXPECT_EQ(list->cues, expected);
}

// The header alone is a valid file; the result is a present but empty list, which differs from the
// nullopt of a refusal.
TEST(WebVtt, AFileWithoutCuesOrLanguageIsAnEmptyList) {
    Problem problem;
    const std::optional<CueList> list = read("WEBVTT\n", problem);
    ASSERT_TRUE(list) << problem.line();
    EXPECT_EQ(*list, CueList{});
}

TEST(WebVtt, EachRefusalNamesTheFileTheLineAndTheColumn) {
    struct Case {
        std::string text;
        std::string line;  // the problem's line
    };
    const std::string head = "WEBVTT\n\n";
    const std::string cue = "00:01.000 --> 00:02.000\nwords\n\n";
    // Columns start at 1 and count characters, not bytes: "<b>" after two Arabic letters and a
    // space is at column 4, though it is the sixth byte. In a timing line the start time is at
    // column 1, the arrow at 11, the end time at 15 and the settings at 25; column 24 is just past
    // the 23 characters, where missing text is reported. The zero byte case needs the s suffix,
    // since a plain literal would end at that byte. The size cap is reported without a line or
    // column.
    const Case cases[] = {
        {"", "narration/EN/a.vtt: line 1, column 1: is empty: a cue list starts with WEBVTT"},
        {"WEBVTTX\n", "narration/EN/a.vtt: line 1, column 1: a cue list starts with WEBVTT alone on its first line, "
                      "or WEBVTT and a space"},
        {"webvtt\n", "narration/EN/a.vtt: line 1, column 1: a cue list starts with WEBVTT alone on its first line, "
                     "or WEBVTT and a space"},
        {"WEBVTT\n00:01.000 --> 00:02.000\nx\n",
         "narration/EN/a.vtt: line 2, column 11: a cue timing in the header: a blank line ends the header first"},
        {"WEBVTT\nLanguage: e_n\n\n", "narration/EN/a.vtt: line 2, column 11: the language must be a BCP 47 tag "
                                      "such as en or ar (letters, digits, '-')"},
        {"WEBVTT\nLanguage:\n\n", "narration/EN/a.vtt: line 2, column 10: the language must be a BCP 47 tag "
                                  "such as en or ar (letters, digits, '-')"},
        {"WEBVTT\nLanguage: en\nLanguage: ar\n\n",
         "narration/EN/a.vtt: line 3, column 1: names the language a second time"},
        {head + "00:01.000 --> 00:02.000\nwo\0rds\n"s,
         "narration/EN/a.vtt: line 4, column 3: a zero byte"},
        {head + "00:01.000 --> 00:02.000\nwo\x1b[2Jrds\n",
         "narration/EN/a.vtt: line 4, column 3: a control character"},
        {head + "00:01.000 --> 00:02.000\n\xD9\x85\xD8\n", "narration/EN/a.vtt: line 4, column 2: ill-formed UTF-8"},
        {head + "00:01.000 --> 00:02.000\n\xED\xA0\x80\n", "narration/EN/a.vtt: line 4, column 1: ill-formed UTF-8"},
        {head + "00:01.000 --> 00:02.000\n\xC0\xAF\n", "narration/EN/a.vtt: line 4, column 1: ill-formed UTF-8"},
        {head + "00:01.000 --> 00:02.000\n\n",
         "narration/EN/a.vtt: line 3, column 24: a cue needs at least one line of text"},
        {head + "00:01.000 --> 00:02.000",
         "narration/EN/a.vtt: line 3, column 24: a cue needs at least one line of text"},
        {head + "cue-1\nwords\n\n", "narration/EN/a.vtt: line 3, column 1: a cue's identifier must be followed by its "
                                    "timing line, START --> END"},
        {head + "cue-1\n", "narration/EN/a.vtt: line 3, column 1: a cue's identifier must be followed by its "
                           "timing line, START --> END"},
        {head + "0:01.000 --> 00:02.000\nx\n", "narration/EN/a.vtt: line 3, column 1: a time is [HH:]MM:SS.mmm "
                                               "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "00:60.000 --> 01:02.000\nx\n", "narration/EN/a.vtt: line 3, column 1: a time is [HH:]MM:SS.mmm "
                                                "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "00:01.000 --> 00:02.00\nx\n", "narration/EN/a.vtt: line 3, column 15: a time is [HH:]MM:SS.mmm "
                                               "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "00:01.000 --> 00:02.0000\nx\n", "narration/EN/a.vtt: line 3, column 15: a time is [HH:]MM:SS.mmm "
                                                 "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "100:00:01.000 --> 100:00:02.000\nx\n",
         "narration/EN/a.vtt: line 3, column 1: a time is [HH:]MM:SS.mmm "
         "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "00:01.000 --> 00:02,000\nx\n", "narration/EN/a.vtt: line 3, column 15: a time is [HH:]MM:SS.mmm "
                                                "(minutes and seconds 00-59, three digits of milliseconds)"},
        {head + "00:01.000-->00:02.000\nx\n",
         "narration/EN/a.vtt: line 3, column 10: a cue timing is START --> END, with blanks around the arrow"},
        {head + "00:01.000 -> 00:02.000 -->\nx\n",
         "narration/EN/a.vtt: line 3, column 11: a cue timing is START --> END, with blanks around the arrow"},
        {head + "00:02.000 --> 00:02.000\nx\n",
         "narration/EN/a.vtt: line 3, column 15: the cue must end after it starts"},
        {head + cue + "00:01.500 --> 00:03.000\nx\n",
         "narration/EN/a.vtt: line 6, column 1: starts at 00:01.500, before the cue before it ends (00:02.000): "
         "cues come in order, never overlapping"},
        {head + cue + "00:00.500 --> 00:00.900\nx\n",
         "narration/EN/a.vtt: line 6, column 1: starts at 00:00.500, before the cue before it ends (00:02.000): "
         "cues come in order, never overlapping"},
        {head + "00:01.000 --> 00:02.000 color:red\nx\n",
         "narration/EN/a.vtt: line 3, column 25: not a cue setting this reader knows (vertical, line, position, "
         "size, align, region, each name:value)"},
        {head + "00:01.000 --> 00:02.000 align:\nx\n",
         "narration/EN/a.vtt: line 3, column 25: not a cue setting this reader knows (vertical, line, position, "
         "size, align, region, each name:value)"},
        {head + "00:01.000 --> 00:02.000\n<v Narrator>words\n",
         "narration/EN/a.vtt: line 4, column 1: cue markup is not read: write &lt; for '<'"},
        {head + "00:01.000 --> 00:02.000\n\xD9\x85\xD8\xB1 <b>\n",
         "narration/EN/a.vtt: line 4, column 4: cue markup is not read: write &lt; for '<'"},
        {head + "00:01.000 --> 00:02.000\nwords\n00:02.000 --> 00:03.000\nmore\n",
         "narration/EN/a.vtt: line 5, column 11: '-->' in a cue's text: a blank line ends the cue before the next "
         "timing"},
        {head + cue + "STYLE\n::cue {}\n",
         "narration/EN/a.vtt: line 6, column 1: STYLE and REGION blocks come before the first cue"},
        {head + "00:01.000 --> 00:02.000\n" + std::string(maxCueTextBytes + 1, 'a') + "\n",
         "narration/EN/a.vtt: line 4, column " + std::to_string(maxCueTextBytes + 1) +
             ": a cue's text is longer than " + std::to_string(maxCueTextBytes) + " bytes (a cue list's cap)"},
        {std::string(maxCueListBytes + 1, ' '),
         "narration/EN/a.vtt: is larger than " + std::to_string(maxCueListBytes) + " bytes (a cue list's cap)"},
    };
    for (const Case& c : cases) {
        // Cut to 200 characters because the cases built from the caps would flood the failure
        // output.
        SCOPED_TRACE(c.text.substr(0, 200));
        // A fresh problem for each case keeps an earlier refusal from passing for this one.
        Problem problem;
        EXPECT_FALSE(read(c.text, problem));
        EXPECT_EQ(problem.line(), c.line);
    }
}

TEST(WebVtt, MoreCuesThanTheCapAreRefusedAtTheFirstOneTooMany) {
    CueList list;
    // The bound is inclusive, so this makes maxCues + 1 cues. Each lasts 5 ms and starts 10 ms
    // after the one before, so order and overlap cannot be the reason for the refusal.
    for (std::uint32_t i = 0; i <= maxCues; ++i) list.cues.push_back({i * 10, i * 10 + 5, "x"});
    Problem problem;
    EXPECT_FALSE(read(writeWebVtt(list), problem));
    // Each cue takes four lines after the header's two.
    EXPECT_EQ(problem.line(), "narration/EN/a.vtt: line " + std::to_string(2 + 4 * maxCues + 2) +
                                  ", column 1: more than " + std::to_string(maxCues) + " cues (a cue list's cap)");
    // Dropping one cue leaves exactly maxCues, which shows that the cap itself is still allowed.
    list.cues.pop_back();
    EXPECT_TRUE(read(writeWebVtt(list), problem)) << problem.line();
}

TEST(WebVtt, WhatTheWriterWritesReadsBackAsTheSameList) {
    CueList list;
    list.language = "ar";
    // The times sit on the edges of the written form: 60000 rolls over to a minute, 3600000 needs
    // the hours part because the reader takes minutes only up to 59, and 359999999 is
    // 99:59:59.999, the largest time two-digit hours can hold. Two texts look like syntax: the
    // arrow survives because '>' is written as &gt;, and NOTE is plain text when it stands under a
    // timing line.
    list.cues = {{0, 999, "a < b & c > d"},
                 {999, 60000, "--> not a timing"},
                 {60000, 3600000, "\xD9\x81\xD9\x8A \xD8\xA3\xD8\xB9\xD8\xA7\xD9\x84\xD9\x8A"},
                 {3600001, 359999999, "NOTE is text here"}};
    const std::string written = writeWebVtt(list);
    // Pins the written form as well, since a round trip alone would not notice a change made to
    // both writer and reader. Cues are numbered from 1 in their identifier lines.
    EXPECT_TRUE(written.starts_with("WEBVTT\nLanguage: ar\n\n1\n00:00.000 --> 00:00.999\na &lt; b &amp; c &gt; d\n\n2\n"))
        << written;
    Problem problem;
    const std::optional<CueList> back = read(written, problem);
    ASSERT_TRUE(back) << problem.line();
    EXPECT_EQ(*back, list);
}

TEST(WebVtt, ALanguageTagNamesAPackageLanguageByItsPrimarySubtag) {
    struct Case {
        std::string tag, code;
        bool names;
    };
    // Only the part before the '-' counts, and case does not matter. The package code for "de" is
    // GE, so the tag "ge" must not match it. "eng" is not shortened to "en", and an empty tag
    // names no language.
    const Case cases[] = {{"ar", "AR", true},   {"AR", "AR", true},  {"de", "GE", true}, {"de-CH", "GE", true},
                          {"ge", "GE", false},  {"en", "GE", false}, {"fr", "FR", true}, {"eng", "EN", false},
                          {"", "EN", false},    {"nl", "NL", true}};
    for (const Case& c : cases) EXPECT_EQ(tagNamesLanguage(c.tag, c.code), c.names) << c.tag << " " << c.code;
}

TEST(WebVtt, TheCueListFindsTheLastCueStartedByAMoment) {
    // The gap between 300 and 500 is deliberate: at 450 the answer is still cue 1, because only
    // start times are compared. A caller that needs to know whether the cue is still running has
    // to check its end as well.
    const CueList list{"en", {{100, 200, "a"}, {200, 300, "b"}, {500, 900, "c"}}};
    // A start counts from its own millisecond, so 99 finds nothing and 100 finds cue 0. Past the
    // last end the last cue is still returned.
    const std::pair<std::uint32_t, std::size_t> cases[] = {
        {0, CueList::none}, {99, CueList::none}, {100, 0}, {199, 0}, {200, 1}, {450, 1}, {500, 2}, {100000, 2}};
    for (const auto& [ms, index] : cases) EXPECT_EQ(list.lastStartedBy(ms), index) << ms;
    EXPECT_EQ(CueList{}.lastStartedBy(5), CueList::none);
}

}  // namespace
}  // namespace package
