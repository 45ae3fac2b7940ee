// The capture loop against a scripted child.
#include "launch/emulator_runner.h"

#include <gtest/gtest.h>

#include "fakes/fake_output_pane.h"
#include "fakes/fake_services.h"

namespace velmora {
namespace {

using testing::FakeChildProcess;
using testing::FakeOutputPane;
using testing::FakeProcessFactory;
using testing::FakeRunnerHost;

class EmulatorRunnerTest : public ::testing::Test {
protected:
    RunOutcome Run() {
        pane.SetText("old text");
        CEmulatorRunner runner(processes, host);
        return runner.RunAndCapture(pane, "C:\\MAME", "C:\\TEMP\\mame.bat");
    }

    FakeProcessFactory processes;
    FakeRunnerHost host;
    FakeOutputPane pane;
};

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
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.kind, failure.kind);
        EXPECT_EQ(pane.Text(), "");
        // The host is told of a launch only around a child that is started, and always twice.
        EXPECT_EQ(host.started, failure.kind == RunOutcome::Kind::ProcessFailed ? 1 : 0);
        EXPECT_EQ(host.ended, host.started);
        host.started = host.ended = 0;
    }
}

TEST_F(EmulatorRunnerTest, StartsTheCommandLineInTheWorkingDirectory) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(FakeChildProcess::startedCommandLine, "C:\\TEMP\\mame.bat");
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\MAME");
}

TEST_F(EmulatorRunnerTest, ReportsHowTheChildEnded) {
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
    processes.script.silentWaitsBeforeEnd = 3;
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "");
    EXPECT_EQ(host.keepAliveCalls, 3);
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.ended, 1);
}

TEST_F(EmulatorRunnerTest, TwentyThousandWaitingBytesArriveInOrderInChunksOfAtMost8191) {
    std::string waiting;
    for (int i = 0; i < 20000; ++i) {
        waiting += static_cast<char>('a' + i % 26);
    }
    processes.script.pending = {waiting};
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), waiting);
    ASSERT_EQ(pane.insertions.size(), 3u);
    for (const std::string& insertion : pane.insertions) {
        EXPECT_LE(insertion.size(), 8191u);
    }
}

TEST_F(EmulatorRunnerTest, AppendsOutputStillInThePipeWhenTheChildEnds) {
    processes.script.pending = {"first\n"};
    processes.script.dataAfterEnd = "last words\r\n";
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "first\r\nlast words\r\n");
}

TEST_F(EmulatorRunnerTest, JoinsACarriageReturnAndLineFeedSplitAcrossChunks) {
    processes.script.pending = {"one\r", "\ntwo\r", "three"};
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.Text(), "one\r\ntwo\r\nthree");
}

TEST_F(EmulatorRunnerTest, ScrollsToTheEndAfterEachChunk) {
    processes.script.pending = {"a\nb\nc\n"};
    EXPECT_TRUE(Run());
    EXPECT_EQ(pane.lastScroll, pane.GetLineCount());
}

TEST_F(EmulatorRunnerTest, EndsTheChildOnceWhenTheUserAsksAndKeepsItsOutput) {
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
    for (const Case& c : {Case{{}, true}, Case{{"a\n"}, true}, Case{{"a\n", "b"}, false},
                          Case{{"a\r"}, true}, Case{{"a", "\0"}, false}}) {
        processes.script.pending = c.chunks;
        EXPECT_EQ(Run().outputEndsLine, c.endsLine) << ::testing::PrintToString(c.chunks);
    }
}

}  // namespace
}  // namespace velmora
