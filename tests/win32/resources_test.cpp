// The compiled resources: the string table against the core's texts, manifest, version record.
#include <gtest/gtest.h>

#include <windows.h>

#include "res/resource.h"
#include "res/string_table.h"

namespace velmora::testing {
namespace {

// Copies at most 511 characters and a NUL. A missing id yields 0, and so an empty string.
std::string LoadText(UINT id) {
    char text[512] = {};
    const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

TEST(ResourcesTest, StringTableHoldsTheCoreTexts) {
    for (UINT id : {IDS_ABOUTBOX, ID_FILE_EXIT, ID_HELP_ABOUT, IDS_NOMAMEPATH, IDS_REGISTRYKEY}) {
        // The checked texts are the same in the compiled table and in StringTableText.
        EXPECT_EQ(LoadText(id), StringTableText(id)) << id;
        // The checked texts are not empty, so two empty texts cannot pass the comparison above.
        EXPECT_FALSE(LoadText(id).empty()) << id;
    }
    // The same key path that the registry tests read under their root.
    EXPECT_EQ(LoadText(IDS_REGISTRYKEY), "Software\\Tarnwick\\Velmora");
}

std::string Manifest() {
    HMODULE module = ::GetModuleHandleA(nullptr);
    // Looked up by numeric id and type. A missing resource gives an empty string, so the checks
    // below fail on content instead of crashing.
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (found == nullptr) {
        return {};
    }
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    return std::string(data, ::SizeofResource(module, found));
}

// A 32-bit program keeps registry virtualisation, so a user who may not write to
// HKEY_LOCAL_MACHINE still saves the settings, as with the original program; virtualisation
// never applies to a 64-bit one, which asks to run as its user.
TEST(ResourcesTest, ManifestAsksForAnExecutionLevelOnlyIn64Bits) {
    const std::string manifest = Manifest();
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    const bool asksLevel = manifest.find("requestedExecutionLevel") != std::string::npos;
    // The execution level is present exactly when pointers are 8 bytes.
    EXPECT_EQ(asksLevel, sizeof(void*) == 8) << manifest;
}

TEST(ResourcesTest, VersionRecord) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    // A size of 0 gives an empty buffer, and the call below then fails the assertion.
    std::string data(::GetFileVersionInfoSizeA(path, nullptr), '\0');
    ASSERT_TRUE(::GetFileVersionInfoA(path, 0, static_cast<DWORD>(data.size()), data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // The root query "\\" gives the fixed-size block.
    ASSERT_TRUE(::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x4u);
    EXPECT_EQ(fixed->dwFileType, 1u);

    // CompanyName and LegalTrademarks must exist and hold empty strings.
    const std::pair<const char*, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Velmora MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Velmora"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Velmora.EXE"},
        {"ProductName", "Velmora Application"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& [key, expected] : strings) {
        char* value = nullptr;
        // The block name joins the language and the code page that the Translation entry below
        // must report.
        const std::string query = std::string("\\StringFileInfo\\040904B0\\") + key;
        ASSERT_TRUE(
            ::VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &size))
            << key;
        EXPECT_STREQ(value, expected) << key;
    }
    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &size));
    // The Translation entry holds a language word followed by a code page word.
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
}

}  // namespace
}  // namespace velmora::testing
