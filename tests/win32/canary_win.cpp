// Stands for a program that must never run: leaves a file beside itself, named after it with
// ".ran" added, and ends.
#include <windows.h>

#include <string>

int main() {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string mark = std::string(self) + ".ran";
    HANDLE file = ::CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ::CloseHandle(file);
    return 0;
}
