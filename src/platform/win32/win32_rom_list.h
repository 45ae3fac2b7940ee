// The ROM list on a list box of a dialog, filled by DlgDirListA.
#pragma once

#include <windows.h>

#include "ui/rom_list.h"

namespace velmora::win32 {

class Win32RomList final : public RomList {
public:
    Win32RomList(HWND dialog, int id) : m_dialog(dialog), m_id(id) {}

    int GetCurSel() const override;
    std::string GetText(int index) const override;
    // DlgDirListA makes directory the current one, where the pickers open.
    DirListResult DirList(const std::string& directory) override;

private:
    HWND m_dialog;
    int m_id;
};

}  // namespace velmora::win32
