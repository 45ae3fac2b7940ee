// The text of a settings file: which lines hold the values, and what a change leaves alone.
#include "settings/ini/ini_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// The text must come back byte for byte, BOM, CR line ends, a missing last line end and lines that
// are not settings included; the length 13 also takes the literal's closing NUL, so that text ends
// in a NUL byte.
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

// Keys before the first section and keys under General, in any case, are read as General; the last
// of several wins, comment lines and lines without '=' give nothing, and blanks, a trailing CR and
// a leading BOM are dropped.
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

// Each case checks the exact new text and then parses it again, so a change that looks right but
// does not read back as "/new" still fails.
TEST(IniDocumentTest, SettingAValueChangesOnlyTheLinesThatHoldIt) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"an empty file", "", "[General]\nRomPath=/new\n"},
        {"in place", "; mine\n[General]\nRomPath=/old\nOther=1\n",
         "; mine\n[General]\nRomPath=/new\nOther=1\n"},
        {"at the end of the section, before its blank lines",
         "[General]\nOther=1\n\n[Other]\nk=v\n",
         "[General]\nOther=1\nRomPath=/new\n\n[Other]\nk=v\n"},
        {"a section of its own before the others", "[Other]\nk=v\n",
         "[General]\nRomPath=/new\n\n[Other]\nk=v\n"},
        {"a later duplicate goes, since it would win", "[General]\nRomPath=/a\nRomPath=/b\n",
         "[General]\nRomPath=/new\n"},
        {"the file's own line ends", "[General]\r\nOther=1\r\n",
         "[General]\r\nOther=1\r\nRomPath=/new\r\n"},
    };
    // With no General line, the new section goes first and a blank line parts it from the rest,
    // while an existing section gains the key after its last key and before its blank lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        document.SetValue(IniDocument::kGeneral, "RomPath", "/new");
        EXPECT_EQ(document.Text(), c.after);
        EXPECT_EQ(IniDocument(document.Text()).Value(IniDocument::kGeneral, "RomPath"), "/new");
    }
}

// A section line begins with '[' and its name runs to the first ']'; only the name General, in
// any case, is the General section.
TEST(IniDocumentTest, SectionLinesAreReadAsQSettingsReadsThem) {
    // "{general}" is not a section line, so RomPath stays in Other; "[General}" has no ']', so its
    // name runs to the line end and is "General}"; names other than General match only in their
    // own case.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.section);
        EXPECT_EQ(IniDocument(c.text).Value(c.section, "RomPath"), c.value);
    }
}

// A line that only looks like a section line is not one: saving never puts the values where
// they cannot be read, and saving again changes nothing.
TEST(IniDocumentTest, ValuesGoWhereTheyAreReadAndSavingAgainChangesNothing) {
    // Neither text holds a line that reads as General, so SetValue adds a real section in front; a
    // second save finds that section and leaves the text as it is, and Other's values stay
    // unchanged.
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

// Values lists each key once in the order first seen, with the last value, so Geometry stays first
// with 3; a section that is absent gives an empty list.
TEST(IniDocumentTest, ASectionOfItsOwnKeepsItsKeysApartFromGeneral) {
    IniDocument document("RomPath=/r\n[Window]\nGeometry=1\nSplit=2\nGeometry=3\n\n[Other]\n");
    EXPECT_EQ(document.Values("Window"), (std::vector<std::pair<std::string, std::string>>{
                                             {"Geometry", "3"}, {"Split", "2"}}));
    EXPECT_EQ(document.Values(IniDocument::kGeneral),
              (std::vector<std::pair<std::string, std::string>>{{"RomPath", "/r"}}));
    EXPECT_TRUE(document.Values("Missing").empty());
}

// A new section goes at the end after one blank line, and a last line without a line end gets one
// first; the new line takes the line end of the line before it, so a CR-only file gets CR and a
// mixed file follows its last line.
TEST(IniDocumentTest, SettingAValueOfASectionOfItsOwn) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"an empty file", "", "[View]\nHideClones=1\n"},
        {"at the end of the file, after a blank line", "[General]\nRomPath=/r\n",
         "[General]\nRomPath=/r\n\n[View]\nHideClones=1\n"},
        {"after a last line without a line end", "[General]\nRomPath=/r",
         "[General]\nRomPath=/r\n\n[View]\nHideClones=1\n"},
        {"in the section, before its blank lines", "[View]\nOther=0\n\n[General]\n",
         "[View]\nOther=0\nHideClones=1\n\n[General]\n"},
        {"in place, the later duplicate gone", "[View]\nHideClones=0\n[X]\n[View]\nHideClones=0\n",
         "[View]\nHideClones=1\n[X]\n[View]\n"},
        {"with the file's own line ends", "[General]\rRomPath=/r\r",
         "[General]\rRomPath=/r\r\r[View]\rHideClones=1\r"},
        {"with the line ends of the line before", "[General]\nRomPath=/r\r",
         "[General]\nRomPath=/r\r\r[View]\rHideClones=1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        document.SetValue("View", "HideClones", "1");
        EXPECT_EQ(document.Text(), c.after);
        EXPECT_EQ(IniDocument(document.Text()).Value("View", "HideClones"), "1");
    }
}

}  // namespace
}  // namespace velmora
