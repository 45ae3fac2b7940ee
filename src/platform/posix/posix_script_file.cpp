// Finding a private directory for the script and replacing the script in it safely.
#include "platform/posix/posix_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/posix/unique_handle.h"
#include "platform/posix/whole_file.h"

namespace velmora {
namespace {

// "run.sh" gives ".", "/run.sh" gives "/" and "/a/b/run.sh" gives "/a/b".
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string WhyNotPrivate(const std::string& path) {
    struct stat info {};
    if (path.empty()) {
        return "is not set";
    }
    // lstat is used so that a link is reported as a link instead of being followed to its target.
    // The first check that fails names the reason.
    if (::lstat(path.c_str(), &info) != 0) {
        return std::string("cannot be used (") + std::strerror(errno) + ")";
    }
    if (S_ISLNK(info.st_mode)) {
        return "is a symbolic link";
    }
    if (!S_ISDIR(info.st_mode)) {
        return "is not a directory";
    }
    if (info.st_uid != ::geteuid()) {
        return "belongs to another user";
    }
    // A world-writable directory such as /tmp, even with its sticky bit set, fails this check.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "may be written by other users";
    }
    return {};
}

std::string PosixScriptFile::TemporaryDirectory() {
    // Each call clears the previous refusal, so a new launch may try again. If both places fail,
    // the two reasons are joined into one message: the runtime directory's reason, then ", and ",
    // then FreshDirectory's.
    m_refusal.clear();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string refused;
    if (runtime != nullptr && runtime[0] != '\0') {
        refused = runtime[0] == '/' ? WhyNotPrivate(runtime) : "is not an absolute path";
        if (refused.empty()) {
            return runtime;
        }
        refused = std::string("the runtime directory ") + runtime + " " + refused + ", and ";
    }
    std::string fresh = FreshDirectory();
    if (fresh.empty() && !refused.empty()) {
        m_refusal = refused + m_refusal;
    }
    return fresh;
}

std::string PosixScriptFile::FreshDirectory() {
    if (!m_made.empty()) {
        return {};  // this launch's own directory has already failed it
    }
    const char* tmp = std::getenv("TMPDIR");
    // $TMPDIR is used only when it is absolute. "/tmp/" and "/tmp" both give
    // "/tmp/velmora-XXXXXX".
    const std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    std::string pattern = base + (base.back() == '/' ? "" : "/") + "velmora-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {  // made 0700
        m_refusal =
            "no private directory could be made in " + base + " (" + std::strerror(errno) + ")";
        return {};
    }
    m_made = pattern;
    return m_made;
}

void PosixScriptFile::LaunchEnded() {
    if (m_made.empty()) {
        return;
    }
    // Only the script recorded by Write is removed. rmdir then leaves the directory in place if
    // anything else is still in it. Both members are cleared so that a later launch can make a new
    // directory.
    if (!m_written.empty()) {
        ::unlink(m_written.c_str());
    }
    ::rmdir(m_made.c_str());
    m_made.clear();
    m_written.clear();
}

ScriptFile::Result PosixScriptFile::Write(const std::string& path, std::string_view content) {
    // A refusal blocks every later Write until TemporaryDirectory clears it.
    if (!m_refusal.empty()) {
        return Result::Refused;
    }
    const std::string directory = DirectoryOf(path);
    if (const std::string why = WhyNotPrivate(directory); !why.empty()) {
        m_refusal = "the directory " + directory + " " + why;
        return Result::Refused;
    }
    // The temporary file sits beside path in the same directory, so the rename stays on one file
    // system. mkostemp replaces the six Xs in place in name.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    UniqueFd file(::mkostemp(name.data(), O_CLOEXEC));  // creates it 0600
    if (!file) {
        return Result::CannotOpen;
    }
    bool ok = WriteAll(file.Get(), content);
    // Close is checked as well, because a write error may only be reported there. Both steps run,
    // and either one failing counts.
    ok = file.Close() && ok;
    if (!ok) {
        ::unlink(name.data());
        return Result::WriteFailed;
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        ::unlink(name.data());
        return Result::CannotOpen;
    }
    // Only a script in the directory made for this launch is remembered for LaunchEnded to delete.
    // One written into $XDG_RUNTIME_DIR stays.
    if (!m_made.empty() && directory == m_made) {
        m_written = path;
    }
    return Result::Written;
}

}  // namespace velmora
