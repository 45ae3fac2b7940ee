// Background queries on real processes: no shell, the lowest priority, a group of their own,
// and nothing left behind however they end, also by a stand-in emulator that starts a child.
#include "platform/posix/background_query.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "posix_test_support.h"

namespace velmora::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Sleeps for ever, and so does the child it starts, whose number it writes to the file given.
constexpr char kSleeperScript[] =
    "#!/bin/sh\n"
    "sleep 1000 &\n"
    "echo $! >\"$1.new\" && mv \"$1.new\" \"$1\"\n"
    "sleep 1000\n";

// Calls the predicate first and then every 10 ms until it holds; it returns false only once the
// predicate has failed after the deadline passed, so even a zero timeout checks it once.
template <typename Predicate>
bool WaitUntil(Predicate done, milliseconds timeout = milliseconds(5000)) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

// Each test gets its own directory holding an executable copy of kSleeperScript. The constructor
// can write there because m_dir is a member and is built before the body runs.
class SleeperTest : public ::testing::Test {
protected:
    SleeperTest() {
        WriteFile(m_dir / "sleeper", kSleeperScript);
        ::chmod((m_dir / "sleeper").c_str(), 0755);
    }

    std::string Sleeper() const { return m_dir / "sleeper"; }
    std::string ChildFile() const { return m_dir / "child"; }

    // The number of the child the sleeper started, once it has.
    pid_t Child() const {
        EXPECT_TRUE(WaitUntil([&] { return Exists(ChildFile()); }));
        // The script writes "$1.new" and then renames it to "$1", so once ChildFile exists it
        // holds the whole number. Reading it right after Exists never sees a half-written pid.
        return static_cast<pid_t>(std::atol(ReadFile(ChildFile()).c_str()));
    }

    // No process of the group is left, the sleeper's child included.
    static void ExpectNothingLeft(pid_t group, pid_t child) {
        // Both must hold at the same moment within WaitUntil's five seconds. The child is checked
        // by its own number as well as through the group.
        EXPECT_TRUE(WaitUntil([&] { return !GroupStillRuns(group) && !IsRunning(child); }))
            << "group " << group << ", child " << child;
    }

    TempDir m_dir;
};

using BackgroundQueryTest = SleeperTest;

// The I/O priority value carries its class in the bits from 13 up, which is why the test shifts by
// 13. kWhoProcess asks for one process rather than a group or user.
int IoPriorityOf(pid_t pid) {
    constexpr int kWhoProcess = 1;
    return static_cast<int>(::syscall(SYS_ioprio_get, kWhoProcess, pid));
}

// A process name may itself hold spaces and parentheses, so parsing starts after the last ')' and
// its space. The first word there is field 3, so seventeen reads end on field 19. Example: "12 (a)
// b) S 1 ..." gives "S" as field 3.
int NiceOf(pid_t pid) {
    // The 19th field of /proc/<pid>/stat, after the name in parentheses.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19; ++i) {
        fields >> field;
    }
    return std::atoi(field.c_str());
}

TEST_F(BackgroundQueryTest, RunsAtTheLowestPriorityInAGroupOfItsOwn) {
    auto query = BackgroundQuery::Start({Sleeper(), {ChildFile()}, "/", false});
    ASSERT_NE(query, nullptr);
    const pid_t child = Child();
    // Group() serves as a pid here: the group's number is that of the process the query started.
    // Both it and the sleeper's child must be in that group, not the test's own, at nice 19 and in
    // the idle I/O class.
    for (pid_t pid : {query->Group(), child}) {
        const std::optional<ProcessStatus> status = ReadProcessStatus(pid);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->group, query->Group());
        EXPECT_NE(status->group, ::getpgrp());
        EXPECT_EQ(NiceOf(pid), 19);
        EXPECT_EQ(IoPriorityOf(pid) >> 13, 3) << "the idle I/O class";
    }
    // Ending the query here keeps the sleeper and its child from outliving the test.
    query.reset();
}

