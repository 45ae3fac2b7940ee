// The lock around a change of the settings file: held, waited for, and taken from the dead.
#include "platform/posix/lock_file.h"

#include <sys/wait.h>

#include <csignal>

#include <gtest/gtest.h>

#include "posix_test_support.h"

namespace velmora::testing {
namespace {

using std::chrono::milliseconds;

TEST(LockFileTest, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    TempDir dir;
    const std::string path = dir / "Velmora.conf.lock";
    {
        const std::optional<LockFile> held = LockFile::Take(path, milliseconds(0));
        ASSERT_TRUE(held.has_value());
        EXPECT_TRUE(Exists(path));
        EXPECT_FALSE(LockFile::Take(path, milliseconds(0)).has_value());
        EXPECT_FALSE(LockFile::Take(path, milliseconds(30)).has_value());
    }
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(LockFile::Take(path, milliseconds(0)).has_value());
}

// The lock a save leaves when it is killed names a process that is gone: the next one takes
// it.
TEST(LockFileTest, TheLockOfAKilledHolderIsTakenOver) {
    TempDir dir;
    const std::string path = dir / "Velmora.conf.lock";
    const pid_t holder = ::fork();
    if (holder == 0) {
        const std::optional<LockFile> held = LockFile::Take(path, milliseconds(0));
        if (held) {
            ::raise(SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the holder was killed holding it";
    ASSERT_TRUE(Exists(path));
    EXPECT_NE(ReadFile(path).find(std::to_string(holder) + "\n"), std::string::npos);
    EXPECT_TRUE(LockFile::Take(path, milliseconds(0)).has_value());
}

TEST(LockFileTest, ALockThatCannotBeMadeIsNotHad) {
    TempDir dir;
    EXPECT_FALSE(LockFile::Take(dir / "missing/Velmora.conf.lock", milliseconds(0)).has_value());
}

}  // namespace
}  // namespace velmora::testing
