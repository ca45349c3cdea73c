/*
 * Pins down how settings text is read and written. Reading splits one object into a map of its
 * text values and a list of the keys that hold other types, and turns down input that is not
 * exactly one complete object. Writing takes such a map and gives text that reads back to the same
 * map, except where invalid UTF-8 had to be replaced.
 */
#include "platform/engine/settings_text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ReadCase {
    const char* name;
    // Not a C string, since two rows hold a zero byte; they pass their length, 5 and 12, so that
    // the bytes after the zero are kept.
    std::string bytes;
    // Rows with false expect both collections empty, even where "Lang" was complete before the
    // text broke off.
    bool isObject;
    std::map<std::string, std::string> values;
    // Compared as a vector, so the order counts: keys come as they stand in the text.
    std::vector<std::string> otherKeys;
};

TEST(SettingsText, ReadsTheTextValuesOfOneObjectAndNamesTheRest) {
    // Balanced, so the key after it must still be read. A reader that recursed once per bracket
    // could run out of stack at this depth.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::vector<ReadCase> cases = {
        {"an earlier version's file", "{\n  \"Lang\": \"AR\",\n  \"Update\": \"2\"\n}\n", true, {{"Lang", "AR"}, {"Update", "2"}}, {}},
        {"empty object", "{}", true, {}, {}},
        {"escapes", R"({"a\nb": "\u00e9\t"})", true, {{"a\nb", "\xc3\xa9\t"}}, {}},
        {"repeated key: the last wins", R"({"Lang": "AR", "Lang": "EN"})", true, {{"Lang", "EN"}}, {}},
        {"other types", R"({"n": 1, "f": 2.5, "t": true, "z": null, "a": ["x"], "o": {"k": "v"}, "s": "kept"})", true,
         {{"s", "kept"}}, {"n", "f", "t", "z", "a", "o"}},
        {"a text value replaced by another type", R"({"Lang": "AR", "Lang": 3})", true, {}, {"Lang"}},
        {"deep nesting inside a value", "{\"deep\": " + deep + ", \"Lang\": \"FR\"}", true, {{"Lang", "FR"}}, {"deep"}},
        {"deep nesting without an end", "{\"deep\": " + std::string(200000, '['), false, {}, {}},
        {"nothing", "", false, {}, {}},
        {"white space only", " \n\t", false, {}, {}},
        {"an array", "[\"a\"]", false, {}, {}},
        {"a bare text", "\"Lang\"", false, {}, {}},
        {"a number", "42", false, {}, {}},
        {"unterminated", "{\"Lang\": \"AR\"", false, {}, {}},
        {"text after the object", "{} {}", false, {}, {}},
        {"a zero byte and more after the object", std::string("{}\0{}", 5), false, {}, {}},
        {"a zero byte inside a text", std::string("{\"a\": \"x\0y\"}", 12), false, {}, {}},
        {"invalid UTF-8 inside a text", "{\"a\": \"caf\xe9\"}", false, {}, {}},
        {"a comment", "{} // note", false, {}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsText text = readSettingsText(c.bytes);
        EXPECT_EQ(text.isObject, c.isObject);
        EXPECT_EQ(text.values, c.values);
        EXPECT_EQ(text.otherKeys, c.otherKeys);
    }
}

TEST(SettingsText, WritesWhatItReadsBackInTheFormOfEarlierVersions) {
    const std::map<std::string, std::string> values = {{"Lang", "AR"}, {"quote \"and\" line\n", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"}};
    const WrittenSettings written = writeSettingsText(values);
    EXPECT_TRUE(written.repairedKeys.empty());
    // Keys come in map order; quotes and line breaks are escaped, while Arabic stays as plain
    // UTF-8 bytes.
    EXPECT_EQ(written.text, "{\n  \"Lang\": \"AR\",\n  \"quote \\\"and\\\" line\\n\": \"\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\"\n}\n");
    EXPECT_EQ(readSettingsText(written.text).values, values);
    EXPECT_EQ(writeSettingsText({}).text, "{}\n");
}

TEST(SettingsText, TextThatIsNotValidUtf8IsWrittenWithReplacementsAndNamed) {
    const std::string fffd = "\xef\xbf\xbd";
    const WrittenSettings written = writeSettingsText({{"Lang", "EN"}, {"Name", "caf\xe9"}, {"k\x80", "v"}, {"k" + fffd, "valid"}});
    // Keys are named by their original bytes, whether the key itself or only its value was
    // repaired.
    EXPECT_EQ(written.repairedKeys, (std::vector<std::string>{"Name", "k\x80"}));
    // A repaired key that comes out the same as a valid one does not replace its value.
    EXPECT_EQ(readSettingsText(written.text).values,
              (std::map<std::string, std::string>{{"Lang", "EN"}, {"Name", "caf" + fffd}, {"k" + fffd, "valid"}}));
}

}  // namespace
