// GetFileAttributesA, the current folder's limit and cmd.exe's search rules.
#include "platform/win32/win32_emulator_files.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora::win32 {
namespace {

// A current folder takes MAX_PATH characters with its closing backslash and NUL.
constexpr std::size_t kWorkingFolderLimit = MAX_PATH - 2;

// The first call returns the size including the NUL; the second returns the characters copied
// without it, so the resize drops the NUL. For example, a value "abc" gives 4, then 3. A variable
// that is not set gives an empty string.
std::string Environment(const char* name) {
    const DWORD size = ::GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string value(size, '\0');
    value.resize(::GetEnvironmentVariableA(name, value.data(), size));
    return value;
}

bool IsNetworkPath(const std::string& path) {
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

}  // namespace

// The path is converted to UTF-16 through the ANSI code page. For a long full path, the first
// GetFullPathNameW call returns the size including the NUL and the second returns the length
// without it. A network path \\server\share\x becomes \\?\UNC\server\share\x, because substr(2)
// removes its two leading backslashes. Any failure to read attributes, not only a missing file, is
// reported as Missing.
EmulatorFiles::Kind Win32EmulatorFiles::KindOf(const std::string& path) const {
    std::wstring asked(static_cast<std::size_t>(::MultiByteToWideChar(
                           CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0)),
                       L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), asked.data(),
                          static_cast<int>(asked.size()));
    // A full path past MAX_PATH is asked for in its long form, once "." and ".." are resolved,
    // which the long form does not do.
    if (IsFullPath(path) && asked.size() >= MAX_PATH) {
        std::wstring full(::GetFullPathNameW(asked.c_str(), 0, nullptr, nullptr), L'\0');
        full.resize(::GetFullPathNameW(asked.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                       nullptr));
        asked = IsNetworkPath(path) ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    }
    const DWORD attributes = ::GetFileAttributesW(asked.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Kind::Missing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
}

// A full path is either a drive letter, a colon and a slash of either kind, such as C:\, or two
// backslashes followed by something more. C:name is drive-relative and so is not a full path.
bool Win32EmulatorFiles::IsFullPath(const std::string& path) const {
    const bool driveRoot = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                           path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return driveRoot || (IsNetworkPath(path) && path.size() > 2);
}

EmulatorFiles::WorkingFolder Win32EmulatorFiles::AsWorkingFolder(const std::string& folder) const {
    if (IsNetworkPath(folder)) {
        return WorkingFolder::OnNetwork;
    }
    // Counted as the system counts it, in UTF-16 units.
    const int units = ::MultiByteToWideChar(CP_ACP, 0, folder.data(),
                                            static_cast<int>(folder.size()), nullptr, 0);
    // Byte length and UTF-16 length differ under a multibyte code page, so only the converted
    // count is compared with the limit of MAX_PATH - 2 = 258.
    return static_cast<std::size_t>(units) > kWorkingFolderLimit ? WorkingFolder::TooLong
                                                                 : WorkingFolder::Usable;
}

std::size_t Win32EmulatorFiles::WorkingFolderLimit() const {
    return kWorkingFolderLimit;
}

std::vector<std::string> Win32EmulatorFiles::ProgramExtensions() const {
    std::string list = Environment("PATHEXT");
    if (list.empty()) {
        list = ".COM;.EXE;.BAT;.CMD";
    }
    std::vector<std::string> extensions;
    // The loop runs while start <= size, so a last piece with no trailing ';' is still taken.
    // Empty pieces are skipped: ".COM;;.EXE;" gives ".COM" and ".EXE". When end reaches size,
    // start becomes size + 1 and the loop stops.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (end > start) {
            extensions.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return extensions;
}

bool Win32EmulatorFiles::SearchesWorkingFolderFirst() const {
    // With no buffer, the call returns 0 when the variable is not found.
    return ::GetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", nullptr, 0) == 0;
}

}  // namespace velmora::win32
