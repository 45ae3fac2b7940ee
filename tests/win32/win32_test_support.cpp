// Scratch folders, files and windows for the Windows tests.
#include "win32_test_support.h"

#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "res/resource.h"

namespace velmora::testing {

std::string ExecutableDirectory() {
    std::string path(32768, '\0');
    // GetModuleFileNameA returns the number of characters copied, so the resize drops the unused
    // buffer.
    path.resize(::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())));
    // Cutting at the last backslash drops the file name: C:\t\x.exe gives C:\t.
    return path.substr(0, path.rfind('\\'));
}

ScratchFolder::ScratchFolder(const std::string& name, Where where) {
    if (where == Where::AtPath) {
        m_path = name;
    } else {
        char temp[MAX_PATH + 1] = {};
        ::GetTempPathA(sizeof temp, temp);
        // The process id keeps concurrent test processes apart; GetTempPathA's result ends in a
        // backslash, so the name follows directly.
        m_path =
            std::string(temp) + "velmora-" + name + "-" + std::to_string(::GetCurrentProcessId());
    }
    ::CreateDirectoryA(m_path.c_str(), nullptr);
}

// Deletes the folder with everything under it, showing no dialogs.
ScratchFolder::~ScratchFolder() {
    // The double NUL ends SHFileOperation's list of paths.
    std::string from = m_path + std::string(2, '\0');
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    ::SHFileOperationA(&operation);
}

void ScratchFolder::Touch(const std::string& name) const {
    // Writes one byte so the file exists and is not empty; the temporary stream closes at the end
    // of the statement.
    std::ofstream(File(name), std::ios::binary) << "x";
}

void ScratchFolder::MakeFolder(const std::string& name) const {
    ::CreateDirectoryA(File(name).c_str(), nullptr);
}

EnvironmentOverride::EnvironmentOverride(const std::string& name, const std::string& value)
    : m_name(name) {
    // With no buffer the call returns the size including the terminator; zero means the variable
    // is not set.
    const DWORD size = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    m_had = size > 0;
    if (m_had) {
        m_old.resize(size);
        // The second call returns the length without the terminator, so the resize drops the NUL.
        m_old.resize(::GetEnvironmentVariableA(name.c_str(), m_old.data(), size));
    }
    ::SetEnvironmentVariableA(name.c_str(), value.c_str());
}

// Passing nullptr deletes the variable, restoring its absence.
EnvironmentOverride::~EnvironmentOverride() {
    ::SetEnvironmentVariableA(m_name.c_str(), m_had ? m_old.c_str() : nullptr);
}

namespace {

// Wine's shell reads associations from HKEY_CLASSES_ROOT itself, not from the user's classes.
constexpr char kPageClass[] = "VelmoraTestPage";
// The extension key whose default value names the class that opens .html files.
constexpr char kHtml[] = ".html";

// Creates the key if needed and sets its default value; the size counts the terminating NUL that
// REG_SZ stores. Results are not checked.
void SetDefaultValue(const std::string& key, const std::string& value) {
    HKEY opened = nullptr;
    ::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr);
    ::RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(opened);
}

// The key's default value, or nothing when it has none.
std::optional<std::string> DefaultValue(const std::string& key) {
    // A value longer than 512 bytes makes RegGetValueA fail, so it reads as absent.
    char value[512] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

BrowserStandIn::BrowserStandIn(const std::string& folder)
    : m_program(folder + "\\browser.exe"), m_htmlWas(DefaultValue(kHtml)) {
    CopyHelper("canary_win.exe", m_program);
    SetDefaultValue(kHtml, kPageClass);
    // The shell replaces "%1" with the opened file's path; both are quoted so paths with spaces
    // stay whole.
    SetDefaultValue(std::string(kPageClass) + "\\shell\\open\\command",
                    "\"" + m_program + "\" \"%1\"");
}

// The class's whole tree goes; .html gets its old default back, or its key is removed when it had
// none.
BrowserStandIn::~BrowserStandIn() {
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kPageClass);
    if (m_htmlWas) {
        SetDefaultValue(kHtml, *m_htmlWas);
    } else {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kHtml);
    }
}

