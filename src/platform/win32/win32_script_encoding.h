// The batch line in the code page cmd.exe reads it with, converted from the ANSI code page.
#pragma once

#include <windows.h>

#include "launch/script_encoding.h"

namespace velmora::win32 {

// Converts through Unicode, one character at a time, and refuses any character that the
// target code page has no exact equivalent for.
class CodePageConversion final : public ScriptEncoding {
public:
    // cmd.exe reads a batch file in its console's code page, which for the new console of a
    // child of a windowed program is the OEM one.
    CodePageConversion() : CodePageConversion(CP_ACP, CP_OEMCP) {}
    CodePageConversion(UINT from, UINT to);

    EncodedText Encode(std::string_view text) const override;

private:
    UINT m_from;
    UINT m_to;
};

}  // namespace velmora::win32
