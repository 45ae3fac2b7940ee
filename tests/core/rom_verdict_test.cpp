// Reading the emulator's verdicts on ROM sets, from answers captured from the real emulator.
#include "ui/rom_verdict.h"

#include <gtest/gtest.h>

#include "fixtures/mame_answers_fixture.h"

namespace velmora {
namespace {

using State = RomVerdict::State;
using testing::MameVerifyRoms;

// IsShiftJisLeadByte tells which bytes begin a two-byte character, and SetNameOf reads entry names
// with it.
const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};

// Hands the captured standard output, standard error and exit status to ParseVerifyRoms together.
std::optional<RomVerdicts> Parse(const testing::CapturedVerifyRoms& captured) {
    return ParseVerifyRoms(captured.output, captured.errors, captured.exitStatus);
}

// verdicts is the total number expected in each captured answer, and sets spot-checks some of
// them. lines counts the emulator's own lines kept for a set.
TEST(RomVerdictTest, ReadsWhatTheRealEmulatorSaysOfEachSet) {
    struct Expected {
        const char* set;
        State state;
        bool bestAvailable;
        const char* parent;
        std::size_t lines;
    };
    const struct {
        const char* asked;
        std::size_t verdicts;
        std::vector<Expected> sets;
    } cases[] = {
        {"pong", 1, {{"pong", State::Runs, true, "", 0}}},
        {"pacman", 1, {{"pacman", State::CannotRun, false, "puckman", 14}}},
        {"galaga", 1, {{"galaga", State::CannotRun, false, "", 0}}},
        {"readme", 1, {{"readme", State::NotAMachine, false, "", 0}}},
        // Asked about several at once, the emulator does not name galaga, of which it found
        // nothing; a set without a good dump runs as the best available.
        {"several",
         4,
         {{"4d30", State::Runs, true, "", 1},
          {"beena", State::Runs, true, "", 1},
          {"pacman", State::CannotRun, false, "puckman", 14},
          {"pong", State::Runs, true, "", 0}}},
        {"star",
         198,
         {{"pacman", State::CannotRun, false, "puckman", 14},
          {"pong", State::Runs, true, "", 0},
          {"a2600p", State::Runs, true, "a2600", 0}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.asked);
        const std::optional<RomVerdicts> verdicts = Parse(MameVerifyRoms(each.asked));
        ASSERT_TRUE(verdicts.has_value());
        EXPECT_EQ(verdicts->size(), each.verdicts);
        // galaga gets a verdict only in the answer asked about it alone, where it is CannotRun.
        EXPECT_EQ(verdicts->count("galaga"), each.asked == std::string("galaga") ? 1u : 0u);
        for (const Expected& expected : each.sets) {
            SCOPED_TRACE(expected.set);
            const auto found = verdicts->find(expected.set);
            ASSERT_NE(found, verdicts->end());
            EXPECT_EQ(found->second.state, expected.state);
            EXPECT_EQ(found->second.bestAvailable, expected.bestAvailable);
            EXPECT_EQ(found->second.parent, expected.parent);
            EXPECT_EQ(found->second.lines.size(), expected.lines);
        }
    }
}

TEST(RomVerdictTest, KeepsTheEmulatorsOwnLinesAboutMissingAndWrongFiles) {
    const std::optional<RomVerdicts> verdicts = Parse(MameVerifyRoms("pacman"));
    ASSERT_TRUE(verdicts.has_value());
    const std::vector<std::string>& lines = verdicts->at("pacman").lines;
    ASSERT_EQ(lines.size(), 14u);
    // Each problem keeps the emulator's wording. An INCORRECT CHECKSUM line is followed by its
    // EXPECTED and FOUND lines.
    EXPECT_EQ(lines[0], "pacman      : pacman.6e (4096 bytes) - INCORRECT CHECKSUM:");
    EXPECT_EQ(lines[1], "EXPECTED: CRC(c1e6ab10) SHA1(e87e059c5be45753f7e9f33dff851f16d6751181)");
    EXPECT_EQ(lines[2], "   FOUND: CRC(c71c0011)");
    EXPECT_EQ(lines[3], "pacman      : pacman.6f (4096 bytes) - NOT FOUND");
    EXPECT_EQ(lines[13], "pacman      : 82s126.3m (256 bytes) - NOT FOUND (puckman)");
    // The complaints about the empty galaga.zip on standard error belong to no verdict.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("unzip"), std::string::npos) << line;
    }
}

// No good dump can be had here, so this answer is written as the emulator prints one.
TEST(RomVerdictTest, AGoodSetRuns) {
    const std::optional<RomVerdicts> verdicts =
        ParseVerifyRoms("romset puckman is good\nromset pacman [puckman] is good\n",
                        "2 romsets found, 2 were OK.\n", 0);
    ASSERT_TRUE(verdicts.has_value());
    // A set reported good gets Runs, no best-available mark and no lines. The name in brackets
    // becomes its parent.
    EXPECT_EQ(verdicts->at("puckman"), (RomVerdict{State::Runs, false, "", {}}));
    EXPECT_EQ(verdicts->at("pacman"), (RomVerdict{State::Runs, false, "puckman", {}}));
}

// Each answer must give nullopt. The causes are missing or mismatched counts, a signal or fatal
// status, an unknown option, a "No matching systems" error, a "not found" with status 0, a listing
// instead of verdicts, and an unparsable count.
TEST(RomVerdictTest, AnythingButAWholeAnswerGivesNoVerdicts) {
    const testing::CapturedVerifyRoms& several = MameVerifyRoms("several");
    // substr keeps everything before the last "romset pong", so the verdicts are cut short while
    // the errors still hold the full count.
    const std::string_view cut = several.output.substr(0, several.output.rfind("romset pong"));
    const struct {
        const char* what;
        std::string_view output;
        std::string_view errors;
        int status;
    } answers[] = {
        {"nothing", "", "", 0},
        {"cut short", cut, several.errors, several.exitStatus},
        {"no count", several.output, "", several.exitStatus},
        {"a count that does not add up", several.output, "5 romsets found, 3 were OK.\n", 2},
        {"ended by a signal", several.output, several.errors, -1},
        {"a fatal error", several.output, several.errors, 3},
        {"an unknown option", "", "Unknown option: -verifyroms\n", 1},
        {"no such machine among verdicts", several.output,
         "No matching systems found for 'readme'\n", 5},
        {"not found with a good status", "", "romset \"galaga\" not found!\n", 0},
        {"a list of names", "Name:             Description:\npong  \"Pong\"\n", "", 0},
        {"a broken count", "romset pong is good\n", "1x romsets found, 1 were OK.\n", 0},
        {"no such machine of no name", "", "No matching systems found for 're 're'\n", 5},
    };
    for (const auto& answer : answers) {
        EXPECT_FALSE(ParseVerifyRoms(answer.output, answer.errors, answer.status).has_value())
            << answer.what;
    }
}

// The unknown "shiny" verdict still counts toward the 2 found. It makes no entry, and the 1 OK
// matches pong.
TEST(RomVerdictTest, AVerdictOfAnotherKindCountsButIsNoVerdict) {
    const std::optional<RomVerdicts> verdicts = ParseVerifyRoms(
        "romset pong is good\nromset pacman is shiny\n", "2 romsets found, 1 were OK.\n", 0);
    ASSERT_TRUE(verdicts.has_value());
    EXPECT_EQ(verdicts->size(), 1u);
    EXPECT_EQ(verdicts->count("pacman"), 0u);
}

// A "\r" before "\n" is stripped from the verdict lines and from the count line alike.
TEST(RomVerdictTest, CarriageReturnsAreNotPartOfTheLines) {
    const std::optional<RomVerdicts> verdicts = ParseVerifyRoms(
        "pacman      : pacman.6f (4096 bytes) - NOT FOUND\r\nromset pacman is bad\r\n",
        "1 romsets found, 0 were OK.\r\n", 2);
    ASSERT_TRUE(verdicts.has_value());
    EXPECT_EQ(verdicts->at("pacman").lines,
              std::vector<std::string>({"pacman      : pacman.6f (4096 bytes) - NOT FOUND"}));
}

// SetNameOf lower-cases the name and drops one extension, whatever it is, so readme.txt gives
// readme. The rest must be a plain name. A leading '-', '*', '?', a space, a second dot as in
// pacman.zip.bak, an empty result, or bytes outside ASCII each give nullopt.
TEST(RomVerdictTest, OnlyNamesThatCanBeMachinesAreAskedAbout) {
    const std::pair<const char*, std::optional<std::string>> entries[] = {
        {"pacman.zip", "pacman"},
        {"PacMan.7z", "pacman"},
        {"sf2", "sf2"},
        {"readme.txt", "readme"},
        {"alfaskop4101.zip", "alfaskop4101"},
        {"namco_05xx_starfield.zip", "namco_05xx_starfield"},
        {"-listxml.zip", std::nullopt},  // would be an option
        {"pac*.zip", std::nullopt},      // would be a pattern
        {"pac?an.zip", std::nullopt},
        {"pac man.zip", std::nullopt},
        {"pacman.zip.bak", std::nullopt},
        {".zip", std::nullopt},
        {"", std::nullopt},
        {"\xc3\xa9t\xc3\xa9.zip", std::nullopt},
    };
    for (const auto& [entry, set] : entries) {
        EXPECT_EQ(SetNameOf(entry, kCodePage), set) << entry;
    }
}

}  // namespace
}  // namespace velmora
