// The launch script on disk: private directory, owner-only file, no link followed, failures.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace velmora::testing {
namespace {

// User and group id that GiveToNobody hands directories to, for the cases that need a directory
// owned by someone other than the test.
constexpr uid_t kNobody = 65534;

// Only root may give a directory away; elsewhere the case that needs it is skipped.
bool GiveToNobody(const std::string& path) {
    // Changing a directory's owner needs privilege, so any failure returns false and the calling
    // case skips instead of testing a directory that was never set up.
    return ::chown(path.c_str(), kNobody, kNobody) == 0;
}

// Uses lstat so a symbolic link reports its own type, not its target's. If lstat fails, info stays
// zeroed, so a missing path gives mode 0 and fails both S_ISREG and S_ISDIR.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

// The first script is 10001 bytes and the second is 11. Any stale tail left by writing in place
// would show up in ReadFile. The file must also be a regular file with mode 0600, owned by the
// effective user.
TEST(ScriptFileTest, WritesAnOwnerOnlyFileThatFullyReplacesTheOldOne) {
    TempDir dir;
    PosixScriptFile scriptFile;
    const std::string path = dir / "mame.sh";
    // Longer than the next script, so bytes past its end would survive if Write only overwrote the
    // start of the file.
    ASSERT_EQ(scriptFile.Write(path, std::string(10000, 'x') + "\n"), ScriptFile::Result::Written);

    ASSERT_EQ(scriptFile.Write(path, "short line\n"), ScriptFile::Result::Written);

    EXPECT_EQ(ReadFile(path), "short line\n");
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // Masking with 07777 lets the setuid, setgid and sticky bits count too; only owner read and
    // write may remain.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    // Only the script itself is present, so any temporary name used while replacing it must
    // already be gone.
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"mame.sh"});
}

