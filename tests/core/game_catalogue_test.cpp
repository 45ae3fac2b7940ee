// Reading the emulator's catalogue, and what the ROM list shows from it.
#include "ui/game_catalogue.h"

#include <gtest/gtest.h>

#include "fixtures/listfull_fixture.h"

namespace velmora {
namespace {

// The code page is passed to FullNameOf so that entry names are walked by characters of the code
// page.
const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};

TEST(GameCatalogueTest, ReadsWhatTheRealEmulatorPrints) {
    // The fixture holds a heading line followed by 60 machine lines.
    const std::optional<GameCatalogue> catalogue = GameCatalogue::Parse(testing::kMameListFull);
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_EQ(catalogue->Size(), 60u);  // every line after the heading
    // An entry is matched on its name with a .zip or .7z extension, or none, ignoring case
    // (SF2.ZIP). "sf2.zip.bak", a text file and the empty entry give an empty full name. A
    // description keeps its inner double quotes and non-ASCII bytes.
    const std::pair<const char*, const char*> names[] = {
        {"sf2.zip", "Street Fighter II: The World Warrior (World 910522)"},
        {"pacman.zip", "Pac-Man (Midway)"},
        {"pong.7z", "Pong (Rev E) [TTL]"},
        {"005.zip", "005"},
        {"cc10.zip", "Chess Challenger \"10\" (model CCX, rev. B)"},
        {"attache816.zip", "Attach\xc3\xa9 8:16"},
        {"SF2.ZIP", "Street Fighter II: The World Warrior (World 910522)"},
        {"sf2", "Street Fighter II: The World Warrior (World 910522)"},
        {"sf2.zip.bak", ""},
        {"readme.txt", ""},
        {"", ""},
    };
    for (const auto& [entry, fullName] : names) {
        EXPECT_EQ(catalogue->FullNameOf(entry, kCodePage), fullName) << entry;
    }
}

TEST(GameCatalogueTest, AnythingButACatalogueGivesNoNames) {
    // Parse refuses each of these: no text, blank lines, an error message, a description without
    // quotes, an unclosed quote, a line with no name, machine lines with no heading, and a name
    // with no blank before its quoted description.
    const char* const answers[] = {
        "",
        "\n\n",
        "Unknown command line option: -listfull\n",
        "Name:             Description:\nsf2               Street Fighter II\n",
        "Name:             Description:\nsf2               \"Street Fighter II\n",
        "Name:             Description:\n\"Street Fighter II\"\n",
        "sf2               \"Street Fighter II\"\n",
        "Name:             Description:\nsf2\"Street Fighter II\"\n",
    };
    for (const char* answer : answers) {
        EXPECT_FALSE(GameCatalogue::Parse(answer).has_value()) << answer;
    }
    // A catalogue with no machines is still one; CR LF line ends are read too.
    EXPECT_EQ(GameCatalogue::Parse("Name:             Description:\n")->Size(), 0u);
    // The heading is recognised with fewer blanks between its two words, and CR LF line ends are
    // stripped from the description.
    EXPECT_EQ(GameCatalogue::Parse("Name:  Description:\r\nsf2   \"SF II\"\r\n")
                  ->FullNameOf("sf2.zip", kCodePage),
              "SF II");
}

}  // namespace
}  // namespace velmora
