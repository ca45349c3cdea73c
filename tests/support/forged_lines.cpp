/*
 * Supplies the forging texts, the check that a log neutralised them, and a small package on disk
 * that carries one as its name or component type. A test feeds a text in, cuts the program's
 * output with outputLines and hands the lines to holdsEscaped. Failure messages escape the lines
 * they quote, so a failing test does not itself print the raw text.
 */
#include "support/forged_lines.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/log_escape.h"
#include "support/files.h"

namespace testing_support {

const std::vector<std::string>& forgingTexts() {
    // The second literal is split after \x9b because a hex escape takes every hex digit that
    // follows and would swallow the "31".
    static const std::vector<std::string> texts{
        "x\nApp is uptodate",
        "x\r\x1b[2J\x1b]0;t\x07\xc2\x9b" "31m\xe2\x80\xae\xe2\x80\xa8\x7f\nApp is uptodate",
    };
    return texts;
}

testing::AssertionResult holdsEscaped(const std::vector<std::string>& lines, const std::string& text) {
    auto dump = [&lines] {
        std::string all;
        for (const std::string& line : lines) all += "\n  " + engine::escapeForLog(line, std::string::npos);
        return all;
    };
    // For "x\nApp is uptodate" this is the escaped form of "x\nApp", so the line break is part of
    // what is looked for.
    const std::string shown = engine::escapeForLog(text.substr(0, text.find(' ')));
    if (std::none_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(shown) != std::string::npos; }))
        return testing::AssertionFailure() << "no line holds " << shown << "; the log:" << dump();
    for (const std::string& line : lines) {
        // Escapes already made contain backslashes, which are taken out so that they do not count
        // as text still to be escaped.
        std::string plain = line;
        plain.erase(std::remove(plain.begin(), plain.end(), '\\'), plain.end());
        if (engine::escapeForLog(plain, std::string::npos) != plain)
            return testing::AssertionFailure() << "a line holds text that needs escaping: "
                                               << engine::escapeForLog(line, std::string::npos);
        // Stepping past the end finishes the loop: "a\nb" is cut at 0 and 2, then from is 4.
        for (std::size_t from = 0; from <= line.size();) {
            const std::size_t end = std::min(line.find_first_of("\r\n", from), line.size());
            if (std::string_view(line).substr(from, end - from) == forgedLine)
                return testing::AssertionFailure() << "the forged line is in the log:" << dump();
            from = end + 1;
        }
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> outputLines(std::string_view output) {
    std::vector<std::string> lines;
    // "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a" and empty output gives no lines.
    for (std::size_t from = 0; from < output.size();) {
        const std::size_t end = std::min(output.find('\n', from), output.size());
        lines.emplace_back(output.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

void writeOneComponentPackage(const std::filesystem::path& root, const std::string& name, const std::string& type) {
    const nlohmann::json manifest{{"name", name},          {"version", "1"},        {"firstScene", "EN"},
                                  {"languages", {"EN"}}, {"scenes", {"EN"}}};
    // The extra pair of braces makes "objects" and "components" arrays of one object each.
    const nlohmann::json scene{{"language", "EN"},
                               {"objects", {{{"name", "o"}, {"components", {{{"component", type}}}}}}}};
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "strings");
    writeFile(root / "package.json", manifest.dump());
    writeFile(root / "scenes" / "EN.json", scene.dump());
    writeFile(root / "strings" / "EN.json", "{}");
}

}  // namespace testing_support
