// Stands for a program that must never run, or whose start is to be seen: leaves a file
// beside itself, named after it with ".ran" added and holding its command line, and ends.
#include <windows.h>

#include <cstring>
#include <string>

int main() {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string mark = std::string(self) + ".ran";
    // Written under another name first, so the mark appears whole.
    const std::string part = mark + ".part";
    HANDLE file = ::CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    const char* commandLine = ::GetCommandLineA();
    DWORD written = 0;
    ::WriteFile(file, commandLine, static_cast<DWORD>(std::strlen(commandLine)), &written, nullptr);
    ::CloseHandle(file);
    ::MoveFileExA(part.c_str(), mark.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 0;
}
