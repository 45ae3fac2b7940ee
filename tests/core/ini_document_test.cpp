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
        EXPECT_EQ(IniDocument(c.text).Value("RomPath"), c.romPath);
    }
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        document.SetValue("RomPath", "/new");
        EXPECT_EQ(document.Text(), c.after);
        EXPECT_EQ(IniDocument(document.Text()).Value("RomPath"), "/new");
    }
}

}  // namespace
}  // namespace velmora
