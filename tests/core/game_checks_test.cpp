// What is asked of the emulator about a ROM folder, in which order, and what is asked again.
#include "ui/game_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};
// Test 704 changes modifiedNs on a copy of this identity, which alone is enough to set aside every
// kept answer.
const EmulatorIdentity kMame{"/usr/games/mame", 1000, 2000};
const char kRoms[] = "/roms";

// Answers as the emulator would, for its machines and what the folder holds of each.
struct Emulator {
    // Machines the fake knows. Its -listfull answer gives each one a description equal to its
    // name.
    std::map<std::string, MachineDetails> machines;
    std::map<std::string, bool> goodFiles;  // by set: the folder's file of it is good or bad
    // The arguments of every query answered, in order, so tests can check what was asked again.
    std::vector<std::vector<std::string>> asked;

    // The fake dispatches on the query kind and reports through the matching GameChecks call. The
    // first argument is 0 here; test 741 shows a 1 with empty text is not taken as an answer.
    void Answer(GameChecks& checks, const EmulatorQuery& query) {
        asked.push_back(query.arguments);
        switch (query.kind) {
            case EmulatorQuery::Kind::Names: {
                std::string list = "Name:             Description:\n";
                for (const auto& machine : machines) {
                    list += machine.first + "  \"" + machine.first + "\"\n";
                }
                checks.NamesAnswered(0, list);
                break;
            }
            case EmulatorQuery::Kind::Verdicts: {
                std::string output;
                int found = 0;
                // A set the folder has nothing of gets no line and is not counted. A bad set gets
                // a missing-file line before its "is bad" verdict. The summary line counts only
                // the sets found.
                for (const std::string& set : query.sets) {
                    const auto file = goodFiles.find(set);
                    if (file == goodFiles.end()) {
                        continue;  // nothing found: not named among several
                    }
                    ++found;
                    if (!file->second) {
                        output += set + "      : " + set + ".1 (16 bytes) - NOT FOUND\n";
                    }
                    output += "romset " + set + (file->second ? " is good\n" : " is bad\n");
                }
                checks.VerdictsAnswered(0, output,
                                        std::to_string(found) + " romsets found, 0 were OK.\n");
                break;
            }
            case EmulatorQuery::Kind::Details: {
                MachineDetailsMap details;
                for (const std::string& set : query.sets) {
                    // at() throws for a set the fake does not know, so a details query naming one
                    // fails the test.
                    details[set] = machines.at(set);
                }
                checks.DetailsAnswered(0, details);
                break;
            }
        }
    }

    // Answers until nothing is left to ask; the number of queries answered.
    int AnswerAll(GameChecks& checks) {
        int answered = 0;
        // Next returns nothing once no query is left to ask, or while answers are still awaited,
        // which ends the loop.
        while (std::optional<EmulatorQuery> query = checks.Next()) {
            Answer(checks, *query);
            ++answered;
        }
        return answered;
    }
};

// A parent set name goes into both cloneOf and romOf. An empty one means the machine stands alone.
MachineDetails Machine(std::string romOf = "") {
    MachineDetails details;
    details.year = "1980";
    details.cloneOf = details.romOf = std::move(romOf);
    return details;
}

// Six machines, with pacman taking files from puckman. Only pong and sf2 are good; pacman is bad;
// galaga, puckman and dkong are absent from goodFiles, so the fake reports nothing found for them.
Emulator Mame() {
    Emulator mame;
    for (const char* set : {"puckman", "pong", "galaga", "sf2", "dkong"}) {
        mame.machines[set] = Machine();
    }
    mame.machines["pacman"] = Machine("puckman");
    mame.goodFiles = {{"pong", true}, {"pacman", false}, {"sf2", true}};
    return mame;
}

std::vector<FileStamp> Folder() {
    // The last field is modifiedNs. The tests bump it from 1 to 2 to mark a file as written again.
    return {{"pacman.zip", 10, 1},
            {"pong.zip", 0, 1},
            {"galaga.zip", 0, 1},
            {"sf2.zip", 10, 1},
            {"readme.txt", 5, 1}};
}

std::vector<std::string> Sets(std::vector<std::string> arguments) {
    // A verdicts query starts with "-rompath", the folder and "-verifyroms", which is three words
    // to skip. A details query starts only with "-listxml". For example, {"-listxml", "dkong"}
    // gives {"dkong"}.
    const std::size_t skip = arguments.front() == "-rompath" ? 3 : 1;
    return std::vector<std::string>(arguments.begin() + static_cast<long>(skip), arguments.end());
}

EntryMark MarkOf(const GameChecks& checks, const char* entry) {
    // Facts are looked up by folder entry, so the code page decides how the entry name is read.
    return checks.Facts().Of(entry, kCodePage).mark;
}

