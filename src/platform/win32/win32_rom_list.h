// The ROM list on a list box of a dialog, filled by DlgDirListA.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "ui/rom_list.h"

namespace velmora::win32 {

class Win32RomList final : public RomList {
public:
    Win32RomList(HWND dialog, int id) : m_dialog(dialog), m_id(id) {}

    int GetCurSel() const override;
    std::string GetText(int index) const override;
    // Compares each name the list shows, in the ANSI code page, with the file's real name.
    bool ShowsRealName(int index) const override;
    // DlgDirListA makes directory the current one, where the pickers open.
    DirListResult DirList(const std::string& directory) override;

private:
    HWND m_dialog;
    int m_id;
    // The names listed for files whose real names the ANSI code page cannot hold.
    std::set<std::string> m_changedNames;
};

}  // namespace velmora::win32
