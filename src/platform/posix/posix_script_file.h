// The launch script on POSIX: written only into a directory private to the user.
#pragma once

#include <string>

#include "launch/script_file.h"

namespace velmora {

class PosixScriptFile final : public ScriptFile {
public:
    PosixScriptFile() = default;
    PosixScriptFile(const PosixScriptFile&) = delete;
    PosixScriptFile& operator=(const PosixScriptFile&) = delete;
    ~PosixScriptFile() override { LaunchEnded(); }

    // $XDG_RUNTIME_DIR when it is private to the user, else a fresh directory of its own; never
    // a name that someone else could have taken first.
    std::string TemporaryDirectory() override;
    // Writes a fresh owner-only file beside path and renames it over path, so whatever stood
    // there, a planted symbolic link included, is replaced and never followed. Refuses a
    // directory that is not private, and any place at all once no private one could be had.
    Result Write(const std::string& path, std::string_view content) override;
    std::string RefusalReason() const override { return m_refusal; }
    // Made with mkdtemp in $TMPDIR, else /tmp: private, and named by chance.
    std::string FreshDirectory() override;
    // Removes the directory made for the launch, with the script in it.
    void LaunchEnded() override;

private:
    std::string m_made;     // the directory made for this launch, if any
    std::string m_written;  // the script written there
    std::string m_refusal;
};

// Empty when path is a real directory (not a link) owned by this user that nobody else may
// write into; else why it is not.
std::string WhyNotPrivate(const std::string& path);
inline bool IsPrivateDirectory(const std::string& path) {
    return WhyNotPrivate(path).empty();
}

}  // namespace velmora
