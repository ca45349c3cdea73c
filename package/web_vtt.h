// Cue lists in WebVTT, the W3C caption format: our own small reader of the part of the format a
// narration needs, and the writer the narration generator uses.
//
// What the reader takes, in this order (lines end at LF, CRLF or CR):
//   1. an optional byte order mark, then "WEBVTT" alone on the first line or followed by a
//      space or a tab and any text;
//   2. header lines up to the first blank line: "Language: TAG" names the clip's language (a
//      BCP 47 tag: letters, digits and '-', at most 35 characters; the first one counts); every
//      other header line is skipped;
//   3. blocks, each ended by a blank line or the end of the file: a "NOTE" block is skipped
//      anywhere; "STYLE" and "REGION" blocks are skipped before the first cue; every other
//      block is a cue: an optional identifier line, the timing line
//      "START --> END" (each [HH:]MM:SS.mmm, hours of two or more digits up to 99, minutes and
//      seconds 00-59, exactly three digits of milliseconds), optional settings after the end
//      (vertical, line, position, size, align, region: "name:value", skipped, since the caption
//      bar places every cue itself), and one or more lines of text;
//   4. a cue's text: "&amp;", "&lt;", "&gt;", "&nbsp;", "&lrm;" and "&rlm;" become their
//      characters; any other '&' is itself.
// It refuses, with one problem naming the file, the line and the column (counted in characters,
// from 1): a file larger than maxCueListBytes; more than maxCues cues; a cue text longer than
// maxCueTextBytes; a zero byte, a control character other than a tab or ill-formed UTF-8; a
// cue without text; a timing it cannot read; an end not after its start; a cue that starts
// before the one before it has ended (cues must come in order, never overlapping); cue markup
// ("<" in a cue's text: write "&lt;"); "-->" inside a cue's text; a setting it does not know;
// a STYLE or REGION block after a cue. The first fault found is the one reported.
//
// The writer writes "WEBVTT", the "Language:" line when the list names one, a blank line, and
// each cue as its number, its timing and its text ('&' and '<' and '>' written as entities;
// line breaks in a text become spaces), a blank line after each. What it writes reads back as
// the same list, the texts' line breaks aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "package/cue_list.h"
#include "package/package_caps.h"
#include "package/problem.h"

namespace package {

// The list in `text`, or nullopt with the reason in `problem` (its file is `file`, its pointer
// empty, its message "line L, column C: what is wrong").
[[nodiscard]] std::optional<CueList> readWebVtt(std::string_view text, const std::string& file,
                                                   Problem& problem);

[[nodiscard]] std::string writeWebVtt(const CueList& list);

// "MM:SS.mmm", or "HH:MM:SS.mmm" from an hour on.
[[nodiscard]] std::string webVttTime(std::uint32_t ms);

// The BCP 47 tag of a package language code: "ar", "en", "de" and "fr" for AR, EN, GE and FR,
// the code in lower case for any other.
[[nodiscard]] std::string languageTagOf(std::string_view languageCode);

// Whether a cue list's tag names the package language `languageCode`: its primary subtag (the
// part before the first '-') is languageTagOf(languageCode), letter case aside.
[[nodiscard]] bool tagNamesLanguage(std::string_view tag, std::string_view languageCode);

}  // namespace package
