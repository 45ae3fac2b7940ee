// Test stand-in for the emulator: prints its working directory and every argument in hex.
//
// One item a line ("cwd <hex>", then "arg <hex>" for argv[0], argv[1], ...), each as UTF-8,
// so any character survives the pipe and the pane unambiguously. The arguments are those of
// CommandLineToArgvW(GetCommandLineW()): the emulator reads its command line as UTF-16, the
// way cmd.exe hands it over, so no trail byte of a double-byte character is ever taken for
// a backslash before a quote here.
#include <windows.h>
// After windows.h, which declares what it uses.
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "../tools/hex_line.h"

namespace {

std::string Utf8(const wchar_t* text, int length) {
    std::string bytes(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text, length,
                                                                     nullptr, 0, nullptr, nullptr)),
                      '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), static_cast<int>(bytes.size()),
                          nullptr, nullptr);
    return bytes;
}

}  // namespace

int main() {
    std::wstring cwd(::GetCurrentDirectoryW(0, nullptr), L'\0');
    cwd.resize(::GetCurrentDirectoryW(static_cast<DWORD>(cwd.size()), cwd.data()));
    PrintHexLine("cwd", Utf8(cwd.data(), static_cast<int>(cwd.size())));
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i) {
        PrintHexLine("arg", Utf8(arguments[i], -1).c_str());
    }
    ::LocalFree(arguments);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
