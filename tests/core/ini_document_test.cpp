// The text of a settings file: which lines hold the values, and what a change leaves alone.
#include "settings/ini/ini_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

TEST(IniDocumentTest, AnUnchangedDocumentIsTheTextItWasMadeFrom) {
    for (const std::string& text : std::vector<std::string>{
             "",
             "\n",
             "[General]\nRomPath=/r\n",
             "[General]\nRomPath=/r",
             "\xef\xbb\xbf[General]\r\nRomPath=/r\r\n",
             "junk without an equals sign\n\n\n; comment\n# comment\n[Other]\nk=v",
             std::string("nul\0bytes=\xff\n", 13),
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IniDocument(text).Text(), text);
    }
}

TEST(IniDocumentTest, TopLevelValuesAreTheKeysBeforeAnySectionAndThoseOfGeneral) {
    const struct {
        const char* text;
        std::optional<std::string> romPath;
    } cases[] = {
        {"RomPath=/top\n[Other]\nRomPath=/other\n", "/top"},
        {"[General]\nRomPath=/general\n", "/general"},
        {"[general]\nRomPath=/lower\n", "/lower"},
        {"[GENERAL]\nRomPath=/upper\n", "/upper"},
        {"[Other]\nRomPath=/other\n", std::nullopt},
        {"[General]\nRomPath=/first\n[Other]\n[General]\nRomPath=/last\n", "/last"},
        {"[General]\n; RomPath=/comment\n# RomPath=/hash\n", std::nullopt},
        {"[General]\n  RomPath  =  /blanks  \n", "/blanks"},
        {"[General]\nRomPath=/crlf\r\n", "/crlf"},
        {"[General]\nRomPath\n", std::nullopt},
        {"\xef\xbb\xbfRomPath=/bom\n", "/bom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IniDocument(c.text).Value(IniDocument::kGeneral, "RomPath"), c.romPath);
    }
}

// A value edited by hand is the text it shows: commas, semicolons, quotes and backslashes that
// a writer would have escaped or quoted are the user's own characters.
TEST(IniDocumentTest, HandWrittenValuesReadAsTheyShow) {
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"MameOptions=-a 1, -b 2 ,-c", "-a 1, -b 2 ,-c"},
        {"MameOptions=-a ; -b", "-a ; -b"},
        {"MameOptions=-a,-b", "-a,-b"},
        {"MameOptions=-x=1", "-x=1"},
        {"MameOptions=-state \"my slot\" -window", "-state \"my slot\" -window"},
        {"MameOptions=\"a\" \"b\"", "\"a\" \"b\""},
        {"MameOptions=C:\\MAME\\roms", "C:\\MAME\\roms"},
        {"MameOptions=a\\", "a\\"},
        {"MameOptions=  -window  ", "-window"},
        {"MameOptions=\t-window\t", "-window"},
        {"MameOptions=@ByteArray(x)", "@ByteArray(x)"},
        {"MameOptions=/dir/r\xff", "/dir/r\xff"},
        {"MameOptions=", ""},
        {"  MameOptions  =  -window", "-window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IniDocument(std::string("[General]\n") + c.line + "\n")
                      .Value(IniDocument::kGeneral, "MameOptions"),
                  c.value);
    }
}

