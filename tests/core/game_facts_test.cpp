// The mark of each entry, the two views, and how the list words what it knows of a game.
#include "ui/game_facts.h"

#include <gtest/gtest.h>

#include "fixtures/mame_answers_fixture.h"

namespace velmora {
namespace {

// Every lookup below reads entry names with this double-byte code page, which tells
// IsShiftJisLeadByte's lead bytes apart from single-byte characters.
const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};

// The catalogue knows six sets, and each quoted description becomes the full name shown in rows
// and tooltips; readme.txt and "pac man" match no set, so they count as not a machine.
std::shared_ptr<const GameCatalogue> Catalogue() {
    return std::make_shared<const GameCatalogue>(
        *GameCatalogue::Parse("Name:             Description:\n"
                              "pacman            \"Pac-Man (Midway)\"\n"
                              "puckman           \"Puck Man (Japan set 1)\"\n"
                              "pong              \"Pong (Rev E) [TTL]\"\n"
                              "galaga            \"Galaga (Namco rev. B)\"\n"
                              "namco51           \"Namco 51xx\"\n"
                              "mspacman          \"Ms. Pac-Man\"\n"));
}

// galaga has a catalogue line but neither details nor a verdict, which is why it stays unmarked,
// while namco51 is marked by its details even though its verdict says it runs.
GameFacts Facts() {
    MachineDetailsMap details;
    details["pacman"].year = "1980";
    details["pacman"].manufacturer = "Namco (Midway license)";
    details["pacman"].cloneOf = "puckman";
    details["namco51"].isDevice = true;
    details["namco51"].runnable = false;
    details["mspacman"].year = "1981";
    details["mspacman"].emulation = MachineDetails::Emulation::Preliminary;
    // pacman's verdict is parsed from the emulator's captured answer for pacman, so its lines are
    // the ones the tooltip test below expects word for word; the other verdicts are built by hand
    // with no lines.
    const testing::CapturedVerifyRoms& pacman = testing::MameVerifyRoms("pacman");
    CheckedVerdicts verdicts;
    verdicts["pacman"].verdict =
        ParseVerifyRoms(pacman.output, pacman.errors, pacman.exitStatus)->at("pacman");
    verdicts["pong"].verdict = RomVerdict{RomVerdict::State::Runs, true, "", {}};
    verdicts["puckman"].verdict = RomVerdict{RomVerdict::State::Runs, false, "", {}};
    verdicts["namco51"].verdict = RomVerdict{RomVerdict::State::Runs, false, "", {}};
    // Unlike pacman, this verdict carries no lines, and its tooltip below gives a sentence in
    // their place.
    verdicts["mspacman"].verdict = RomVerdict{RomVerdict::State::CannotRun, false, "", {}};
    return GameFacts(Catalogue(), std::make_shared<const MachineDetailsMap>(std::move(details)),
                     std::make_shared<const CheckedVerdicts>(std::move(verdicts)));
}

// The entries in list order, with case ignored; PONG.7Z must still find the set pong, and
// readme.txt is a file the emulator has no set for.
const char* const kEntries[] = {"galaga.zip", "mspacman.zip", "namco51.zip", "pacman.zip",
                                "PONG.7Z",    "puckman.zip",  "readme.txt"};

// The mark comes from several sources: none without a verdict (galaga), not a machine for a device
// even when its verdict runs (namco51), and the verdict's state otherwise, with the name matched
// case-blind and with the extension dropped.
TEST(GameFactsTest, EachEntryGetsTheMarkOfWhatTheEmulatorSaid) {
    const GameFacts facts = Facts();
    const std::pair<const char*, EntryMark> marks[] = {
        {"galaga.zip", EntryMark::None},  // not checked yet
        {"mspacman.zip", EntryMark::CannotRun},
        {"namco51.zip", EntryMark::NotAMachine},  // a device's ROMs
        {"pacman.zip", EntryMark::CannotRun},
        {"PONG.7Z", EntryMark::Runs},
        {"puckman.zip", EntryMark::Runs},
        {"readme.txt", EntryMark::NotAMachine},
        {"pac man.zip", EntryMark::NotAMachine},
    };
    for (const auto& [entry, mark] : marks) {
        EXPECT_EQ(facts.Of(entry, kCodePage).mark, mark) << entry;
    }
    // Before the emulator has answered, the list is the plain list of files.
    for (const char* entry : kEntries) {
        // A default GameFacts holds no catalogue, details or verdicts, so even readme.txt gets no
        // mark and no text until the emulator has answered.
        const EntryFacts none = GameFacts().Of(entry, kCodePage);
        EXPECT_EQ(none.mark, EntryMark::None) << entry;
        EXPECT_EQ(RowExtraText(none), "") << entry;
        EXPECT_EQ(ToolTipText(none), "") << entry;
    }
}

// The first option hides everything not known to run but keeps unchecked galaga; the second hides
// only pacman, whose details name puckman as its parent.
TEST(GameFactsTest, TheViewsShowWhatCanRunAndTheSetsThatAreNoClones) {
    const struct {
        ViewOptions options;
        std::vector<std::string> shown;
    } views[] = {
        {{false, false},
         {"galaga.zip", "mspacman.zip", "namco51.zip", "pacman.zip", "PONG.7Z", "puckman.zip",
          "readme.txt"}},
        {{true, false}, {"galaga.zip", "PONG.7Z", "puckman.zip"}},
        {{false, true},
         {"galaga.zip", "mspacman.zip", "namco51.zip", "PONG.7Z", "puckman.zip", "readme.txt"}},
        {{true, true}, {"galaga.zip", "PONG.7Z", "puckman.zip"}},
    };
    const GameFacts facts = Facts();
    for (const auto& view : views) {
        std::vector<std::string> shown;
        for (const char* entry : kEntries) {
            if (IsShown(facts.Of(entry, kCodePage), view.options)) {
                shown.push_back(entry);
            }
        }
        EXPECT_EQ(shown, view.shown) << view.options.onlyGamesThatRun << view.options.hideClones;
    }
    // A clone known only from the verdict's "[parent]" is one too.
    EntryFacts clone;
    const RomVerdict verdict{RomVerdict::State::Runs, false, "puckman", {}};
    clone.verdict = &verdict;
    EXPECT_FALSE(IsShown(clone, {false, true}));
}

// The row cuts the manufacturer before " (", giving "Namco", while the tooltip keeps "Namco
// (Midway license)" and then adds the emulator's lines after "Cannot run:".
TEST(GameFactsTest, TheRowTheTooltipAndTheScreenReaderSayWhatTheGameIs) {
    const GameFacts facts = Facts();
    const EntryFacts pacman = facts.Of("pacman.zip", kCodePage);
    EXPECT_EQ(RowExtraText(pacman),
              "Pac-Man (Midway)  1980 \xC2\xB7 Namco \xC2\xB7 clone of puckman");
    EXPECT_EQ(ToolTipText(pacman),
              "Pac-Man (Midway)\n"
              "1980 \xC2\xB7 Namco (Midway license) \xC2\xB7 clone of puckman\n"
              "Cannot run:\n"
              "pacman.6e (4096 bytes) - INCORRECT CHECKSUM:\n"
              "EXPECTED: CRC(c1e6ab10) SHA1(e87e059c5be45753f7e9f33dff851f16d6751181)\n"
              "   FOUND: CRC(c71c0011)\n"
              "pacman.6f (4096 bytes) - NOT FOUND\n"
              "pacman.6h (4096 bytes) - NOT FOUND\n"
              "pacman.6j (4096 bytes) - NOT FOUND\n"
              "pacman.5e (4096 bytes) - NOT FOUND\n"
              "pacman.5f (4096 bytes) - NOT FOUND\n"
              "82s123.7f (32 bytes) - INCORRECT CHECKSUM:\n"
              "EXPECTED: CRC(2fc650bd) SHA1(8d0268dee78e47c712202b0ec4f1f51109b1f2a5)\n"
              "   FOUND: CRC(bc4920d8)\n"
              "82s126.4a (256 bytes) - NOT FOUND (puckman)\n"
              "82s126.1m (256 bytes) - NOT FOUND (puckman)\n"
              "82s126.3m (256 bytes) - NOT FOUND (puckman)");
    // The screen reader joins the entry name, the full name, the mark in words and the row's short
    // details with commas.
    EXPECT_EQ(AccessibleText("pacman.zip", pacman),
              "pacman.zip, Pac-Man (Midway), cannot run, 1980 \xC2\xB7 Namco \xC2\xB7 clone of "
              "puckman");
    // Each tooltip ends with a sentence for its mark, and galaga, which is unmarked, shows only
    // its description; a device shows "device" where a game shows year and maker.
    const std::pair<const char*, const char*> tooltips[] = {
        {"PONG.7Z", "Pong (Rev E) [TTL]\nRuns."},
        {"puckman.zip", "Puck Man (Japan set 1)\nRuns."},
        {"mspacman.zip",
         "Ms. Pac-Man\n1981 \xC2\xB7 not working\nCannot run: the emulator found none of its "
         "files."},
        {"namco51.zip",
         "Namco 51xx\ndevice\nNot a machine: the ROMs of a device that other sets "
         "use."},
        {"readme.txt", "Not a machine: the emulator knows no set of this name."},
        {"galaga.zip", "Galaga (Namco rev. B)"},
    };
    for (const auto& [entry, tooltip] : tooltips) {
        EXPECT_EQ(ToolTipText(facts.Of(entry, kCodePage)), tooltip) << entry;
    }
    EXPECT_EQ(AccessibleText("readme.txt", facts.Of("readme.txt", kCodePage)),
              "readme.txt, not a machine");
    // In the row, emulation that does not work stands apart from the rest of the details.
    const RowTexts mspacman = RowTextsOf(facts.Of("mspacman.zip", kCodePage));
    EXPECT_EQ(mspacman.fullName, "Ms. Pac-Man");
    EXPECT_EQ(mspacman.about, "1981");
    EXPECT_EQ(mspacman.emulation, "not working");
    EXPECT_TRUE(mspacman.notWorking);
    EXPECT_FALSE(RowTextsOf(pacman).notWorking);
    EXPECT_EQ(RowTextsOf(pacman).about, "1980 \xC2\xB7 Namco \xC2\xB7 clone of puckman");
    EXPECT_EQ(AccessibleText("galaga.zip", facts.Of("galaga.zip", kCodePage)),
              "galaga.zip, Galaga (Namco rev. B)");
}

// Of 25 lines the tooltip keeps the first 20 (rom0 to rom19) and replaces the other 5 with a
// count.
TEST(GameFactsTest, AVeryLongListOfMissingFilesIsCut) {
    RomVerdict verdict{RomVerdict::State::CannotRun, false, "", {}};
    for (int i = 0; i < 25; ++i) {
        verdict.lines.push_back("big         : rom" + std::to_string(i) + " - NOT FOUND");
    }
    EntryFacts facts;
    facts.mark = EntryMark::CannotRun;
    facts.verdict = &verdict;
    const std::string tooltip = ToolTipText(facts);
    EXPECT_NE(tooltip.find("rom19 - NOT FOUND\n\xE2\x80\xA6 and 5 more lines"), std::string::npos)
        << tooltip;
    EXPECT_EQ(tooltip.find("rom20"), std::string::npos);
    verdict.lines.resize(21);  // one more line is shown rather than announced
    EXPECT_NE(ToolTipText(facts).find("rom20 - NOT FOUND"), std::string::npos);
}

// CheckingText groups digits in threes with commas, so 999 stays bare and 1234567 becomes
// 1,234,567.
TEST(GameFactsTest, TheProgressIsCountedInThousands) {
    const std::tuple<std::size_t, std::size_t, const char*> cases[] = {
        {1200, 3035, "Checking sets: 1,200 of 3,035"},
        {0, 1, "Checking sets: 0 of 1"},
        {999, 1000, "Checking sets: 999 of 1,000"},
        {123456, 1234567, "Checking sets: 123,456 of 1,234,567"},
    };
    for (const auto& [done, total, text] : cases) {
        EXPECT_EQ(CheckingText(done, total), text);
    }
}

}  // namespace
}  // namespace velmora
