// Replacing a file whole on a real file system: links followed, saves that die leave nothing.
#include "platform/posix/whole_file.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "posix_test_support.h"

namespace velmora::testing {
namespace {

// Every name under directory, links as themselves, sorted.
std::vector<std::string> Entries(const std::string& directory) {
    // recursive_directory_iterator does not step into linked folders by default, so a link shows
    // up as its own name. Each name is relative to directory, as "sub/link.conf". Sorting lets the
    // tests compare lists without caring about the order the iterator gives.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        names.push_back(entry.path().lexically_relative(directory).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The error_code overload reports failure instead of throwing, so a path that is not a link, or
// that cannot be read, gives an empty string. The tests read empty as "not a link".
std::string LinkOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

// A save that the kernel ends midway, as a kill would: past its file size limit.
int SaveThatDies(const std::string& path, TemporaryFile kind) {
    // The save runs in a forked child, so the kernel ending it midway leaves the test process
    // alive to check what is left on disk.
    const pid_t child = ::fork();
    if (child == 0) {
        // The soft and hard limits are both 1 MiB, and the save below writes 4 MiB (4 << 20), so
        // it has to cross the limit. SIGXFSZ is reset to its default action so that crossing the
        // limit ends the child, rather than only failing the write.
        const rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        // _exit(0) is reached only if the save returns before it crosses the limit; the parent
        // then reports 0 instead of a signal.
        ReplaceWholeFile(path, std::string(4 << 20, 'n'), kind);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The result is the signal that ended the child, or 0 if the child exited. The tests assert
    // SIGXFSZ, so a save that finished counts as a failure of the setup.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(WholeFileTest, ASaveThatDiesMidwayLeavesTheOldFileAndNoOther) {
    TempDir dir;
    const std::string file = dir / "Velmora.conf";
    WriteFile(file, "old");
    // This is an ASSERT, so the checks below run only when the child really died partway through
    // the save.
    ASSERT_EQ(SaveThatDies(file, TemporaryFile::UnnamedWhereSupported), SIGXFSZ);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Velmora.conf"});
}

// Where a file system cannot make a file without a name, the next save removes what one that
// died left behind, but never the file of a save that still runs.
TEST(WholeFileTest, TheNextSaveRemovesWhatASaveThatDiedLeftBehind) {
    TempDir dir;
    const std::string file = dir / "Velmora.conf";
    WriteFile(file, "old");
    // With a named temporary file, the dead save leaves exactly one extra entry beside the
    // original file.
    ASSERT_EQ(SaveThatDies(file, TemporaryFile::Named), SIGXFSZ);
    ASSERT_EQ(Entries(dir.Path()).size(), 2u) << "the dead save's file";

    // This child waits in pause until the test kills it. Its pid is therefore surely alive while
    // the next save runs.
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    // These three files are shaped like a save's temporary and must all survive: one names a live
    // pid, for example "Velmora.conf.new-4242-0"; one has a pid that is not a number; one belongs
    // to another file.
    const std::string runningSave = "Velmora.conf.new-" + std::to_string(running) + "-0";
    for (const std::string& name :
         {runningSave, std::string("Velmora.conf.new-x-0"), std::string("Other.conf.new-1-0")}) {
        WriteFile(dir / name, "keep");
    }
    // The paused child is killed only after this save, so its pid is still live during the save's
    // cleanup.
    EXPECT_TRUE(ReplaceWholeFile(file, "new"));
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_EQ(ReadFile(file), "new");
    // Compared with the listing after the dead save, only the dead save's temporary is expected to
    // be gone.
    std::vector<std::string> kept = {"Other.conf.new-1-0", "Velmora.conf", "Velmora.conf.new-x-0",
                                     runningSave};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(dir.Path()), kept);
}

TEST(WholeFileTest, EitherKindOfTemporaryFileKeepsTheModeAndLeavesNothing) {
    for (const TemporaryFile kind : {TemporaryFile::UnnamedWhereSupported, TemporaryFile::Named}) {
        TempDir dir;
        const std::string file = dir / "Velmora.conf";
        WriteFile(file, "old");
        ::chmod(file.c_str(), 0640);
        EXPECT_TRUE(ReplaceWholeFile(file, "new", kind));
        EXPECT_EQ(ReadFile(file), "new");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The 07777 mask covers the permission bits and the setuid, setgid and sticky bits, so
        // 0640 must come through the replacement exactly.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Velmora.conf"});
    }
}

// A link stays a link, also one that leads to nothing yet: the save writes where it leads.
TEST(WholeFileTest, ASaveWritesWhereTheLinksLead) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, where it leads
        // A path relative to the temporary folder.
        std::string written;                                     // empty: the save fails
        bool exists = false;                                     // whether written is there
    } cases[] = {
        {"to a file that exists", {{"Velmora.conf", "real.conf"}}, "real.conf", true},
        {"to a file that does not exist yet", {{"Velmora.conf", "real.conf"}}, "real.conf"},
        {"through a chain, in another folder",
         {{"Velmora.conf", "sub/link.conf"}, {"sub/link.conf", "../sub/real.conf"}},
         "sub/real.conf"},
        {"by an absolute path", {{"Velmora.conf", "@/sub/real.conf"}}, "sub/real.conf"},
        {"into a folder that does not exist", {{"Velmora.conf", "missing/real.conf"}}, ""},
        {"round in a loop", {{"Velmora.conf", "a.conf"}, {"a.conf", "Velmora.conf"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // sub exists in every case, so "missing/" is the only absent folder a link can lead into.
        MakeDir(dir / "sub", 0755);
        if (c.exists) {
            WriteFile(dir / c.written, "old");
        }
        for (const auto& [link, target] : c.links) {
            // A leading '@' is replaced by the folder's path to give an absolute target:
            // "@/sub/real.conf" becomes "<dir>/sub/real.conf". Any other target is relative to the
            // link's own folder, so "../sub/real.conf" from sub/link.conf reaches sub/real.conf.
            const std::string to = target[0] == '@' ? dir.Path() + target.substr(1) : target;
            ASSERT_EQ(::symlink(to.c_str(), (dir / link).c_str()), 0);
        }
        // The snapshot includes the links themselves, so a link replaced by a plain file would
        // change this list.
        const std::vector<std::string> before = Entries(dir.Path());
        // The save is expected to succeed exactly when the case names a file to be written.
        EXPECT_EQ(ReplaceWholeFile(dir / "Velmora.conf", "new"), !c.written.empty());
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile(dir / c.written), "new");
        }
        for (const auto& [link, target] : c.links) {
            EXPECT_FALSE(LinkOf(dir / link).empty()) << link << " is a link still";
        }
        // The only new entry allowed is the written file, and only when it did not exist before.
        // Failing cases must leave the listing unchanged.
        std::vector<std::string> expected = before;
        if (!c.written.empty() && std::count(before.begin(), before.end(), c.written) == 0) {
            expected.push_back(c.written);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(Entries(dir.Path()), expected) << "no other file";
    }
}

}  // namespace
}  // namespace velmora::testing
