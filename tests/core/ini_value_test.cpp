// One INI value: what is written for a text, and what a written value reads as.
#include "settings/ini/ini_value.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(IniValueTest, EveryTextReadsBackByteForByte) {
    const std::string texts[] = {
        "",
        "-cheat 100% %s %d %1 %%",
        "a, b ,c",
        "semi;colon = equals # hash",
        "  leading and trailing spaces  ",
        "@ByteArray(not really)",
        "@@twice",
        "@",
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
        "/dir/r\xff",
        "\xff\xfe \xc3 \xe2\x82 \xed\xa0\x80",
        "\xff"
        "abc \x01"
        "f \x7f\x1b",
        std::string("nul\0"
                    "0a\0",
                    8),
        "line\nbreak\r\n\t\v\f\a\b",
        "\\xff \\n \\\\ \\",
        "\"",
        " \"a\" ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeIniValue(EncodeIniValue(text)), text);
    }
}

TEST(IniValueTest, WrittenFormIsTheOneQSettingsWrites) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"/usr/games/mame", "/usr/games/mame"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"-a,-b", "\"-a,-b\""},
        {" a ", "\" a \""},
        {"@x", "@@x"},
        {"C:\\roms", "C:\\\\roms"},
        {"tab\tnew\nline", "tab\\tnew\\nline"},
        {"\x01", "\\x1"},
        // A hex digit after a hex or NUL escape would be read as part of it.
        {std::string("\0b", 2), "\\0\\x62"},
        {"\xff"
         "a",
         "\\xff\\x61"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeIniValue(c.text), c.written);
    }
}

// A value edited by hand is the text it shows: commas, semicolons, quotes and backslashes that
// a writer would have escaped or quoted are the user's own characters.
TEST(IniValueTest, HandWrittenValuesReadAsTheyShow) {
    const struct {
        const char* written;
        const char* text;
    } cases[] = {
        {"-a 1, -b 2 ,-c", "-a 1, -b 2 ,-c"},
        {"-a ; -b", "-a ; -b"},
        {"-x=1", "-x=1"},
        {"-state \"my slot\" -window", "-state \"my slot\" -window"},
        {"\"a\" \"b\"", "\"a\" \"b\""},
        {"C:\\MAME\\roms", "C:\\MAME\\roms"},
        {"a\\", "a\\"},
        {"  -window  ", "-window"},
        {"\t-window\t", "-window"},
        {"@ByteArray(x)", "@ByteArray(x)"},
        {"/dir/r\xff", "/dir/r\xff"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(DecodeIniValue(c.written), c.text);
    }
}

}  // namespace
}  // namespace velmora
