// F1: the help file beside the program when there is one, else the HTML guide beside it.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::win32 {

enum class HelpSource { HelpFile, Guide, None };

// Which of the two the program has: helpFile when it exists, else guide when that does.
HelpSource ChooseHelp(const std::string& helpFile, const std::string& guide);

// The guide beside the program: guide\index.html in the executable's folder.
std::string GuidePath();

// Asks the help viewer for context in the executable's .HLP file when it exists; otherwise
// opens the guide with the shell's default browser. Without either, nothing happens.
void ShowHelp(HWND window, DWORD context);

}  // namespace velmora::win32
