// List box messages and the directory listing.
#include "platform/win32/win32_rom_list.h"

#include <algorithm>
#include <vector>

namespace velmora::win32 {
namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        std::max(0, ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                          wide.data(), static_cast<int>(wide.size())))));
    return wide;
}

// The name as the list box shows it in the ANSI code page: the same conversion, with the
// system's replacements for what the code page lacks.
std::string AsListed(const wchar_t* name) {
    const int size = ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string listed(static_cast<std::size_t>(std::max(size, 1)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, name, -1, listed.data(), size, nullptr, nullptr);
    listed.resize(listed.size() - 1);
    return listed;
}

}  // namespace

int Win32RomList::GetCurSel() const {
    const LRESULT selected = ::SendDlgItemMessageA(m_dialog, m_id, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

std::string Win32RomList::GetText(int index) const {
    const LRESULT length = ::SendDlgItemMessageA(m_dialog, m_id, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = ::SendDlgItemMessageA(m_dialog, m_id, LB_GETTEXT, index,
                                                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

bool Win32RomList::ShowsRealName(int index) const {
    return m_changedNames.count(GetText(index)) == 0;
}

DirListResult Win32RomList::DirList(const std::string& directory) {
    // DlgDirListA writes the file pattern it used ("*.*") back into the buffer, which may be
    // longer than a short path such as "C:".
    std::vector<char> pathSpec(directory.begin(), directory.end());
    pathSpec.resize(directory.size() + MAX_PATH, '\0');
    if (::DlgDirListA(m_dialog, pathSpec.data(), m_id, 0, DDL_READWRITE) == 0) {
        return {false, {}};
    }
    // The real names, in UTF-16: a listed name that does not read back as its file's is not
    // that file's name.
    m_changedNames.clear();
    std::wstring pattern = Wide(directory);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return {true, {}};
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            const std::string listed = AsListed(found.cFileName);
            if (Wide(listed) != found.cFileName) {
                m_changedNames.insert(listed);
            }
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return {true, {}};
}

}  // namespace velmora::win32
