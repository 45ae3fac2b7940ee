// The ROM list filled by DlgDirListA from a real folder.
#include <gtest/gtest.h>

#include "platform/win32/win32_rom_list.h"
#include "res/resource.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four plain files whose names differ in case; the expected listing puts a.zip before
        // B.zip, so the order ignores case.
        for (const char* name : {"pacman.zip", "B.zip", "a.zip", "readme.txt"}) {
            m_roms.Touch(name);
        }
        // A subfolder, which the listing must leave out.
        m_roms.MakeFolder("samples");
    }

    ScratchFolder m_roms{"roms"};
    TestWindow m_window;
    // Declared after m_window, so the window and its list box already exist when the list is
    // built.
    win32::Win32RomList m_list{m_window.Handle(), IDC_ROMLIST};
};

TEST_F(ListBoxTest, ListsOrdinaryFilesIgnoringCaseWithoutFolders) {
    const std::vector<std::string> expected{"a.zip", "B.zip", "pacman.zip", "readme.txt"};
    // The folder with and without a trailing backslash must give the same listing.
    for (const std::string& path : {m_roms.Path(), m_roms.Path() + "\\"}) {
        ASSERT_TRUE(m_list.DirList(path)) << path;
        EXPECT_EQ(m_window.ListEntries(), expected) << path;
    }
    // After a successful listing the current directory is the listed folder.
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof current, current);
    EXPECT_EQ(::lstrcmpiA(current, m_roms.Path().c_str()), 0);
}

TEST_F(ListBoxTest, FolderThatDoesNotExistChangesNothing) {
    ASSERT_TRUE(m_list.DirList(m_roms.Path()));
    // A failed listing keeps the four entries of the earlier one.
    EXPECT_FALSE(m_list.DirList(m_roms.File("missing")));
    EXPECT_EQ(m_window.ListEntries().size(), 4u);
}

TEST_F(ListBoxTest, SelectionAndEntryText) {
    ASSERT_TRUE(m_list.DirList(m_roms.Path()));
    // Filling the list leaves nothing selected.
    EXPECT_EQ(m_list.GetCurSel(), -1);
    ::SendDlgItemMessageA(m_window.Handle(), IDC_ROMLIST, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    // Index 2 of the sorted order a.zip, B.zip, pacman.zip, readme.txt.
    EXPECT_EQ(m_list.GetText(2), "pacman.zip");
}

}  // namespace
}  // namespace velmora::testing
