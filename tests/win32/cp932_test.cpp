// Under a Japanese ANSI code page (932, Shift-JIS): names whose last byte is a backslash's,
// and names the code page cannot hold. Run with the locale ja_JP.UTF-8, from which Wine
// takes code page 932.
#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/win32/win32_output_pane.h"
#include "platform/win32/win32_rom_list.h"
#include "res/resource.h"

namespace velmora::testing {
namespace {

// Shift-JIS characters; the trail byte of the first five is 0x5C, a backslash's byte.
#define HYO "\x95\x5C"                    // 表
#define SO "\x83\x5C"                     // ソ
#define NOU "\x94\x5C"                    // 能
#define JU "\x8F\x5C"                     // 十
#define SHI "\x8E\xA6"                    // 示
#define FUTO "\x83\x74\x83\x67"           // フト
#define GEEMU "\x83\x51\x81\x5B\x83\x80"  // ゲーム

// The code page is checked before the fixture makes any folders. A failed ASSERT in SetUp stops
// the test before its body runs.
class Cp932Test : public LaunchFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetACP(), 932u) << "the locale ja_JP.UTF-8 gives Wine code page 932";
        LaunchFixture::SetUp();
    }
};

// The emulator's folder name and file name both end in a character with a backslash trail byte, so
// the folder and exe path must reach cmd.exe unsplit.
TEST_F(Cp932Test, NamesEndingInATrailByteReachTheEmulatorByteForByte) {
    m_scratch.MakeFolder(HYO SHI);
    const std::string folder = m_scratch.File(HYO SHI);
    const std::string emulator = folder + "\\" SO FUTO " " HYO ".exe";
    CopyHelper("argv_echo_win.exe", emulator);
    m_scratch.MakeFolder(GEEMU);
    struct Case {
        const char* entryText;
        std::string romPath;
        const char* gameName;
    };
    const Case cases[] = {
        {NOU " " JU ".zip", m_scratch.File(GEEMU "\\" HYO), NOU " " JU},
        {HYO ".zip", m_scratch.File(GEEMU "\\" HYO "\\"), HYO},
        {SO ".zip", m_scratch.File(GEEMU "\\" HYO " " SO), SO},
        {"pacman.zip", m_scratch.File(GEEMU), "pacman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameName);
        m_messageBox.shown.clear();
        const EchoedCall call = Launch(c.entryText, {emulator, c.romPath, ""});
        EXPECT_TRUE(m_messageBox.shown.empty());
        EXPECT_EQ(call.directory, folder);
        // The game name loses ".zip", and since the options are empty, nothing follows the ROM
        // path.
        EXPECT_EQ(call.arguments, (std::vector<std::string>{c.gameName, "-rp", c.romPath}));
    }
}

TEST_F(Cp932Test, AListedNameTheCodePageCannotHoldIsNotLaunched) {
    ScratchFolder roms("cp932-names");
    win32::Win32RomList list(m_window.Handle(), IDC_ROMLIST);
    // One of the two wide names cannot be held by code page 932, so the list shows it under a
    // changed name. Only the entry shown as HYO ".zip" keeps its real name.
    const std::vector<std::string> entries =
        ListFilesNamed(roms, {L"caf\x00E9.zip", L"\x8868.zip"}, list);
    ASSERT_EQ(entries.size(), 2u);
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", roms.Path(), ""};
    for (int index = 0; index < 2; ++index) {
        const std::string& entry = entries[static_cast<std::size_t>(index)];
        const bool kept = entry == HYO ".zip";
        EXPECT_EQ(list.ShowsRealName(index), kept) << entry;
        m_messageBox.shown.clear();
        const EchoedCall call =
            Launch(entry, settings, kept ? EntryName::AsOnDisk : EntryName::Changed);
        if (kept) {
            EXPECT_EQ(call.arguments, (std::vector<std::string>{HYO, "-rp", roms.Path()}));
        } else {
            ASSERT_EQ(m_messageBox.shown.size(), 1u);
            // A changed entry is refused with a message instead of being launched.
            EXPECT_EQ(m_messageBox.shown[0].first, EntryNameChangedText(entry));
        }
    }
}

// The lead byte ends the first read and its trail byte begins the second. The pane must hold the
// lone lead byte back and show the character whole.
TEST_F(Cp932Test, ACharacterSplitBetweenTwoReadsShowsWhole) {
    win32::Win32OutputPane pane(m_window.Edit());
    pane.Append("x\x95");
    pane.Append("\x5C" SO "\r\n");
    wchar_t text[16] = {};
    ::GetWindowTextW(m_window.Edit(), text, 16);
    EXPECT_EQ(std::wstring(text), L"x\x8868\x30BD\r\n");
}

}  // namespace
}  // namespace velmora::testing