// One way the script's directory can be unfit, with the words RefusalReason must end with.
struct UnsafeDirectoryCase {
    const char* name;
    // Prepares path as the script's directory; false when this system cannot (not root).
    bool (*prepare)(const std::string& path, const std::string& privateDir);
    // The text that follows "the directory <path> " in the refusal.
    const char* reason;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const UnsafeDirectoryCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsafeScriptDirectoryTest : public ::testing::TestWithParam<UnsafeDirectoryCase> {};

// A refused Write must leave no file in the directory and, through a link, none in privateDir
// either.
TEST_P(UnsafeScriptDirectoryTest, WriteRefusesAndLeavesNothingBehind) {
    TempDir root;
    const std::string directory = root / "scripts";
    // An owner-only directory that exists so the symbolic link case points at an otherwise
    // acceptable target.
    const std::string privateDir = root / "private";
    MakeDir(privateDir, 0700);
    // A false result from prepare means the setup could not be made, so the case is skipped rather
    // than run against the wrong directory.
    if (!GetParam().prepare(directory, privateDir)) {
        GTEST_SKIP() << "needs root to hand a directory to another user";
    }
    PosixScriptFile scriptFile;

    EXPECT_EQ(scriptFile.Write(directory + "/mame.sh", "echo hi\n"), ScriptFile::Result::Refused);
    // The reason joins the path as given with the case's wording, for example "the directory
    // <root>/scripts may be written by other users".
    EXPECT_EQ(scriptFile.RefusalReason(), "the directory " + directory + " " + GetParam().reason);

    // In the Missing case there may be no directory to list. Where there is one, Write must have
    // left it empty.
    if (Exists(directory)) {
        EXPECT_TRUE(ListTree(directory).empty());
    }
    // A script written through the SymbolicLinkToAPrivateDirectory link would land here, so this
    // shows the link was not followed.
    EXPECT_TRUE(ListTree(privateDir).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Posix, UnsafeScriptDirectoryTest,
    ::testing::Values(
        UnsafeDirectoryCase{"WorldWritable",
                            [](const std::string& path, const std::string&) {
                                // Others may write here. The group-writable case below has only
                                // group write, and both must be refused with the same words.
                                MakeDir(path, 0777);
                                return true;
                            },
                            "may be written by other users"},
        UnsafeDirectoryCase{"GroupWritable",
                            [](const std::string& path, const std::string&) {
                                MakeDir(path, 0770);
                                return true;
                            },
                            "may be written by other users"},
        UnsafeDirectoryCase{"OwnedByAnotherUser",
                            [](const std::string& path, const std::string&) {
                                // Mode 0700 alone would be accepted, so the refusal must come from
                                // the ownership check.
                                MakeDir(path, 0700);
                                return GiveToNobody(path);
                            },
                            "belongs to another user"},
        UnsafeDirectoryCase{"SymbolicLinkToAPrivateDirectory",
                            [](const std::string& path, const std::string& privateDir) {
                                // The link's target is owner-only and owned by the test, so only
                                // the link itself makes the path unfit.
                                return ::symlink(privateDir.c_str(), path.c_str()) == 0;
                            },
                            "is a symbolic link"},
        UnsafeDirectoryCase{"Missing", [](const std::string&, const std::string&) { return true; },
                            "cannot be used (No such file or directory)"}),
    [](const ::testing::TestParamInfo<UnsafeDirectoryCase>& info) { return info.param.name; });

// One way XDG_RUNTIME_DIR can be set up for TemporaryDirectory, and whether it is expected to be
// accepted.
struct RuntimeDirCase {
    const char* name;
    // Given a fresh candidate path, returns the value for XDG_RUNTIME_DIR (nullopt: unset), or
    // nothing usable when this system cannot set the case up.
    std::optional<std::string> (*prepare)(const std::string& candidate);
    // False means the fallback under TMPDIR must be chosen instead.
    bool used;  // whether the runtime directory itself is chosen
};

void PrintTo(const RuntimeDirCase& c, std::ostream* os) {
    *os << c.name;
}

class TemporaryDirectoryTest : public ::testing::TestWithParam<RuntimeDirCase> {};

// When the runtime directory is not accepted, TemporaryDirectory must make a new owner-only
// directory under TMPDIR, and LaunchEnded must remove it.
TEST_P(TemporaryDirectoryTest, UsesThePrivateRuntimeDirectoryElseItsOwnPrivateOne) {
    TempDir root;
    const std::string candidate = root / "runtime";
    const std::string tmp = root / "tmp";
    // Mode 01777 makes tmp sticky and world-writable, like a shared temporary folder, so the
    // fallback has to be a private subdirectory rather than tmp itself.
    MakeDir(tmp, 01777);
    const std::optional<std::string> runtime = GetParam().prepare(candidate);
    // An empty string, as opposed to nullopt, is how OwnedByAnotherUser says the chown failed. A
    // nullopt means the variable is deliberately left unset.
    if (runtime && runtime->empty()) {
        GTEST_SKIP() << "needs root to hand a directory to another user";
    }
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime);
    ScopedEnv tmpEnv("TMPDIR", tmp);
    PosixScriptFile scriptFile;

    const std::string chosen = scriptFile.TemporaryDirectory();

    if (GetParam().used) {
        // The runtime directory is used exactly as given, with no subdirectory added.
        EXPECT_EQ(chosen, candidate);
    } else {
        // A fresh directory named by chance, never one that someone could have taken first.
        EXPECT_EQ(chosen.rfind(tmp + "/velmora-", 0), 0u) << chosen;
        // For uid 1000, the name checked here would be tmp/velmora-1000, which is the same name
        // UnusableRuntimeDirectoryTest plants things at.
        EXPECT_NE(chosen, tmp + "/velmora-" + std::to_string(::geteuid()));
        EXPECT_TRUE(IsPrivateDirectory(chosen));
        EXPECT_EQ(ModeOf(chosen) & 07777, 0700u);
        // The fallback directory must pass Write's own directory checks, or a launch from it would
        // be refused.
        EXPECT_EQ(scriptFile.Write(chosen + "/mame.sh", "echo\n"), ScriptFile::Result::Written);
        // The script just written lies inside the directory, so removing the directory must take
        // the file with it.
        scriptFile.LaunchEnded();
        EXPECT_TRUE(ListTree(tmp).empty()) << "the launch's own directory goes when it ends";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Posix, TemporaryDirectoryTest,
    ::testing::Values(
        RuntimeDirCase{"Private",
                       [](const std::string& candidate) -> std::optional<std::string> {
                           // Owner-only and owned by the test; this is the only case where used is
                           // true.
                           MakeDir(candidate, 0700);
                           return candidate;
                       },
                       true},
        RuntimeDirCase{
            "Unset", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
            false},
        RuntimeDirCase{"WorldWritable",
                       [](const std::string& candidate) -> std::optional<std::string> {
                           // Runtime directory writable by others, so it must be passed over.
                           MakeDir(candidate, 0777);
                           return candidate;
                       },
                       false},
        RuntimeDirCase{"OwnedByAnotherUser",
                       [](const std::string& candidate) -> std::optional<std::string> {
                           MakeDir(candidate, 0700);
                           // A chown failure yields an empty string, which makes the test skip.
                           return GiveToNobody(candidate) ? candidate : std::string();
                       },
                       false},
        RuntimeDirCase{"SymbolicLink",
                       [](const std::string& candidate) -> std::optional<std::string> {
                           // candidate.real is owner-only, so only the link makes candidate unfit.
                           MakeDir(candidate + ".real", 0700);
                           ::symlink((candidate + ".real").c_str(), candidate.c_str());
                           return candidate;
                       },
                       false},
        RuntimeDirCase{
            "Relative",
            [](const std::string&)
                -> std::optional<std::string> { return std::string("relative/runtime"); },
            false},
        RuntimeDirCase{
            "Missing",
            [](const std::string& candidate) -> std::optional<std::string> { return candidate; },
            false}),
    [](const ::testing::TestParamInfo<RuntimeDirCase>& info) { return info.param.name; });

// The script's state as the launch leaves it, through the real LaunchGame.
class LaunchScriptTest : public LaunchFixture {
protected:
    // Launching pacman.zip with these settings should hand "pacman" to the echo emulator as its
    // second argument. The tests below read that back through ParseEcho.
    PathSettings EchoSettings() {
        PathSettings settings;
        settings.MamePath = InstallEchoEmulator("emu", "mame");
        settings.RomPath = root / "roms";
        return settings;
    }
};

struct PlantedLinkCase {
    const char* name;
    // False makes the link dangling, so following it would create the target file.
    bool targetExists;
};

void PrintTo(const PlantedLinkCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedLinkTest : public LaunchScriptTest,
                        public ::testing::WithParamInterface<PlantedLinkCase> {};

// A link at ScriptPath must be replaced by a regular file; writing through it would change or
// create victim.
TEST_P(PlantedLinkTest, LinkAtTheScriptPathIsReplacedNotFollowed) {
    const std::string target = root / "victim";
    if (GetParam().targetExists) {
        WriteFile(target, "precious\n");
    }
    // The link is in place before the launch writes its script.
    ASSERT_EQ(::symlink(target.c_str(), ScriptPath().c_str()), 0);

    Launch("pacman.zip", EchoSettings());

    if (GetParam().targetExists) {
        EXPECT_EQ(ReadFile(target), "precious\n");
    } else {
        // Following the dangling link would have created victim.
        EXPECT_FALSE(Exists(target));
    }
    // ModeOf uses lstat, so a link still standing here would fail S_ISREG.
    EXPECT_TRUE(S_ISREG(ModeOf(ScriptPath())));
    const EchoReport echo = ParseEcho(pane.Text());
    ASSERT_GE(echo.args.size(), 2u);
    // The launch still ran with the fresh script, as the emulator received pacman.
    EXPECT_EQ(echo.args[1], "pacman");
}

INSTANTIATE_TEST_SUITE_P(Posix, PlantedLinkTest,
                         ::testing::Values(PlantedLinkCase{"ToAnExistingFile", true},
                                           PlantedLinkCase{"Dangling", false}),
                         [](const ::testing::TestParamInfo<PlantedLinkCase>& info) {
                             return info.param.name;
                         });

// What someone else may have planted at the name an older version used in the shared folder.
struct PlantedCase {
    const char* name;
    // Places something at path, optionally a link to elsewhere; returns false when setting it up
    // needs root.
    bool (*plant)(const std::string& path, const std::string& elsewhere);
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableRuntimeDirectoryTest : public LaunchScriptTest,
                                     public ::testing::WithParamInterface<PlantedCase> {};

// The shared runtime directory is world-writable and is refused. Whatever sits at the uid-based
// name in tmp must be neither used nor disturbed. The fresh directory made for the launch must be
// gone afterwards.
TEST_P(UnusableRuntimeDirectoryTest, TheLaunchRunsFromAFreshPrivateDirectoryThatGoesAfterIt) {
    const std::string shared = root / "shared";
    MakeDir(shared, 0777);
    const std::string tmp = root / "tmp";
    MakeDir(tmp, 01777);
    const std::string elsewhere = root / "elsewhere";
    MakeDir(elsewhere, 0700);
    // The uid-based name, such as tmp/velmora-1000 for uid 1000; each case plants something
    // different there.
    const std::string planted = tmp + "/velmora-" + std::to_string(::geteuid());
    if (!GetParam().plant(planted, elsewhere)) {
        GTEST_SKIP() << "needs root to hand a directory to another user";
    }
    // Taken after planting, so the final comparison catches only what the launch added or removed.
    const std::vector<std::string> tmpBefore = ListTree(tmp);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", shared);
    ScopedEnv tmpEnv("TMPDIR", tmp);

    Launch("pacman.zip", EchoSettings());

    // No message box, because falling back to a fresh directory is silent when it works.
    EXPECT_TRUE(messageBox.shown.empty());
    const EchoReport echo = ParseEcho(pane.Text());
    ASSERT_GE(echo.args.size(), 2u);
    EXPECT_EQ(echo.args[1], "pacman");
    EXPECT_EQ(ListTree(tmp), tmpBefore);
    // Nothing was written into the refused shared directory.
    EXPECT_TRUE(ListTree(shared).empty());
    // The ASymbolicLink case would put the script here if the planted link were followed.
    EXPECT_TRUE(ListTree(elsewhere).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Posix, UnusableRuntimeDirectoryTest,
    ::testing::Values(PlantedCase{"Nothing",
                                  [](const std::string&, const std::string&) { return true; }},
                      PlantedCase{"AnOpenDirectory",
                                  [](const std::string& path, const std::string&) {
                                      // An open directory at the expected name, which a fallback
                                      // using that name would accept or write into.
                                      MakeDir(path, 0777);
                                      return true;
                                  }},
                      PlantedCase{"AnotherUsersDirectory",
                                  [](const std::string& path, const std::string&) {
                                      MakeDir(path, 0700);
                                      return GiveToNobody(path);
                                  }},
                      PlantedCase{"ASymbolicLink",
                                  [](const std::string& path, const std::string& elsewhere) {
                                      // The link leads to elsewhere, an owner-only directory the
                                      // test owns.
                                      return ::symlink(elsewhere.c_str(), path.c_str()) == 0;
                                  }},
                      PlantedCase{"AFile",
                                  [](const std::string& path, const std::string&) {
                                      // A regular file where a directory is expected.
                                      WriteFile(path, "planted\n");
                                      return true;
                                  }}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return info.param.name; });

// Sets or clears the immutable attribute, which even root cannot replace a file through.
bool SetImmutable(const std::string& path, bool on) {
    // A read-only descriptor is enough for the flag ioctls. The current flags are read first so
    // that only the immutable bit changes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // Once a step fails, done stays false and short-circuiting skips the remaining ioctls, so a
    // failed open never reaches them.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    // Closed only when the open succeeded.
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

// The runtime directory is the user's own, but the script in it cannot be replaced.
TEST_F(LaunchScriptTest, AScriptPathThatCannotBeReplacedGivesWayToAFreshDirectory) {
    // The loop runs two passes: first a directory sits at the script path, then an immutable file.
    // Each time the launch must run from a fresh directory under tmp and leave none behind.
    const std::string tmp = root / "tmp";
    MakeDir(tmp, 01777);
    ScopedEnv tmpEnv("TMPDIR", tmp);
    const PathSettings settings = EchoSettings();
    for (const bool immutable : {false, true}) {
        SCOPED_TRACE(immutable ? "an immutable file" : "a directory");
        if (immutable) {
            ::rmdir(ScriptPath().c_str());
            WriteFile(ScriptPath(), "echo old\n");
            // The flag needs privilege and file system support. Without them the test skips here,
            // after the directory pass has already been checked.
            if (!SetImmutable(ScriptPath(), true)) {
                GTEST_SKIP() << "needs root and a file system with the immutable attribute";
            }
        } else {
            ASSERT_EQ(::mkdir(ScriptPath().c_str(), 0700), 0);
        }
        // Emptied so that ParseEcho reads only this pass's output.
        pane.text = "";

        Launch("pacman.zip", settings);

        // Cleared before any ASSERT below can return, so the file does not stay immutable after
        // the test. The call's success is checked further down.
        const bool wasImmutable = immutable && SetImmutable(ScriptPath(), false);
        EXPECT_TRUE(messageBox.shown.empty());
        const EchoReport echo = ParseEcho(pane.Text());
        ASSERT_GE(echo.args.size(), 2u);
        EXPECT_EQ(echo.args[1], "pacman");
        if (immutable) {
            EXPECT_TRUE(wasImmutable);
            // The old content is untouched, so the launch wrote nowhere through the locked path.
            EXPECT_EQ(ReadFile(ScriptPath()), "echo old\n");
        } else {
            // The directory at the script path is left standing.
            EXPECT_TRUE(S_ISDIR(ModeOf(ScriptPath())));
        }
        // The fresh directory under tmp is removed after each pass.
        EXPECT_TRUE(ListTree(tmp).empty());
    }
}

// Both places fail here: shared is world-writable, and TMPDIR names a directory that does not
// exist. So no private directory can be made anywhere.
TEST_F(LaunchScriptTest, NoPrivateDirectoryToBeHadIsToldWithThePlacesAndTheReasons) {
    const std::string shared = root / "shared";
    MakeDir(shared, 0777);
    const std::string missing = root / "missing";
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", shared);
    ScopedEnv tmpEnv("TMPDIR", missing);
    pane.text = "text of the previous launch";

    const LaunchOutcome outcome = Launch("pacman.zip", EchoSettings());

    // The refusal names both places, each followed by its own reason, joined in one sentence.
    EXPECT_EQ(outcome.refusal, "the runtime directory " + shared +
                                   " may be written by other users, and no private directory "
                                   "could be made in " +
                                   missing + " (No such file or directory)");
    // Exactly one exclamation box is shown with the refusal. No process is started, and the pane
    // keeps the previous launch's text.
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, ScriptRefusedText(outcome.refusal));
    EXPECT_EQ(messageBox.shown[0].second, MessageIcon::Exclamation);
    EXPECT_EQ(processes.created, 0);
    EXPECT_EQ(pane.Text(), "text of the previous launch");
    EXPECT_TRUE(ListTree(shared).empty());
}

// Runs body in a forked child whose file size limit is a few bytes, and returns the fields it
// reported; the limit must not touch the test process itself.
std::vector<std::string> WithTinyFileSizeLimit(
    const std::function<std::vector<std::string>()>& body) {
    int report[2];
    if (::pipe(report) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    // The limit is set only in the forked child, so the test process keeps its own limit for
    // everything after.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        // Soft and hard limits of 8 bytes. "echo longer than 8\n" is 19 bytes, so writing it must
        // pass the limit.
        const rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Each field ends with a NUL, so text with line breaks, such as pane output, arrives
        // whole.
        std::string out;
        for (const std::string& field : body()) {
            out += field;
            out += '\0';
        }
        (void)!::write(report[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string all;
    char buffer[4096];
    // The parent closed its own write end first, so read returns 0 once the child exits and its
    // end closes.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        all.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that crashed or never reached _exit(0) fails here, whatever fields arrived.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> fields;
    // Splits at each NUL. Since every field ends with one, nothing trails, and empty fields such
    // as an empty pane still come through.
    for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos;
         start = end + 1) {
        fields.push_back(all.substr(start, end - start));
    }
    return fields;
}

// Under the size limit, a direct Write must return WriteFailed. The launch must show the disk full
// message with a Stop icon, start no process, and leave both the pane and the old script as they
// were.
TEST_F(LaunchScriptTest, FailedWriteShowsDiskFullKeepsTheOldScriptAndRunsNothing) {
    const std::string oldScript = "echo the previous launch\n";
    // 25 bytes, written in the test process before any limit, so this write succeeds.
    ASSERT_EQ(scriptFile.Write(ScriptPath(), oldScript), ScriptFile::Result::Written);
    const PathSettings settings = EchoSettings();
    pane.text = "text of the previous launch";

    // The lambda runs in the forked child, so scriptFile, processes, pane and messageBox there are
    // the child's copies. Their state reaches the parent only as the returned strings.
    const std::vector<std::string> fields = WithTinyFileSizeLimit([&] {
        const ScriptFile::Result direct = scriptFile.Write(ScriptPath(), "echo longer than 8\n");
        Launch("pacman.zip", settings);
        std::vector<std::string> out = {
            direct == ScriptFile::Result::WriteFailed ? "WriteFailed" : "other result",
            std::to_string(processes.created), pane.Text()};
        for (const auto& [text, icon] : messageBox.shown) {
            out.push_back(text);
            out.push_back(icon == MessageIcon::Stop ? "Stop" : "Exclamation");
        }
        return out;
    });

    const std::vector<std::string> expected = {"WriteFailed", "0", "text of the previous launch",
                                               DiskFullText(ScriptPath()), "Stop"};
    EXPECT_EQ(fields, expected);
    // Read in the parent after the child has gone: the failed replacement left the old content
    // whole.
    EXPECT_EQ(ReadFile(ScriptPath()), oldScript);
    // No temporary file is left beside the script in runtimeDir.
    EXPECT_EQ(ListTree(runtimeDir), std::vector<std::string>{"mame.sh"});
}

}  // namespace
}  // namespace velmora::testing