TEST(GameChecksTest, AsksForTheNamesThenTheVerdictsThenTheDetails) {
    Emulator mame = Mame();
    GameChecks checks(kMame, kRoms);
    checks.SetFolder(Folder(), kCodePage);
    // Until the names are answered, nothing is known about any entry.
    EXPECT_TRUE(checks.Facts().Empty());

    std::optional<EmulatorQuery> query = checks.Next();
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->arguments, std::vector<std::string>({"-listfull"}));
    EXPECT_FALSE(checks.Next().has_value());  // never two at once
    mame.Answer(checks, *query);

    query = checks.Next();
    ASSERT_TRUE(query.has_value());
    // readme names no machine, so the emulator is not asked about it.
    EXPECT_EQ(query->arguments, std::vector<std::string>({"-rompath", "/roms", "-verifyroms",
                                                          "galaga", "pacman", "pong", "sf2"}));
    // The total of 4 counts galaga, pacman, pong and sf2: the entries that name a machine.
    ASSERT_TRUE(checks.Checking().has_value());
    EXPECT_EQ(checks.Checking()->done, 0u);
    EXPECT_EQ(checks.Checking()->total, 4u);
    EXPECT_EQ(MarkOf(checks, "readme.txt"), EntryMark::NotAMachine);
    // pong has no verdict yet, so it shows no mark rather than a guess.
    EXPECT_EQ(MarkOf(checks, "pong.zip"), EntryMark::None);
    // The details are asked side by side with the verdicts, one query of each at most.
    const std::optional<EmulatorQuery> details = checks.Next();
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->arguments,
              std::vector<std::string>({"-listxml", "galaga", "pacman", "pong", "sf2"}));
    EXPECT_FALSE(checks.Next().has_value());
    // The verdicts are answered before the details, and both must work in that order.
    mame.Answer(checks, *query);
    EXPECT_FALSE(checks.Checking().has_value());
    EXPECT_EQ(MarkOf(checks, "pong.zip"), EntryMark::Runs);
    EXPECT_EQ(MarkOf(checks, "pacman.zip"), EntryMark::CannotRun);
    EXPECT_EQ(MarkOf(checks, "galaga.zip"), EntryMark::CannotRun);  // nothing of it found
    // The details query is still out, so the checks are not idle.
    EXPECT_FALSE(checks.Idle());
    mame.Answer(checks, *details);
    // pacman takes files from puckman, which the folder lacks: its details tell what else
    // pacman's check depends on.
    query = checks.Next();
    ASSERT_TRUE(query.has_value());
    // Only puckman is asked, because the details of the four folder sets are already known.
    EXPECT_EQ(query->arguments, std::vector<std::string>({"-listxml", "puckman"}));
    mame.Answer(checks, *query);
    EXPECT_FALSE(checks.Next().has_value());
    EXPECT_TRUE(checks.Idle());
    EXPECT_NE(checks.Facts().Of("pacman.zip", kCodePage).details, nullptr);
}

// The folder holds 200 sets of 200 machines. Details queries are not counted, so the loop stops at
// the first one.
TEST(GameChecksTest, BatchesGrowAndTheProgressCountsThem) {
    Emulator mame;
    std::vector<FileStamp> files;
    for (int i = 0; i < 200; ++i) {
        const std::string set = "game" + std::to_string(1000 + i);
        mame.machines[set] = Machine();
        files.push_back({set + ".zip", 0, 1});
    }
    GameChecks checks(kMame, kRoms);
    checks.SetFolder(files, kCodePage);
    // The first query is the names listing, which the fake answers from its 200 machines.
    mame.Answer(checks, *checks.Next());
    std::vector<std::pair<std::size_t, std::size_t>> batches;  // size, sets done before it
    while (std::optional<EmulatorQuery> query = checks.Next()) {
        if (query->kind != EmulatorQuery::Kind::Verdicts) {
            break;
        }
        batches.emplace_back(query->sets.size(), checks.Checking()->done);
        EXPECT_EQ(checks.Checking()->total, 200u);
        mame.Answer(checks, *query);
    }
    // Batches grow 32, then 64, then the remaining 104: 32 + 64 + 104 = 200. Done before each
    // batch is the running sum 0, 32, 96, while the total stays 200.
    EXPECT_EQ(batches,
              (std::vector<std::pair<std::size_t, std::size_t>>{{32, 0}, {64, 32}, {104, 96}}));
}