// General keeps its keys among those before any section or in a [General] section; a section
// of its own is made at the end of the file.
TEST(IniDocumentTest, SettingAValueChangesOnlyTheLinesThatHoldIt) {
    const struct {
        const char* name;
        const char* section;
        const char* before;
        const char* after;
    } cases[] = {
        {"an empty file", "General", "", "[General]\nRomPath=/new\n"},
        {"in place", "General", "; mine\n[General]\nRomPath=/old\nOther=1\n",
         "; mine\n[General]\nRomPath=/new\nOther=1\n"},
        {"at the end of the section, before its blank lines", "General",
         "[General]\nOther=1\n\n[Other]\nk=v\n",
         "[General]\nOther=1\nRomPath=/new\n\n[Other]\nk=v\n"},
        {"a section of its own before the others", "General", "[Other]\nk=v\n",
         "[General]\nRomPath=/new\n\n[Other]\nk=v\n"},
        {"a later duplicate goes, since it would win", "General",
         "[General]\nRomPath=/a\nRomPath=/b\n", "[General]\nRomPath=/new\n"},
        {"the blank line before a last duplicate stays", "General",
         "[General]\nRomPath=a\n\nRomPath=b", "[General]\nRomPath=/new\n\n"},
        {"the file's own line ends", "General", "[General]\r\nOther=1\r\n",
         "[General]\r\nOther=1\r\nRomPath=/new\r\n"},
        {"a duplicate between a lone CR and a blank line stays, with the same value", "General",
         "RomPath=a\nk=v\rRomPath=b\n\n", "RomPath=/new\nk=v\rRomPath=/new\n\n"},
        {"duplicates after a line with a line feed all go", "General",
         "RomPath=a\nk=v\nRomPath=b\rRomPath=c\n\n", "RomPath=/new\nk=v\n\n"},
        {"another section in an empty file", "View", "", "[View]\nRomPath=/new\n"},
        {"another section at the end of the file, after a blank line", "View",
         "[General]\nRomPath=/r\n", "[General]\nRomPath=/r\n\n[View]\nRomPath=/new\n"},
        {"another section after a last line without a line end", "View", "[General]\nRomPath=/r",
         "[General]\nRomPath=/r\n\n[View]\nRomPath=/new\n"},
        {"another section, before its blank lines", "View", "[View]\nOther=0\n\n[General]\n",
         "[View]\nOther=0\nRomPath=/new\n\n[General]\n"},
        {"another section in place, the later duplicate gone", "View",
         "[View]\nRomPath=0\n[X]\n[View]\nRomPath=0\n", "[View]\nRomPath=/new\n[X]\n[View]\n"},
        {"another section with the file's own line ends", "View", "[General]\rRomPath=/r\r",
         "[General]\rRomPath=/r\r\r[View]\rRomPath=/new\r"},
        {"another section with the line ends of the line before", "View", "[General]\nRomPath=/r\r",
         "[General]\nRomPath=/r\r\r[View]\rRomPath=/new\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        document.SetValue(c.section, "RomPath", "/new");
        EXPECT_EQ(document.Text(), c.after);
        IniDocument again(document.Text());
        EXPECT_EQ(again.Value(c.section, "RomPath"), "/new");
        again.SetValue(c.section, "RomPath", "/new");
        EXPECT_EQ(again.Text(), c.after) << "setting it again changes nothing";
    }
}

// A section line begins with '[' and its name runs to the first ']'; only the name General, in
// any case, is the General section.
TEST(IniDocumentTest, SectionLinesAreReadAsQSettingsReadsThem) {
    const struct {
        const char* text;
        const char* section;
        std::optional<std::string> value;
    } cases[] = {
        {"[Other]\nk=v\n{general}\nRomPath=/x\n", "General", std::nullopt},
        {"[Other]\nk=v\n{general}\nRomPath=/x\n", "Other", "/x"},
        {"[General}\nRomPath=/x\n", "General", std::nullopt},
        {"[General}\nRomPath=/x\n", "General}", "/x"},
        {"{General]\nRomPath=/x\n", "General", "/x"},
        {"[ General ]\nRomPath=/x\n", "General", "/x"},
        {"[General] and more\nRomPath=/x\n", "General", "/x"},
        {"[General\nRomPath=/x\n", "General", "/x"},
        {"[%General]\nRomPath=/x\n", "General", std::nullopt},
        {"  [Other]  \nRomPath=/x\n", "Other", "/x"},
        {"[Other]\nRomPath=/x\n", "other", std::nullopt},
        {"[Other]\nRomPath=/a\n[Next]\n[Other]\nRomPath=/b\n", "Other", "/b"},
        {"[Other]\rRomPath=/a\r[General]\rRomPath=/cr\r", "General", "/cr"},
        {"[General]\r\rRomPath=/cr", "General", "/cr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.section);
        EXPECT_EQ(IniDocument(c.text).Value(c.section, "RomPath"), c.value);
    }
}

// A line that only looks like a section line is not one: saving never puts the values where
// they cannot be read, and saving again changes nothing.
TEST(IniDocumentTest, ValuesGoWhereTheyAreReadAndSavingAgainChangesNothing) {
    for (const std::string text : {"[Other]\nk=v\n{general}\n", "[General}\nk=v\n"}) {
        SCOPED_TRACE(text);
        IniDocument once(text);
        once.SetValue(IniDocument::kGeneral, "RomPath", "/new");
        EXPECT_EQ(once.Text(), "[General]\nRomPath=/new\n\n" + text);
        IniDocument twice(once.Text());
        twice.SetValue(IniDocument::kGeneral, "RomPath", "/new");
        EXPECT_EQ(twice.Text(), once.Text());
        EXPECT_EQ(twice.Value(IniDocument::kGeneral, "RomPath"), "/new");
        EXPECT_EQ(twice.Value("Other", "k"), IniDocument(text).Value("Other", "k"));
    }
}

TEST(IniDocumentTest, ASectionOfItsOwnKeepsItsKeysApartFromGeneral) {
    IniDocument document("RomPath=/r\n[Window]\nGeometry=1\nSplit=2\nGeometry=3\n\n[Other]\n");
    EXPECT_EQ(document.Values("Window"), (std::vector<std::pair<std::string, std::string>>{
                                             {"Geometry", "3"}, {"Split", "2"}}));
    EXPECT_EQ(document.Values(IniDocument::kGeneral),
              (std::vector<std::pair<std::string, std::string>>{{"RomPath", "/r"}}));
    EXPECT_TRUE(document.Values("Missing").empty());
}

}  // namespace
}  // namespace velmora