TEST_F(BackgroundQueryTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    // Each argument is one a shell would split, substitute, glob, unquote or drop. The echo tool
    // reports every byte, so any change shows.
    const std::vector<std::string> arguments = {"-listxml", "a b", "$(touch x)", "*", "'\"", ""};
    auto query = BackgroundQuery::Start({VELMORA_ARGV_ECHO, arguments, m_dir.Path(), false});
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(query->WaitForEnd(Clock::now() + milliseconds(5000)));
    EXPECT_EQ(query->ExitStatus(), 0);
    std::string expected = "cwd ";
    // Each byte becomes two lowercase hex digits, e.g. "a b" gives "612062". The unsigned char
    // keeps bytes above 0x7f from turning negative, and pair has room for two digits and the
    // terminating null.
    const auto hex = [](const std::string& text) {
        std::string digits;
        char pair[3];
        for (unsigned char c : text) {
            std::snprintf(pair, sizeof pair, "%02x", c);
            digits += pair;
        }
        return digits;
    };
    // argv[0] is the program path exactly as passed to Start, and the working directory is the one
    // asked for.
    expected = "cwd " + hex(m_dir.Path()) + "\narg " + hex(VELMORA_ARGV_ECHO) + "\n";
    for (const std::string& argument : arguments) {
        expected += "arg " + hex(argument) + "\n";
    }
    EXPECT_EQ(query->TakeOutput(), expected);
    // "x" would appear in m_dir, the working directory, had "$(touch x)" reached a shell.
    EXPECT_FALSE(Exists(m_dir / "x"));
}

TEST_F(BackgroundQueryTest, GivesTheOutputWholeOrInPartsAndTheEndOfTheErrors) {
    const std::string script = m_dir / "talker";
    // Two thousand lines on standard output, interleaved with as many on standard error. A last
    // error line comes after them, then exit status 3.
    WriteFile(script,
              "#!/bin/sh\n"
              "i=0; while [ $i -lt 2000 ]; do echo \"line $i\"; echo \"noise $i\" >&2; "
              "i=$((i+1)); done\n"
              "echo 'the verdict' >&2\nexit 3\n");
    ::chmod(script.c_str(), 0755);
    std::string whole;
    for (int i = 0; i < 2000; ++i) {
        whole += "line " + std::to_string(i) + "\n";
    }
    // Once the output is gathered and taken at the end, once it is streamed to the callback as it
    // comes. Either way it must equal the whole text.
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed);
        std::string parts;
        auto query = BackgroundQuery::Start({script, {}, "/", streamed},
                                            [&](std::string_view part) { parts += part; });
        ASSERT_NE(query, nullptr);
        ASSERT_TRUE(query->WaitForEnd(Clock::now() + milliseconds(10000)));
        EXPECT_EQ(query->ExitStatus(), 3);
        EXPECT_EQ(streamed ? parts : query->TakeOutput(), whole);
        const std::string errors = query->TakeErrors();
        // "the verdict\n" is 12 bytes. Only the end of the errors is compared, because the query
        // gives the end of the errors, not all of them.
        EXPECT_EQ(errors.substr(errors.size() - 12), "the verdict\n");
    }
}

TEST_F(BackgroundQueryTest, WhatCannotStartIsNoQuery) {
    EXPECT_EQ(BackgroundQuery::Start({m_dir / "missing", {}, "/", false}), nullptr);
    // A missing program, a missing working directory, and a file written without execute
    // permission must each yield no query at all.
    EXPECT_EQ(BackgroundQuery::Start({"/bin/true", {}, m_dir / "missing", false}), nullptr);
    WriteFile(m_dir / "not-executable", "#!/bin/sh\n");
    EXPECT_EQ(BackgroundQuery::Start({m_dir / "not-executable", {}, "/", false}), nullptr);
}

