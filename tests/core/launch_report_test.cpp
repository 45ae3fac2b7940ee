// What the user is told about how a launch ended.
#include "ui/launch_report.h"

#include <gtest/gtest.h>

#include "fakes/fake_output_pane.h"

namespace velmora {
namespace {

LaunchOutcome Ran(ChildExit exit, bool endedByUser = false) {
    LaunchOutcome outcome;
    outcome.kind = LaunchOutcome::Kind::Run;
    outcome.run.exit = exit;
    outcome.run.endedByUser = endedByUser;
    return outcome;
}

// Each case pairs an outcome with the exact line LaunchEndText must give. An empty expected string
// means no end line at all, which is the answer for status 0 and for a default-built ChildExit.
TEST(LaunchEndTextTest, NamesEachStatusInWords) {
    struct Case {
        LaunchOutcome outcome;
        std::string text;
    };
    // Statuses 1 to 9, 126, 127, 9009 and 0xC0000005 each get a reason after the code. An unlisted
    // status such as 42 gets only the code. 0xC0000005 goes in through static_cast<int> yet is
    // expected back in hex. A signal with an empty name loses the parenthesised name. endedByUser
    // wins over both a signal and a zero status.
    const Case cases[] = {
        {Ran(ChildExit::Status(0)), ""},
        {Ran(ChildExit{}), ""},
        {Ran(ChildExit::Status(1)), "M.A.M.E. ended with exit code 1: failed validity checks."},
        {Ran(ChildExit::Status(2)), "M.A.M.E. ended with exit code 2: required files are missing."},
        {Ran(ChildExit::Status(3)), "M.A.M.E. ended with exit code 3: fatal error."},
        {Ran(ChildExit::Status(4)), "M.A.M.E. ended with exit code 4: device error."},
        {Ran(ChildExit::Status(5)), "M.A.M.E. ended with exit code 5: no such machine."},
        {Ran(ChildExit::Status(6)), "M.A.M.E. ended with exit code 6: invalid configuration."},
        {Ran(ChildExit::Status(7)),
         "M.A.M.E. ended with exit code 7: the files identified are not ROM images."},
        {Ran(ChildExit::Status(8)),
         "M.A.M.E. ended with exit code 8: only some of the files were identified."},
        {Ran(ChildExit::Status(9)), "M.A.M.E. ended with exit code 9: no files were identified."},
        {Ran(ChildExit::Status(126)),
         "M.A.M.E. ended with exit code 126: the emulator was found but could not be run."},
        {Ran(ChildExit::Status(127)),
         "M.A.M.E. ended with exit code 127: the emulator was not found."},
        {Ran(ChildExit::Status(9009)),
         "M.A.M.E. ended with exit code 9009: the command interpreter could not find the "
         "emulator."},
        {Ran(ChildExit::Status(static_cast<int>(0xC0000005u))),
         "M.A.M.E. ended with exit code 0xC0000005: it crashed (access violation)."},
        {Ran(ChildExit::Status(42)), "M.A.M.E. ended with exit code 42."},
        {Ran(ChildExit::Signal(11, "SIGSEGV")), "M.A.M.E. was ended by signal 11 (SIGSEGV)."},
        {Ran(ChildExit::Signal(64, "")), "M.A.M.E. was ended by signal 64."},
        {Ran(ChildExit::Signal(15, "SIGTERM"), true), "M.A.M.E. was ended at the user's request."},
        {Ran(ChildExit::Status(0), true), "M.A.M.E. was ended at the user's request."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaunchEndText(c.outcome), c.text);
    }
    // notRun is default-built rather than made through Ran, and only its run.kind is set to
    // ProcessFailed. It must give no end line.
    LaunchOutcome notRun;
    notRun.run.kind = RunOutcome::Kind::ProcessFailed;
    EXPECT_EQ(LaunchEndText(notRun), "");
}

// The arguments are the character's bytes as given, its code point, and the text that holds it. A
// code of 0, as in the second call, leaves the "(U+...)" part out of the sentence.
TEST(CharacterNotCarriedTextTest, NamesTheCharacterItsCodeAndTheText) {
    EXPECT_EQ(CharacterNotCarriedText("\x80", 0x20AC, "C:\\\x80\\roms"),
              "M.A.M.E. is not launched: the character \"\x80\" (U+20AC) in \"C:\\\x80\\roms\" "
              "cannot be passed to it through the batch file.");
    EXPECT_EQ(CharacterNotCarriedText("\x81", 0, "x\x81"),
              "M.A.M.E. is not launched: the character \"\x81\" in \"x\x81\" cannot be passed to "
              "it through the batch file.");
}

TEST(LaunchRefusalTextTest, NamesThePathAndTheReason) {
    using Reason = EmulatorProblem::Reason;
    const std::string path = "C:\\emu\\mame.exe";
    // named holds the opening that every reason shares, and each case adds only its own ending.
    const std::string named = "M.A.M.E. is not launched: the Mame Path \"C:\\emu\\mame.exe\" ";
    struct Case {
        EmulatorProblem problem;
        std::string text;
    };
    const Case cases[] = {
        {{Reason::NotFullPath},
         named + "is not a full path. It must begin with a drive, such as C:\\, or with \\\\ and "
                 "a network share."},
        {{Reason::Missing}, named + "does not exist."},
        {{Reason::Folder}, named + "is a folder, not the emulator's program file."},
        {{Reason::FolderTooLong, 1301, 258},
         named + "lies in a folder whose path is 1,301 characters long, and the command "
                 "interpreter can start programs only in folders of at most 258."},
        {{Reason::FolderOnNetwork},
         named + "lies in a network folder, and the command interpreter cannot start programs "
                 "there. Map the network folder to a drive letter."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmulatorUnusableText(path, c.problem), c.text);
    }
    // Both numbers are grouped by thousands: 10031 reads "10,031" and 8191 reads "8,191".
    EXPECT_EQ(LineTooLongText(10031, 8191),
              "M.A.M.E. is not launched: the options and paths are too long for the command "
              "interpreter. The command line would be 10,031 characters long, and it reads at "
              "most 8,191.");
    EXPECT_EQ(EntryNameChangedText("lodz.zip"),
              "The file \"lodz.zip\" is not launched: its name cannot be passed to the emulator "
              "in this code page. Renaming the file helps.");
}

// Only the start of NotShownText is checked. The singular "byte ... is" is expected only for 1.
// Even the largest uint64_t value, 18446744073709551615, must group into seven groups.
TEST(NotShownTextTest, CountsTheBytesInGroupsOfThree) {
    struct Case {
        std::uint64_t bytes;
        const char* count;
    };
    for (const Case& c : {Case{1, "1 byte of M.A.M.E.'s output is"},
                          Case{999, "999 bytes of M.A.M.E.'s output are"},
                          Case{1000, "1,000 bytes"}, Case{283115520, "283,115,520 bytes"},
                          Case{18446744073709551615u, "18,446,744,073,709,551,615 bytes"}}) {
        const std::string text = NotShownText(c.bytes);
        // rfind with a start of 0 can only match at position 0, so the result is 0 exactly when
        // the text begins with the expected prefix. On a mismatch, the whole text is printed.
        EXPECT_EQ(text.rfind(std::string("The last ") + c.count, 0), 0u) << text;
    }
}

// outputEndsLine tells whether the pane's earlier output ends a line, and bytesNotShown drives the
// notice about output the pane could not hold.
TEST(LaunchEndTextTest, IsALineOfItsOwnInThePane) {
    struct Case {
        std::string output;
        bool endsLine;
        ChildExit exit;
        std::uint64_t notShown;
        std::string shown;
    };
    const std::string notShown =
        "The last 1,234,567 bytes of M.A.M.E.'s output are not shown: the pane can hold no "
        "more.\r\n";
    // With "x" and endsLine false, "\r\n" goes in first so the end text starts its own line.
    // Status 0 with nothing unshown adds nothing. Status 0 with 1,234,567 unshown bytes still adds
    // the notice. When both apply, the notice comes before the exit line.
    const Case cases[] = {
        {"", true, ChildExit::Status(5), 0,
         "M.A.M.E. ended with exit code 5: no such machine.\r\n"},
        {"x\r\n", true, ChildExit::Status(5), 0,
         "x\r\nM.A.M.E. ended with exit code 5: no such machine.\r\n"},
        {"x", false, ChildExit::Status(5), 0,
         "x\r\nM.A.M.E. ended with exit code 5: no such machine.\r\n"},
        {"x\r\n", true, ChildExit::Status(0), 0, "x\r\n"},
        {"x", false, ChildExit::Status(0), 1234567, "x\r\n" + notShown},
        {"x\r\n", true, ChildExit::Status(5), 1234567,
         "x\r\n" + notShown + "M.A.M.E. ended with exit code 5: no such machine.\r\n"},
    };
    for (const Case& c : cases) {
        testing::FakeOutputPane pane;
        pane.text = c.output;
        LaunchOutcome outcome = Ran(c.exit);
        // These two are set after Ran, which leaves them at their defaults.
        outcome.run.outputEndsLine = c.endsLine;
        outcome.run.bytesNotShown = c.notShown;
        AppendLaunchEnd(outcome, pane);
        EXPECT_EQ(pane.Text(), c.shown);
    }
}

}  // namespace
}  // namespace velmora
