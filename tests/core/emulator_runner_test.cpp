// The capture loop against a scripted child.
#include "launch/emulator_runner.h"

#include <gtest/gtest.h>

#include "fakes/fake_output_pane.h"
#include "fakes/fake_services.h"
#include "ui/launch_report.h"

namespace velmora {
namespace {

using testing::FakeChildProcess;
using testing::FakeOutputPane;
using testing::FakeProcessFactory;
using testing::FakeRunnerHost;

// Each Run builds a fresh runner over the same fakes. Script settings and counters therefore carry
// over between runs of one test unless the test resets them.
class EmulatorRunnerTest : public ::testing::Test {
protected:
    RunOutcome Run() {
        // The pane starts with "old text" so each test can see that a run clears it before writing
        // anything.
        pane.text = "old text";
        CEmulatorRunner runner(processes, host);
        return runner.RunAndCapture(pane, "C:\\MAME", "C:\\TEMP\\mame.bat");
    }

    FakeProcessFactory processes;
    FakeRunnerHost host;
    FakeOutputPane pane;
};

// A pipe failure happens before any child exists, so the host sees no start. A start failure gives
// one start and one end.
TEST_F(EmulatorRunnerTest, ReportsEachFailureAfterClearingThePane) {
    struct FailureCase {
        bool pipeFails;
        bool startFails;
        RunOutcome::Kind kind;
    };
    for (const FailureCase& failure : {FailureCase{true, false, RunOutcome::Kind::PipeFailed},
                                       FailureCase{false, true, RunOutcome::Kind::ProcessFailed}}) {
        processes.script.pipeFails = failure.pipeFails;
        processes.script.startFails = failure.startFails;
        const RunOutcome outcome = Run();
        // A RunOutcome reads as false when the run failed.
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.kind, failure.kind);
        EXPECT_EQ(pane.Text(), "");
        EXPECT_EQ(pane.clears, 1);
        // The fixture's pane and host are shared across loop passes, so their counters are zeroed
        // after each pass.
        pane.clears = 0;
        // The host is told of a launch only around a child that is started, and always twice.
        EXPECT_EQ(host.started, failure.kind == RunOutcome::Kind::ProcessFailed ? 1 : 0);
        EXPECT_EQ(host.ended, host.started);
        host.started = host.ended = 0;
    }
}

TEST_F(EmulatorRunnerTest, StartsTheCommandLineInTheWorkingDirectory) {
    EXPECT_TRUE(Run());
    // The fake child records what it was started with in static members, which the test reads
    // after the run.
    EXPECT_EQ(FakeChildProcess::startedCommandLine, "C:\\TEMP\\mame.bat");
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\MAME");
}

TEST_F(EmulatorRunnerTest, ReportsHowTheChildEnded) {
    // Exit codes and signals both pass through unchanged in how and value. A nonzero code still
    // counts as a successful run.
    for (const ChildExit& exit :
         {ChildExit::Status(0), ChildExit::Status(5), ChildExit::Signal(9, "SIGKILL")}) {
        processes.script.exit = exit;
        const RunOutcome outcome = Run();
        EXPECT_TRUE(outcome);
        EXPECT_EQ(outcome.exit.how, exit.how);
        EXPECT_EQ(outcome.exit.value, exit.value);
    }
}

TEST_F(EmulatorRunnerTest, SilentChildLeavesThePaneEmptyAndKeepsTheWindowAlive) {
    // Three waits with nothing to read give exactly three keep-alive calls to the host, one per
    // wait.
    processes.script.silentWaitsBeforeEnd = 3;
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "");
    EXPECT_EQ(host.keepAliveCalls, 3);
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.ended, 1);
}

// Chunks are at most 8191 bytes, so 20000 waiting bytes arrive as 8191 + 8191 + 3618: three
// appends in order.
TEST_F(EmulatorRunnerTest, TwentyThousandWaitingBytesArriveInOrderInChunksOfAtMost8191) {
    std::string waiting;
    for (int i = 0; i < 20000; ++i) {
        waiting += static_cast<char>('a' + i % 26);
    }
    processes.script.pending = {waiting};
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), waiting);
    ASSERT_EQ(pane.appends.size(), 3u);
    for (const std::string& insertion : pane.appends) {
        EXPECT_LE(insertion.size(), 8191u);
    }
}

