// WinHelpA for a help file that exists; ShellExecuteA for the guide otherwise.
#include "platform/win32/win32_help.h"

#include <shellapi.h>

#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_module.h"
#include "text/cut.h"

namespace velmora::win32 {
namespace {

// A folder with the given name does not count, nor does a path whose attributes cannot be read.
bool IsFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// The help file wins even when the guide also exists.
HelpSource ChooseHelp(const std::string& helpFile, const std::string& guide) {
    if (IsFile(helpFile)) {
        return HelpSource::HelpFile;
    }
    return IsFile(guide) ? HelpSource::Guide : HelpSource::None;
}

std::string GuidePath() {
    return KeepBeforeLast(ModulePath(), '\\', AnsiCodePage()) + "\\guide\\index.html";
}

// Both paths are worked out again on every call, so a help file or guide added while the program
// runs is found on the next F1.
void ShowHelp(HWND window, DWORD context) {
    const std::string helpFile = HelpFilePath();
    const std::string guide = GuidePath();
    switch (ChooseHelp(helpFile, guide)) {
        case HelpSource::HelpFile:
            ::WinHelpA(window, helpFile.c_str(), HELP_CONTEXT, context);
            break;
        case HelpSource::Guide:
            ::ShellExecuteA(window, "open", guide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            break;
        case HelpSource::None:
            break;
    }
}

}  // namespace velmora::win32
