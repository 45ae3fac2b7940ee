// Where the answers are kept, how they are replaced, and what identifies emulator and files.
#include "platform/posix/answer_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>

#include "posix_test_support.h"

namespace velmora::testing {
namespace {

TEST(AnswerFilesTest, TheAnswersGoToTheUsersCacheDirectory) {
    TempDir home;
    ScopedEnv homeVariable("HOME", home.Path());
    // An absolute XDG_CACHE_HOME gets velmora appended; unset, empty or relative falls back to
    // .cache under HOME.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {home / "cache", home / "cache/velmora"},
        {std::nullopt, home / ".cache/velmora"},
        {std::string(""), home / ".cache/velmora"},
        {std::string("relative/cache"), home / ".cache/velmora"},  // not a usable place
    };
    for (const auto& [cacheHome, directory] : cases) {
        ScopedEnv cache("XDG_CACHE_HOME", cacheHome);
        EXPECT_EQ(AnswersDirectory(), directory);
    }
}

TEST(AnswerFilesTest, KeptAnswersReplaceTheOldOnesWholeAndOnlyForTheUser) {
    TempDir home;
    ScopedEnv cache("XDG_CACHE_HOME", home / "deep/cache");
    // Nothing kept yet reads as nullopt, and keeping creates the missing deep/cache directories.
    EXPECT_FALSE(ReadAnswers("verdicts").has_value());
    ASSERT_TRUE(KeepAnswers("verdicts", "first"));
    // The length of 15 keeps the embedded NUL, so the bytes read back must match exactly.
    ASSERT_TRUE(KeepAnswers("verdicts", std::string("second\0with nul", 15)));
    EXPECT_EQ(ReadAnswers("verdicts"), std::string("second\0with nul", 15));
    // Only the kept file remains, with no leftover from replacing it, and the directory is open to
    // its owner alone.
    EXPECT_EQ(ListTree(home / "deep/cache/velmora"), std::vector<std::string>({"verdicts"}));
    struct stat info {};
    ASSERT_EQ(::stat((home / "deep/cache/velmora").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A place that cannot be written keeps what it had, and says so only to its caller.
    ::chmod((home / "deep/cache/velmora").c_str(), 0500);
    // Root ignores the permission bits, so the refused write is only checked for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(KeepAnswers("verdicts", "third"));
        EXPECT_EQ(ReadAnswers("verdicts"), std::string("second\0with nul", 15));
    }
    ::chmod((home / "deep/cache/velmora").c_str(), 0700);
    MakeDir(home / "deep/cache/velmora/details", 0700);  // in the way
    // A directory under the answer's name cannot be replaced, and it stays in place.
    EXPECT_FALSE(KeepAnswers("details", "text"));
    std::vector<std::string> names = ListTree(home / "deep/cache/velmora");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>({"details", "verdicts"}));
    WriteFile(home / "file", "");
    // A regular file used as a path component makes the directory impossible to create.
    ScopedEnv blocked("XDG_CACHE_HOME", home / "file/cache");
    EXPECT_FALSE(KeepAnswers("names", "text"));
}

TEST(AnswerFilesTest, AnEmulatorIsKnownByItsResolvedPathSizeAndTime) {
    TempDir dir;
    WriteFile(dir / "mame", "#!/bin/sh\n");
    ASSERT_EQ(::symlink("mame", (dir / "link").c_str()), 0);
    const std::optional<EmulatorIdentity> real = IdentifyEmulator(dir / "mame");
    ASSERT_TRUE(real.has_value());
    // "#!/bin/sh\n" is 10 bytes.
    EXPECT_EQ(real->size, 10u);
    // A symlink and a path through "." resolve to the same file and so to the same identity.
    EXPECT_EQ(IdentifyEmulator(dir / "link"), real);
    EXPECT_EQ(IdentifyEmulator(dir.Path() + "/./mame"), real);

    // UTIME_OMIT leaves the access time alone; the modification time of 1000 s and 5 ns becomes
    // 1000 × 10^9 + 5 = 1000000000005 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "mame").c_str(), times, 0), 0);
    const std::optional<EmulatorIdentity> touched = IdentifyEmulator(dir / "mame");
    ASSERT_TRUE(touched.has_value());
    EXPECT_EQ(touched->modifiedNs, 1000000000005);
    EXPECT_NE(touched, real);
    EXPECT_FALSE(IdentifyEmulator(dir / "missing").has_value());
    // A directory is not taken for an emulator.
    EXPECT_FALSE(IdentifyEmulator(dir.Path()).has_value());
}

TEST(AnswerFilesTest, EachListedFileIsStampedAsItIsNow) {
    TempDir dir;
    WriteFile(dir / "pacman.zip", "12345");
    WriteFile(dir / "pong.zip", "");
    ASSERT_EQ(::symlink("pacman.zip", (dir / "puckman.zip").c_str()), 0);
    // The missing gone.zip is dropped and the rest keep their listed order; the symlink is stamped
    // with its target's size and time.
    const std::vector<FileStamp> stamps =
        StampFiles(dir.Path(), {"pacman.zip", "gone.zip", "pong.zip", "puckman.zip"});
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps[0].name, "pacman.zip");
    EXPECT_EQ(stamps[0].size, 5u);
    EXPECT_EQ(stamps[1].name, "pong.zip");
    EXPECT_EQ(stamps[1].size, 0u);
    EXPECT_EQ(stamps[2].name, "puckman.zip");
    EXPECT_EQ(stamps[2].size, 5u);
    EXPECT_EQ(stamps[2].modifiedNs, stamps[0].modifiedNs);
    // A missing directory stamps nothing.
    EXPECT_TRUE(StampFiles(dir / "missing", {"pacman.zip"}).empty());
}

}  // namespace
}  // namespace velmora::testing