std::string BrowserStandIn::CommandLine() const {
    const std::string mark = m_program + ".ran";
    // Polls every 10 ms, 1000 times, then reads the mark whether or not it has appeared.
    for (int i = 0; i < 1000 && !FileExists(mark); ++i) {
        ::Sleep(10);
    }
    return ReadWholeFile(mark);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // Copies the whole file buffer; binary mode keeps line ends untranslated.
    content << in.rdbuf();
    return content.str();
}

bool FileExists(const std::string& path) {
    // Also true for a folder.
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CopyHelper(const std::string& helper, const std::string& destination) {
    ::CopyFileA((ExecutableDirectory() + "\\" + helper).c_str(), destination.c_str(), FALSE);
}

TestWindow::TestWindow() {
    // A top-level Static window without WS_VISIBLE stays hidden; the children get the main
    // window's control ids, so lookups by id find them.
    m_window = ::CreateWindowExA(0, "Static", "velmora test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
    ::CreateWindowExA(
        0, "Edit", "",
        WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0,
        300, 100, m_window, reinterpret_cast<HMENU>(IDC_OUTPUT), nullptr, nullptr);
    ::CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_SORT | LBS_NOTIFY, 0, 100, 300, 100,
                      m_window, reinterpret_cast<HMENU>(IDC_ROMLIST), nullptr, nullptr);
}

TestWindow::~TestWindow() {
    ::DestroyWindow(m_window);
}

HWND TestWindow::Edit() const {
    // Looked up by id on each call rather than stored.
    return ::GetDlgItem(m_window, IDC_OUTPUT);
}

std::string TestWindow::EditText() const {
    const int length = ::GetWindowTextLengthA(Edit());
    // One extra character for the terminator GetWindowTextA writes; the resize keeps only the
    // characters copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(::GetWindowTextA(Edit(), text.data(), length + 1));
    return text;
}

std::vector<std::string> TestWindow::ListEntries() const {
    std::vector<std::string> entries;
    // LBS_SORT makes the entries come back in sorted order, not in the order they were added.
    const LRESULT count = ::SendDlgItemMessageA(m_window, IDC_ROMLIST, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(
                             ::SendDlgItemMessageA(m_window, IDC_ROMLIST, LB_GETTEXTLEN, i, 0)) +
                             1,
                         '\0');
        // LB_GETTEXT returns the length without the terminator, which the resize drops.
        text.resize(::SendDlgItemMessageA(m_window, IDC_ROMLIST, LB_GETTEXT, i,
                                          reinterpret_cast<LPARAM>(text.data())));
        entries.push_back(text);
    }
    return entries;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    // Two hex digits per byte, so "6869" gives "hi"; an odd trailing digit is ignored, and
    // std::stoi throws on a pair with no hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string AnsiFromUtf8(const std::string& utf8) {
    // With MB_ERR_INVALID_CHARS, invalid UTF-8 yields 0 units; max keeps the buffer sizes
    // non-negative.
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                            static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(units, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), units);
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS with usedDefault reports characters the code page would otherwise
    // replace with a look-alike.
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units,
                                           nullptr, 0, nullptr, &usedDefault);
    std::string ansi(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, ansi.data(), size,
                          nullptr, &usedDefault);
    // Empty input gives empty output; zero units for non-empty input means the UTF-8 was invalid.
    if ((units == 0 && !utf8.empty()) || usedDefault) {
        return "(not in the ANSI code page: UTF-8 " + utf8 + ")";
    }
    return ansi;
}

EchoedCall ParseEcho(const std::string& paneText) {
    EchoedCall call;
    std::istringstream lines(paneText);
    std::string line;
    // The first "arg" line is argv[0], which this flag skips.
    bool program = true;
    while (std::getline(lines, line)) {
        // The edit control ends lines with CR LF, and getline leaves the CR.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("cwd ", 0) == 0) {
            // A later "cwd" line replaces an earlier one.
            call.directory = AnsiFromUtf8(FromHex(line.substr(4)));
        } else if (line.rfind("arg ", 0) == 0) {
            if (!program) {
                call.arguments.push_back(AnsiFromUtf8(FromHex(line.substr(4))));
            }
            program = false;
        }
    }
    return call;
}

}  // namespace velmora::testing