TEST(GameChecksTest, PastAThresholdEveryMachineIsCheckedAtOnce) {
    // At exactly kNamedSetsAtMost the first batch still names 32 sets. One more switches to a
    // single "*" query covering every set.
    for (std::size_t count : {GameChecks::kNamedSetsAtMost, GameChecks::kNamedSetsAtMost + 1}) {
        std::string list = "Name:             Description:\n";
        std::vector<FileStamp> files;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string set = "g" + std::to_string(100000 + i);
            list += set + " \"" + set + "\"\n";
            files.push_back({set + ".zip", 0, 1});
        }
        GameChecks checks(kMame, kRoms);
        checks.SetFolder(files, kCodePage);
        // The first Next hands out the names query, which is answered by hand with the generated
        // list.
        checks.Next();
        checks.NamesAnswered(0, list);
        const std::optional<EmulatorQuery> query = checks.Next();
        ASSERT_TRUE(query.has_value());
        const bool everyMachine = count > GameChecks::kNamedSetsAtMost;
        EXPECT_EQ(query->arguments.back() == "*", everyMachine) << count;
        EXPECT_EQ(query->sets.size(), everyMachine ? count : 32u);
    }
}

// sf2.zip was rewritten, dkong and puckman were added, and pacman is asked again because its
// parent puckman arrived. Unchanged pong and galaga are not asked again. Only dkong's details are
// new, since puckman's were fetched earlier as pacman's parent.
TEST(GameChecksTest, AfterARefreshOnlyWhatChangedIsAskedAgain) {
    Emulator mame = Mame();
    GameChecks checks(kMame, kRoms);
    checks.SetFolder(Folder(), kCodePage);
    mame.AnswerAll(checks);
    mame.asked.clear();

    std::vector<FileStamp> files = Folder();
    // files[3] is sf2.zip in Folder's order.
    files[3].modifiedNs = 2;                  // sf2.zip written again
    files.push_back({"dkong.zip", 10, 1});    // added
    files.push_back({"puckman.zip", 10, 1});  // pacman's parent, added
    mame.goodFiles["dkong"] = true;
    mame.goodFiles["puckman"] = true;
    mame.goodFiles["pacman"] = true;
    checks.SetFolder(files, kCodePage);
    EXPECT_EQ(MarkOf(checks, "pacman.zip"), EntryMark::None);  // never shown stale
    EXPECT_EQ(MarkOf(checks, "pong.zip"), EntryMark::Runs);
    mame.AnswerAll(checks);
    ASSERT_EQ(mame.asked.size(), 2u);
    EXPECT_EQ(Sets(mame.asked[0]), std::vector<std::string>({"dkong", "pacman", "puckman", "sf2"}));
    EXPECT_EQ(mame.asked[1], std::vector<std::string>({"-listxml", "dkong"}));
    EXPECT_EQ(MarkOf(checks, "pacman.zip"), EntryMark::Runs);
}

// Once all answers are in, TakeChangedTexts hands out the names, details and verdicts texts once.
// A new GameChecks fed those texts asks nothing, yet shows the same marks, row texts and tool
// tips.
TEST(GameChecksTest, ASecondStartTakesEverythingFromTheCache) {
    Emulator mame = Mame();
    GameChecks first(kMame, kRoms);
    first.SetFolder(Folder(), kCodePage);
    mame.AnswerAll(first);
    const GameChecks::KeptTexts kept = first.TakeChangedTexts();
    ASSERT_TRUE(kept.names && kept.details && kept.verdicts);
    EXPECT_FALSE(first.TakeChangedTexts().names.has_value());  // taken once

    GameChecks second(kMame, kRoms);
    second.UseKept(kept.names, kept.details, kept.verdicts);
    second.SetFolder(Folder(), kCodePage);
    EXPECT_FALSE(second.Next().has_value());
    for (const char* entry : {"pacman.zip", "pong.zip", "galaga.zip", "sf2.zip", "readme.txt"}) {
        const EntryFacts was = first.Facts().Of(entry, kCodePage);
        const EntryFacts is = second.Facts().Of(entry, kCodePage);
        EXPECT_EQ(is.mark, was.mark) << entry;
        EXPECT_EQ(RowExtraText(is), RowExtraText(was)) << entry;
        EXPECT_EQ(ToolTipText(is), ToolTipText(was)) << entry;
    }

    // Another emulator binary, or another folder, and everything not kept for it is asked.
    EmulatorIdentity rebuilt = kMame;
    rebuilt.modifiedNs += 1;
    // A changed identity discards every kept text, so nothing is known and the names are asked
    // first.
    GameChecks other(rebuilt, kRoms);
    other.UseKept(kept.names, kept.details, kept.verdicts);
    other.SetFolder(Folder(), kCodePage);
    ASSERT_TRUE(other.Next().has_value());
    EXPECT_TRUE(other.Facts().Empty());
    // For another folder the names and details still apply, so the first query is already the
    // verdicts.
    GameChecks otherFolder(kMame, "/other");
    otherFolder.UseKept(kept.names, kept.details, kept.verdicts);
    otherFolder.SetFolder(Folder(), kCodePage);
    const std::optional<EmulatorQuery> query = otherFolder.Next();
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->kind, EmulatorQuery::Kind::Verdicts);
}

