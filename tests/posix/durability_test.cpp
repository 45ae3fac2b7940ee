// A save reported as done survives a power cut: the file and then its directory are synced.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/whole_file.h"
#include "posix_test_support.h"

namespace {

// What the file system was asked to do while a test watches: synced inodes, and renames.
struct Event {
    enum Kind { Sync, Rename } kind;
    ino_t inode = 0;
};
bool g_watching = false;
std::vector<Event> g_events;

}  // namespace

// These stand in for the C library's own, record the call while a test watches, and pass it on.
extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    if (g_watching && ::fstat(fd, &info) == 0) {
        g_events.push_back({Event::Sync, info.st_ino});
    }
    return real(fd);
}

extern "C" int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    static const auto real = reinterpret_cast<int (*)(int, const char*, int, const char*)>(
        ::dlsym(RTLD_NEXT, "renameat"));
    if (g_watching) {
        g_events.push_back({Event::Rename, 0});
    }
    return real(fromDirectory, from, toDirectory, to);
}

namespace velmora::testing {
namespace {

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(DurabilityTest, TheNewFileIsSyncedBeforeTheRenameAndTheDirectoryAfterIt) {
    for (const TemporaryFile kind : {TemporaryFile::UnnamedWhereSupported, TemporaryFile::Named}) {
        TempDir dir;
        const std::string file = dir / "Velmora.conf";
        WriteFile(file, "old");
        g_events.clear();
        g_watching = true;
        const bool saved = ReplaceWholeFile(file, "new", kind);
        g_watching = false;
        ASSERT_TRUE(saved);
        std::string order;
        for (const Event& event : g_events) {
            order += event.kind == Event::Rename          ? 'R'
                     : event.inode == InodeOf(file)       ? 'F'
                     : event.inode == InodeOf(dir.Path()) ? 'D'
                                                          : '?';
        }
        EXPECT_EQ(order, "FRD");
    }
}

}  // namespace
}  // namespace velmora::testing
