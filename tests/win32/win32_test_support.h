// Helpers of the Windows tests: scratch folders, a real edit control, hex decoding.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// The folder that holds the test executables and their helper programs, without a backslash.
std::string ExecutableDirectory();

// A fresh folder under the directory for temporary files, removed with all it holds.
class ScratchFolder {
public:
    enum class Where { InTemporaryDirectory, AtPath };
    // With Where::AtPath, name is the folder's whole path, used as it is.
    explicit ScratchFolder(const std::string& name, Where where = Where::InTemporaryDirectory);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "\\" + name; }
    void Touch(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

private:
    std::string m_path;
};

// Sets an environment variable of this process for the object's life, then restores it.
class EnvironmentOverride {
public:
    EnvironmentOverride(const std::string& name, const std::string& value);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::string m_name;
    bool m_had = false;
    std::string m_old;
};

// While it lives, the shell opens .html files with a copy of canary_win, which leaves
// "<its path>.ran" holding its command line: a stand-in for the default browser.
class BrowserStandIn {
public:
    explicit BrowserStandIn(const std::string& folder);
    ~BrowserStandIn();
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    // The command line it was started with, once it has run; waits up to ten seconds.
    std::string CommandLine() const;

private:
    std::string m_program;
    std::optional<std::string> m_htmlWas;  // the association it replaces, restored after
};

std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);
void CopyHelper(const std::string& helper, const std::string& destination);

// A hidden top-level window holding a multi-line edit control and a sorted list box, with
// the ids of the main window's controls.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_window; }
    HWND Edit() const;
    std::string EditText() const;
    std::vector<std::string> ListEntries() const;

private:
    HWND m_window = nullptr;
};

std::string FromHex(const std::string& hex);

// The UTF-8 text in the ANSI code page, exactly; a text it cannot hold says so instead.
std::string AnsiFromUtf8(const std::string& utf8);

// What argv_echo printed: its working directory and its arguments, argv[0] left out, in the
// ANSI code page.
struct EchoedCall {
    std::string directory;
    std::vector<std::string> arguments;
};
EchoedCall ParseEcho(const std::string& paneText);

}  // namespace velmora::testing