// The question changes; the query takes too long; the emulator ends but leaves a child.
TEST_F(BackgroundQueryTest, NothingIsLeftBehindWhenTheQueryIsEndedOrEndsByItself) {
    {
        auto query = BackgroundQuery::Start({Sleeper(), {ChildFile()}, "/", false});
        ASSERT_NE(query, nullptr);
        const pid_t group = query->Group();
        const pid_t child = Child();
        // Dropping the query must end its whole group, including the child the sleeper put in the
        // background.
        query.reset();  // another emulator or folder: the old question goes
        ExpectNothingLeft(group, child);
    }
    ::unlink(ChildFile().c_str());
    {
        auto query = BackgroundQuery::Start({Sleeper(), {ChildFile()}, "/", true});
        ASSERT_NE(query, nullptr);
        const pid_t child = Child();
        const auto start = Clock::now();
        // The wait gives up after 300 ms, well before three seconds, with no exit status. The
        // query object still exists, yet nothing of it may remain running.
        EXPECT_FALSE(query->WaitForEnd(start + milliseconds(300)));
        EXPECT_LT(Clock::now() - start, milliseconds(3000));
        EXPECT_EQ(query->ExitStatus(), -1);
        ExpectNothingLeft(query->Group(), child);
    }
    ::unlink(ChildFile().c_str());
    {
        const std::string script = m_dir / "leaver";
        // The leaver exits at once with status 0 but leaves a sleeping child in the group. That
        // child must still be ended.
        WriteFile(script, "#!/bin/sh\nsleep 1000 &\necho $! >\"$1\"\necho answered\n");
        ::chmod(script.c_str(), 0755);
        auto query = BackgroundQuery::Start({script, {ChildFile()}, "/", false});
        ASSERT_NE(query, nullptr);
        ASSERT_TRUE(query->WaitForEnd(Clock::now() + milliseconds(5000)));
        EXPECT_EQ(query->ExitStatus(), 0);
        EXPECT_EQ(query->TakeOutput(), "answered\n");
        ExpectNothingLeft(query->Group(), Child());
    }
}

// A program holding a query, started with its output on a pipe; its first line is "group N".
struct Holder {
    pid_t pid = -1;
    pid_t group = -1;
};

// Runs the query-holder program with its standard output on a pipe and returns once its first line
// has been read.
Holder StartHolder(const char* mode, const std::string& sleeper, const std::string& childFile,
                   bool ignoreHangUp) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // Set before exec, since a signal ignored at exec stays ignored in the new program.
        if (ignoreHangUp) {
            ::signal(SIGHUP, SIG_IGN);
        }
        ::execl(VELMORA_QUERY_HOLDER, VELMORA_QUERY_HOLDER, mode, sleeper.c_str(),
                childFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c;
    // Reads one byte at a time, so nothing past the first line is taken from the pipe.
    while (::read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    ::close(out[0]);
    Holder holder;
    holder.pid = pid;
    // rfind from position 0 tests for the prefix only.
    if (line.rfind("group ", 0) == 0) {
        holder.group = static_cast<pid_t>(std::atol(line.c_str() + 6));
    }
    return holder;
}

using ProgramEndTest = SleeperTest;

TEST_F(ProgramEndTest, WhenTheProgramEndsItsQueriesEndWithIt) {
    // Three signals are sent to a holder that waits; the other two endings are ones the holder
    // reaches by itself. A holder ended by a signal must still report dying by that same signal.
    const struct {
        const char* how;
        const char* mode;
        int signal;  // sent to end the program; 0 when it ends by itself
        int endsBy;  // the signal it ends by, 0 for an exit
    } endings[] = {
        {"SIGTERM", "wait", SIGTERM, SIGTERM},
        {"SIGHUP", "wait", SIGHUP, SIGHUP},
        {"SIGINT", "wait", SIGINT, SIGINT},
        {"return from main", "return", 0, 0},
        {"exit()", "exit", 0, 0},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        ::unlink(ChildFile().c_str());
        const Holder holder = StartHolder(ending.mode, Sleeper(), ChildFile(), false);
        ASSERT_GT(holder.group, 0);
        const pid_t child = Child();
        if (ending.signal != 0) {
            ::kill(holder.pid, ending.signal);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(holder.pid, &status, 0), holder.pid);
        if (ending.endsBy != 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.endsBy) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ExpectNothingLeft(holder.group, child);
    }
}

// The holder inherits SIGHUP ignored. After a hang-up it and its query must still run, and only
// SIGTERM ends them both.
TEST_F(ProgramEndTest, AHangUpIgnoredAsNohupDoesStaysIgnored) {
    const Holder holder = StartHolder("wait", Sleeper(), ChildFile(), true);
    ASSERT_GT(holder.group, 0);
    const pid_t child = Child();
    ::kill(holder.pid, SIGHUP);
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_TRUE(IsRunning(holder.pid));
    EXPECT_TRUE(GroupStillRuns(holder.group));
    ::kill(holder.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(holder.pid, &status, 0), holder.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    ExpectNothingLeft(holder.group, child);
}

}  // namespace
}  // namespace velmora::testing
