// Reading the emulator's catalogue, and what the ROM list shows from it.
#include "ui/game_catalogue.h"

#include <gtest/gtest.h>

#include "fixtures/listfull_fixture.h"
#include "text/fold_case.h"

namespace velmora {
namespace {

const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};

TEST(GameCatalogueTest, ReadsWhatTheRealEmulatorPrints) {
    const std::optional<GameCatalogue> catalogue = GameCatalogue::Parse(testing::kMameListFull);
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_EQ(catalogue->Size(), 60u);  // every line after the heading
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
    EXPECT_EQ(GameCatalogue::Parse("Name:  Description:\r\nsf2   \"SF II\"\r\n")
                  ->FullNameOf("sf2.zip", kCodePage),
              "SF II");
}

TEST(FoldCaseTest, MakesCapitalsSmallAndLeavesEverythingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"Street FIGHTER 2", "street fighter 2"},
        {"\xc3\x89T\xc3\x89 \xc3\x97", "\xc3\xa9t\xc3\xa9 \xc3\x97"},  // ÉTÉ ×: the sign stays
        {"\xce\x94\xd0\x96\xd0\x81", "\xce\xb4\xd0\xb6\xd1\x91"},      // ΔЖЁ
        {"\xff\xc3", "\xff\xc3"},                                      // invalid bytes stay
        {"\xe2\x82\xac", "\xe2\x82\xac"},                              // €, three bytes
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(FoldCase(text), folded) << text;
    }
}

}  // namespace
}  // namespace velmora