TEST_F(EmulatorRunnerTest, AppendsOutputStillInThePipeWhenTheChildEnds) {
    // The bare "\n" is shown as "\r\n". The "\r\n" already in the data read after the end is kept,
    // not doubled.
    processes.script.pending = {"first\n"};
    processes.script.dataAfterEnd = "last words\r\n";
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "first\r\nlast words\r\n");
}

TEST_F(EmulatorRunnerTest, JoinsACarriageReturnAndLineFeedSplitAcrossChunks) {
    // A CR at the end of a chunk is held until the next chunk shows whether an LF follows. "one\r"
    // + "\n" gives a single CR LF, and a lone CR before "three" becomes CR LF.
    processes.script.pending = {"one\r", "\ntwo\r", "three"};
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "one\r\ntwo\r\nthree");
}

// Each line written is "line " + three digits + 91 dots + LF: 100 bytes. Shown with CR LF it is
// 101. So the shown text is a whole number of lines, and every shown line accounts for 100 of the
// bytes written.
TEST_F(EmulatorRunnerTest, OutputBeyondThePanesCapacityIsReadAndCountedAndRoomStaysForTheEnd) {
    std::string written;
    for (int i = 0; i < 30; ++i) {
        const std::string line = "line " + std::to_string(100 + i) + std::string(91, '.') + "\n";
        processes.script.pending.push_back(line);
        written += line;
    }
    // Capacity 2000 leaves room for at most 19 lines of 101. The runner keeps room for the end
    // lines, so the test reads the count from the pane instead of fixing it.
    pane.capacity = 2000;
    processes.script.exit = ChildExit::Status(2);
    const RunOutcome outcome = Run();
    ASSERT_TRUE(outcome);
    // What is shown is the output's beginning, whole lines here, and what is not is counted.
    ASSERT_GT(pane.Text().size(), 0u);
    const std::size_t linesShown = pane.Text().size() / 101;
    EXPECT_EQ(pane.Text().size(), linesShown * 101);
    EXPECT_EQ(outcome.bytesNotShown, written.size() - linesShown * 100);
    EXPECT_EQ(pane.Text().find("line " + std::to_string(100 + linesShown)), std::string::npos);
    // The lines that tell how the launch ended still fit.
    LaunchOutcome launch;
    launch.run = outcome;
    AppendLaunchEnd(launch, pane);
    EXPECT_LE(pane.Text().size(), pane.capacity);
    EXPECT_NE(pane.Text().find(NotShownText(outcome.bytesNotShown)), std::string::npos);
    EXPECT_NE(pane.Text().find("exit code 2"), std::string::npos);
}

TEST_F(EmulatorRunnerTest, EndsTheChildOnceWhenTheUserAsksAndKeepsItsOutput) {
    // The user asks to end after the second keep-alive. Only "one" and "two" have arrived by then,
    // and both are kept; the child is ended exactly once.
    processes.script.pending = {"one\n", "two\n", "three\n"};
    processes.script.silentWaitsBeforeEnd = 5;
    host.endAfterKeepAlives = 2;
    const RunOutcome outcome = Run();
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(outcome.endedByUser);
    EXPECT_EQ(processes.script.terminations, 1);
    EXPECT_EQ(pane.Text(), "one\r\ntwo\r\n");
}

// The user said Yes just as the emulator ended by itself: nothing was ended on request.
TEST_F(EmulatorRunnerTest, AnEndAskedForAfterTheChildEndedIsNotTheUsers) {
    processes.script.pending = {"one\n"};
    // The child ends by itself before the termination takes hold. Termination is still requested
    // once, but the outcome does not blame the user.
    processes.script.endsBeforeTermination = true;
    host.endAfterKeepAlives = 1;
    const RunOutcome outcome = Run();
    EXPECT_EQ(processes.script.terminations, 1);
    EXPECT_FALSE(outcome.endedByUser);
    EXPECT_EQ(pane.Text(), "one\r\n");
}

TEST_F(EmulatorRunnerTest, SaysWhetherTheOutputEndsWithALineBreak) {
    struct Case {
        std::deque<std::string> chunks;
        bool endsLine;
    };
    // Empty output counts as ending a line, and so does a final lone CR. Output whose last chunk
    // has no line break does not.
    for (const Case& c : {Case{{}, true}, Case{{"a\n"}, true}, Case{{"a\n", "b"}, false},
                          Case{{"a\r"}, true}, Case{{"a", "\0"}, false}}) {
        processes.script.pending = c.chunks;
        EXPECT_EQ(Run().outputEndsLine, c.endsLine) << ::testing::PrintToString(c.chunks);
    }
}

}  // namespace
}  // namespace velmora