TEST(GameChecksTest, WhatIsNotAnsweredLeavesThePlainListAndIsAskedAfterTheNextListing) {
    Emulator mame = Mame();
    GameChecks names(kMame, kRoms);
    names.SetFolder(Folder(), kCodePage);
    names.Next();
    // An answer that is not a catalogue, and a names query that ended unanswered, both leave the
    // facts empty and stop all further queries.
    names.NamesAnswered(0, "Unknown option: -listfull\n");
    EXPECT_FALSE(names.Next().has_value());
    EXPECT_TRUE(names.Facts().Empty());
    GameChecks ended(kMame, kRoms);
    ended.SetFolder(Folder(), kCodePage);
    ended.Next();
    ended.NotAnswered(EmulatorQuery::Kind::Names);
    EXPECT_FALSE(ended.Next().has_value());
    EXPECT_TRUE(ended.Facts().Empty());

    GameChecks checks(kMame, kRoms);
    checks.SetFolder(Folder(), kCodePage);
    mame.Answer(checks, *checks.Next());
    checks.Next();
    // A failed verdicts query leaves pong unmarked. The details are still asked, while the
    // verdicts wait for the next SetFolder, which asks them again.
    checks.VerdictsAnswered(1, "", "");  // not an answer
    EXPECT_EQ(MarkOf(checks, "pong.zip"), EntryMark::None);
    std::optional<EmulatorQuery> query = checks.Next();
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->kind, EmulatorQuery::Kind::Details);  // the verdicts are not asked again
    checks.NotAnswered(EmulatorQuery::Kind::Details);
    EXPECT_FALSE(checks.Next().has_value());
    checks.SetFolder(Folder(), kCodePage);
    query = checks.Next();
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->kind, EmulatorQuery::Kind::Verdicts);
}

TEST(GameChecksTest, ASetWhoseFilesChangeWhileOthersAreCheckedIsAskedAgain) {
    Emulator mame = Mame();
    GameChecks checks(kMame, kRoms);
    checks.SetFolder(Folder(), kCodePage);
    mame.AnswerAll(checks);
    // All answers are in, so only sets whose files change are asked again.
    std::vector<FileStamp> files = Folder();
    files[3].modifiedNs = 2;  // sf2.zip
    checks.SetFolder(files, kCodePage);
    const std::optional<EmulatorQuery> query = checks.Next();
    ASSERT_TRUE(query.has_value());
    // Only sf2 changed, so only sf2 is in the new verdicts batch.
    EXPECT_EQ(query->sets, std::vector<std::string>({"sf2"}));
    files[1].modifiedNs = 2;  // pong.zip, while sf2 is being checked
    // pong changes while sf2's check is out. It loses its mark at once and is queued instead of
    // joining the running batch.
    checks.SetFolder(files, kCodePage);
    EXPECT_EQ(MarkOf(checks, "pong.zip"), EntryMark::None);
    mame.Answer(checks, *query);
    EXPECT_EQ(MarkOf(checks, "sf2.zip"), EntryMark::Runs);
    const std::optional<EmulatorQuery> again = checks.Next();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->sets, std::vector<std::string>({"pong"}));
}

// Until the details tell which sets a check looks at, any change of the folder's sets may
// matter to any verdict.
TEST(GameChecksTest, BeforeTheDetailsAnyChangeAsksEverythingAgain) {
    // Two answers cover the names and the verdicts. The details are never answered, so no set is
    // known to depend on only its own files.
    Emulator mame = Mame();
    GameChecks checks(kMame, kRoms);
    checks.SetFolder(Folder(), kCodePage);
    mame.Answer(checks, *checks.Next());
    mame.Answer(checks, *checks.Next());
    EXPECT_EQ(MarkOf(checks, "sf2.zip"), EntryMark::Runs);
    std::vector<FileStamp> files = Folder();
    files[1].modifiedNs = 2;  // pong.zip
    checks.SetFolder(files, kCodePage);
    EXPECT_EQ(MarkOf(checks, "sf2.zip"), EntryMark::None);
    const std::optional<EmulatorQuery> again = checks.Next();
    ASSERT_TRUE(again.has_value());
    // A change to pong alone clears sf2's mark and asks all four folder sets again.
    EXPECT_EQ(again->sets, std::vector<std::string>({"galaga", "pacman", "pong", "sf2"}));
}

}  // namespace
}  // namespace velmora
