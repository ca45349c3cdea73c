/*
 * Parses a caption text into a list of timed cues and writes such a list back as text. Reader
 * walks the text once, line by line: run checks the size and the signature, header takes the
 * language, and block turns each remaining block into a cue or skips it, using timings, timestamp
 * and textLine. Those steps share the position, the line counter and failed_, and the first fault
 * ends the parse with its place in problem_. The writer escapes the characters the reader would
 * refuse or decode in a cue's text, and the two tag functions match a list's language to a
 * package's code.
 */
#include "package/web_vtt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace package {

namespace {

constexpr std::string_view arrow = "-->";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a
// sequence cut short).
std::size_t utf8Length(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    // least is the smallest code point that needs n bytes, and anything below it is an overlong
    // form: C0 80 decodes to 0, under 0x80, and is refused.
    std::uint32_t c = 0, least = 0;
    if ((b & 0xE0) == 0xC0) n = 2, c = b & 0x1F, least = 0x80;
    else if ((b & 0xF0) == 0xE0) n = 3, c = b & 0x0F, least = 0x800;
    else if ((b & 0xF8) == 0xF0) n = 4, c = b & 0x07, least = 0x10000;
    else return 0;
    if (at + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

// The text is a view into the reader's input, so a Line stays valid after later lines are read, as
// long as that input lives.
struct Line {
    std::string_view text;
    std::size_t number = 0;  // from 1
};

// Good for one run: position, counters and list are not reset. It keeps references to the file
// name and the problem and a view of the text, so all three must outlive it; readWebVtt uses it as
// a temporary within one expression.
class Reader {
public:
    Reader(std::string_view text, const std::string& file, Problem& problem)
        : text_(text), file_(file), problem_(problem) {}

    std::optional<CueList> run() {
        if (text_.size() > maxCueListBytes) {
            problem_ = {file_, "", "is larger than " + std::to_string(maxCueListBytes) + " bytes (a cue list's cap)"};
            return std::nullopt;
        }
        // Skipping the byte order mark here keeps it out of the first line's text, so the
        // signature test and the columns start after it.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        if (pos_ == text_.size()) return fail(1, 0, "is empty: a cue list starts with WEBVTT");
        Line line;
        if (!next(line)) return std::nullopt;
        if (!line.text.starts_with("WEBVTT") || (line.text.size() > 6 && !isBlank(line.text[6])))
            return fail(line, 0, "a cue list starts with WEBVTT alone on its first line, or WEBVTT and a space");
        if (!header()) return std::nullopt;
        while (next(line)) {
            if (line.text.empty()) continue;
            if (!block(line)) return std::nullopt;
        }
        // next returns false both at the end of the text and on a bad byte; failed_ tells the two
        // apart.
        if (failed_) return std::nullopt;
        return std::move(list_);
    }

private:
    // Returns nullopt so that run can return the call itself; the bool methods write "fail(...),
    // false", where the comma drops the first value.
    std::nullopt_t fail(std::size_t lineNumber, std::size_t byteColumn, const std::string& message,
                        std::string_view lineText = {}) {
        // Columns count characters: every byte before the fault that starts one (the line is
        // well-formed up to the fault, which is the first one found).
        std::size_t column = 1;
        // Continuation bytes (10xxxxxx) are not counted: for a '<' right after a two-byte
        // character that opens the line, byteColumn is 2 and the column is 2.
        for (std::size_t i = 0; i < byteColumn && i < lineText.size(); ++i)
            if ((static_cast<unsigned char>(lineText[i]) & 0xC0) != 0x80) ++column;
        problem_ = {file_, "", "line " + std::to_string(lineNumber) + ", column " + std::to_string(column) + ": " + message};
        failed_ = true;
        return std::nullopt;
    }
    std::nullopt_t fail(const Line& line, std::size_t byteColumn, const std::string& message) {
        return fail(line.number, byteColumn, message, line.text);
    }

    // The next line, checked for bytes no cue list holds; false at the end of the text or on
    // such a byte (then failed_ is set).
    bool next(Line& line) {
        // After a last line without a break, pos_ is past the size; after a final break it equals
        // the size and endedWithBreak_ is set, so "a\n" is one line, not two. Once failed_ is set
        // no more lines come, which keeps the first problem from being overwritten.
        if (failed_ || pos_ > text_.size() || (pos_ == text_.size() && endedWithBreak_)) return false;
        const std::size_t start = pos_;
        std::size_t end = start;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line = {text_.substr(start, end - start), ++lineNumber_};
        if (end == text_.size()) {
            pos_ = end + 1;  // no line after this one
        } else {
            // CRLF counts as one break; taken as two it would produce an empty line and end the
            // block early.
            pos_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
            endedWithBreak_ = pos_ == text_.size();
        }
        for (std::size_t i = 0; i < line.text.size();) {
            const unsigned char c = static_cast<unsigned char>(line.text[i]);
            if (c == 0) return fail(line, i, "a zero byte"), false;
            if ((c < 0x20 && c != '\t') || c == 0x7F) return fail(line, i, "a control character"), false;
            const std::size_t n = utf8Length(line.text, i);
            if (n == 0) return fail(line, i, "ill-formed UTF-8"), false;
            i += n;
        }
        return true;
    }

    bool header() {
        Line line;
        bool named = false;
        // Only a line of zero length ends the header or a block; one that holds just spaces does
        // not. Text that stops within the header gives a valid list without cues.
        while (next(line) && !line.text.empty()) {
            if (const std::size_t at = line.text.find(arrow); at != std::string_view::npos)
                return fail(line, at, "a cue timing in the header: a blank line ends the header first"), false;
            constexpr std::string_view key = "Language:";
            if (!line.text.starts_with(key)) continue;
            std::size_t from = key.size();
            while (from < line.text.size() && isBlank(line.text[from])) ++from;
            std::size_t to = line.text.size();
            while (to > from && isBlank(line.text[to - 1])) --to;
            const std::string_view tag = line.text.substr(from, to - from);
            if (named) return fail(line, 0, "names the language a second time"), false;
            // Or-ing with 0x20 folds ASCII capitals to small letters and brings no other character
            // into the range a to z.
            bool ok = !tag.empty() && tag.size() <= 35 && ((tag[0] | 0x20) >= 'a' && (tag[0] | 0x20) <= 'z');
            for (char c : tag) ok = ok && (isDigit(c) || c == '-' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'));
            if (!ok) return fail(line, from, "the language must be a BCP 47 tag such as en or ar (letters, digits, '-')"), false;
            list_.language = std::string(tag);
            named = true;
        }
        return !failed_;
    }

    // The whole word must match: "NOTE" and "NOTE text" open a comment, while "NOTES" is taken as
    // a cue's identifier.
    static bool isKeyword(std::string_view line, std::string_view word) {
        return line.starts_with(word) && (line.size() == word.size() || isBlank(line[word.size()]));
    }

    // Skips the rest of a block, up to its blank line.
    void skipBlock() {
        Line line;
        while (next(line) && !line.text.empty()) {
        }
    }

    bool block(const Line& first) {
        if (isKeyword(first.text, "NOTE")) return skipBlock(), !failed_;
        if (isKeyword(first.text, "STYLE") || isKeyword(first.text, "REGION")) {
            if (!list_.cues.empty()) return fail(first, 0, "STYLE and REGION blocks come before the first cue"), false;
            return skipBlock(), !failed_;
        }
        // Starts as the block's first line and moves on by one if that line has no arrow and so is
        // an identifier.
        Line timing = first;
        if (first.text.find(arrow) == std::string_view::npos) {
            // An identifier; its timing line follows.
            if (!next(timing) || timing.text.find(arrow) == std::string_view::npos) {
                // A bad byte on that line has already filed its problem; a second fail would
                // replace it.
                if (failed_) return false;
                return fail(first, 0, "a cue's identifier must be followed by its timing line, START --> END"), false;
            }
        }
        // Tested before the cue is parsed, so a list of exactly maxCues passes and the next cue is
        // refused at its timing line.
        if (list_.cues.size() == maxCues)
            return fail(timing, 0, "more than " + std::to_string(maxCues) + " cues (a cue list's cap)"), false;
        Cue cue;
        if (!timings(timing, cue)) return false;
        Line line;
        std::size_t lines = 0;
        while (next(line) && !line.text.empty()) {
            if (!textLine(line, cue.text, lines++)) return false;
        }
        if (failed_) return false;
        if (lines == 0) return fail(timing, timing.text.size(), "a cue needs at least one line of text"), false;
        list_.cues.push_back(std::move(cue));
        return true;
    }

    // A timestamp at `at`, [HH:]MM:SS.mmm; `at` moves past it.
    bool timestamp(const Line& line, std::size_t& at, std::uint32_t& ms) {
        const std::string_view s = line.text;
        const std::size_t start = at;
        std::array<std::uint32_t, 3> parts{};
        std::array<std::size_t, 3> digits{};
        std::size_t count = 0;
        const auto bad = [&] {
            return fail(line, start, "a time is [HH:]MM:SS.mmm (minutes and seconds 00-59, three digits of milliseconds)"),
                   false;
        };
        // Reads up to three numbers split by colons. Each takes up to three digits, one more than
        // is accepted, so that a part that is too long shows in its digit count: 100:00:00.000 is
        // refused by the digits test below.
        while (count < 3) {
            std::uint32_t v = 0;
            std::size_t n = 0;
            while (at < s.size() && isDigit(s[at]) && n < 3) v = v * 10 + static_cast<std::uint32_t>(s[at++] - '0'), ++n;
            if (n == 0) return bad();
            parts[count] = v;
            digits[count++] = n;
            if (at < s.size() && s[at] == ':' && count < 3) {
                ++at;
                continue;
            }
            break;
        }
        if (count < 2 || at >= s.size() || s[at] != '.') return bad();
        ++at;
        std::uint32_t milli = 0;
        for (int k = 0; k < 3; ++k) {
            if (at >= s.size() || !isDigit(s[at])) return bad();
            milli = milli * 10 + static_cast<std::uint32_t>(s[at++] - '0');
        }
        if (at < s.size() && isDigit(s[at])) return bad();
        const std::uint32_t hours = count == 3 ? parts[0] : 0;
        // Indexing from the end makes minutes and seconds the last two parts, with or without
        // hours.
        const std::uint32_t minutes = parts[count - 2], seconds = parts[count - 1];
        if ((count == 3 && digits[0] != 2) || digits[count - 2] != 2 || digits[count - 1] != 2 || minutes > 59 ||
            seconds > 59)
            return bad();
        // 01:02.500 gives (0 * 60 + 1) * 60 + 2 = 62 seconds, so 62500. The largest time,
        // 99:59:59.999, is 359999999 and fits 32 bits.
        ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + milli;
        return true;
    }

    bool timings(const Line& line, Cue& cue) {
        const std::string_view s = line.text;
        std::size_t at = 0;
        while (at < s.size() && isBlank(s[at])) ++at;
        const std::size_t startAt = at;
        if (!timestamp(line, at, cue.startMs)) return false;
        const std::size_t gap = at;
        while (at < s.size() && isBlank(s[at])) ++at;
        if (at == gap || s.substr(at, arrow.size()) != arrow)
            return fail(line, at, "a cue timing is START --> END, with blanks around the arrow"), false;
        at += arrow.size();
        const std::size_t afterArrow = at;
        while (at < s.size() && isBlank(s[at])) ++at;
        if (at == afterArrow) return fail(line, at, "a cue timing is START --> END, with blanks around the arrow"), false;
        const std::size_t endAt = at;
        if (!timestamp(line, at, cue.endMs)) return false;
        if (cue.endMs <= cue.startMs) return fail(line, endAt, "the cue must end after it starts"), false;
        // A cue may start at the very millisecond the previous one ends; just an earlier start is
        // refused.
        if (!list_.cues.empty() && cue.startMs < list_.cues.back().endMs)
            return fail(line, startAt,
                        "starts at " + webVttTime(cue.startMs) + ", before the cue before it ends (" +
                            webVttTime(list_.cues.back().endMs) + "): cues come in order, never overlapping"),
                   false;
        // Settings: "name:value" words, which the bar has no use for.
        static constexpr std::array<std::string_view, 6> known{"vertical", "line", "position", "size", "align", "region"};
        while (at < s.size()) {
            const std::size_t blanks = at;
            while (at < s.size() && isBlank(s[at])) ++at;
            if (at == s.size()) break;
            if (at == blanks) return fail(line, at, "a blank must come before a cue setting"), false;
            const std::size_t word = at;
            while (at < s.size() && !isBlank(s[at])) ++at;
            const std::string_view setting = s.substr(word, at - word);
            const std::size_t colon = setting.find(':');
            // Name and value must both be non-empty: "line:0" passes, "line:" and ":0" do not. The
            // value itself is not examined.
            bool ok = colon != std::string_view::npos && colon > 0 && colon + 1 < setting.size();
            ok = ok && std::find(known.begin(), known.end(), setting.substr(0, colon)) != known.end();
            if (!ok)
                return fail(line, word, "not a cue setting this reader knows (vertical, line, position, size, align, "
                                        "region, each name:value)"),
                       false;
        }
        return true;
    }

    bool textLine(const Line& line, std::string& text, std::size_t index) {
        const std::string_view s = line.text;
        if (const std::size_t at = s.find(arrow); at != std::string_view::npos)
            return fail(line, at, "'-->' in a cue's text: a blank line ends the cue before the next timing"), false;
        if (index > 0) text += '\n';
        static constexpr std::pair<std::string_view, std::string_view> entities[] = {
            {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xC2\xA0"}, {"&lrm;", "\xE2\x80\x8E"},
            {"&rlm;", "\xE2\x80\x8F"}};
        // Entities are replaced in one pass and the result is not scanned again, so "&amp;lt;"
        // becomes "&lt;" and stays that way.
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '<') return fail(line, i, "cue markup is not read: write &lt; for '<'"), false;
            bool replaced = false;
            if (s[i] == '&') {
                for (const auto& [name, character] : entities) {
                    if (s.substr(i, name.size()) != name) continue;
                    text += character;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) text += s[i++];
            // The cap counts decoded bytes over all lines of the cue, joining newlines included.
            // By now i has moved past what was read, so i - 1 is its last byte.
            if (text.size() > maxCueTextBytes)
                return fail(line, i - 1, "a cue's text is longer than " + std::to_string(maxCueTextBytes) +
                                             " bytes (a cue list's cap)"),
                       false;
        }
        return true;
    }

    std::string_view text_;
    const std::string& file_;
    Problem& problem_;
    std::size_t pos_ = 0;
    std::size_t lineNumber_ = 0;
    bool endedWithBreak_ = false;
    bool failed_ = false;
    CueList list_;
};

}  // namespace

std::optional<CueList> readWebVtt(std::string_view text, const std::string& file, Problem& problem) {
    return Reader(text, file, problem).run();
}

std::string webVttTime(std::uint32_t ms) {
    // 3723004 splits into 1, 2, 3 and 4, written 01:02:03.004; below one hour the hours are left
    // out, a form timestamp accepts too.
    const std::uint32_t hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60, milli = ms % 1000;
    char out[32];
    if (hours > 0)
        std::snprintf(out, sizeof out, "%02u:%02u:%02u.%03u", hours, minutes, seconds, milli);
    else
        std::snprintf(out, sizeof out, "%02u:%02u.%03u", minutes, seconds, milli);
    return out;
}

std::string writeWebVtt(const CueList& list) {
    std::string out = "WEBVTT\n";
    if (!list.language.empty()) out += "Language: " + list.language + "\n";
    out += '\n';
    for (std::size_t i = 0; i < list.cues.size(); ++i) {
        const Cue& cue = list.cues[i];
        out += std::to_string(i + 1) + "\n" + webVttTime(cue.startMs) + " --> " + webVttTime(cue.endMs) + "\n";
        // Escaping '>' also breaks up a "-->" in the text, and turning line breaks into spaces
        // keeps an empty line from ending the cue early. A CRLF becomes two spaces.
        for (char c : cue.text) {
            if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '\n' || c == '\r') out += ' ';
            else out += c;
        }
        out += "\n\n";
    }
    return out;
}

std::string languageTagOf(std::string_view languageCode) {
    static constexpr std::pair<std::string_view, std::string_view> tags[] = {
        {"AR", "ar"}, {"EN", "en"}, {"GE", "de"}, {"FR", "fr"}};
    // Codes are compared exactly, so GE gives de, while ge is not in the table and comes back as
    // ge.
    for (const auto& [code, tag] : tags)
        if (code == languageCode) return std::string(tag);
    std::string out(languageCode);
    for (char& c : out) c = lower(c);
    return out;
}

bool tagNamesLanguage(std::string_view tag, std::string_view languageCode) {
    const std::string_view primary = tag.substr(0, tag.find('-'));
    const std::string want = languageTagOf(languageCode);
    // Equal sizes keep the loop within primary and stop eng from matching en. want is already in
    // lower case, so just the tag's side is folded.
    if (primary.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (lower(primary[i]) != want[i]) return false;
    return true;
}

}  // namespace package
