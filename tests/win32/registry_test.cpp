// The settings store on the real registry of the Wine prefix.
#include <gtest/gtest.h>

#include "platform/win32/win32_registry.h"
#include "settings/path_settings_store.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

constexpr char kKeyPath[] = "Software\\Tarnwick\\Velmora";

// Each test works under a key of its own, so tests may run side by side.
class RegistryTest : public ::testing::Test {
protected:
    // The key is named after the suite and the test, and any leftover from an earlier run is
    // deleted before it is created again.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_rootPath =
            std::string("Software\\VelmoraTests\\") + info->test_suite_name() + "." + info->name();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootPath.c_str());
        ::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &m_root, nullptr);
        // The store is rebound to the freshly created root.
        m_registry = win32::Win32RegistryStore(m_root);
    }
    // The handle is closed before its tree is deleted.
    void TearDown() override {
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootPath.c_str());
    }

    bool Save(const PathSettings& settings) { return SavePathSettings(m_registry, settings); }
    std::optional<PathSettings> Load() { return LoadPathSettings(m_registry); }
    // Writes one REG_SZ, with its terminator, under kKeyPath below the test root, bypassing the
    // store and creating the key if it does not exist.
    void SetRaw(const char* name, const std::string& data) {
        HKEY key = nullptr;
        ::RegCreateKeyExA(m_root, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                         static_cast<DWORD>(data.size() + 1));
        ::RegCloseKey(key);
    }
    // The stored bytes of a value and its type.
    std::pair<std::string, DWORD> GetRaw(const char* name) {
        // The first query asks only for the size, and the second fills the buffer. The size
        // returned includes a string's terminator, so it stays in the data.
        DWORD type = 0;
        DWORD size = 0;
        ::RegGetValueA(m_root, kKeyPath, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size);
        std::string data(size, '\0');
        ::RegGetValueA(m_root, kKeyPath, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                       &size);
        data.resize(size);
        return {data, type};
    }

    std::string m_rootPath;
    HKEY m_root = nullptr;
    // Built with a null key because m_root exists only once SetUp has run.
    win32::Win32RegistryStore m_registry{nullptr};  // rooted at m_root once it exists
};

// Two settings are equal when all three of their fields are equal.
bool operator==(const PathSettings& a, const PathSettings& b) {
    return a.MamePath == b.MamePath && a.RomPath == b.RomPath && a.MameOptions == b.MameOptions;
}

TEST_F(RegistryTest, SavedSettingsLoadBackUnchanged) {
    // Percent signs must come back literally, empty strings must survive, and long values must not
    // be cut.
    const PathSettings cases[] = {
        {"C:\\MAME\\mame.exe", "C:\\MAME\\roms", "-window"},
        {"C:\\100%\\mame.exe", "%PATH%", "-str %d %s %%"},
        {"", "", ""},
        // Together far beyond what one 2048-byte query could hold.
        {std::string(1500, 'm'), std::string(1500, 'r'), std::string(3000, 'o')},
    };
    for (const PathSettings& settings : cases) {
        EXPECT_TRUE(Save(settings));
        const std::optional<PathSettings> loaded = Load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(*loaded == settings) << settings.MamePath.substr(0, 40);
    }
}

TEST_F(RegistryTest, ValuesAreStringsWithTheirTerminatorCounted) {
    Save({"", "C:\\roms", ""});
    for (const char* name : {"MamePath", "MameOptions"}) {
        // An empty string is stored as a single NUL byte of type REG_SZ.
        EXPECT_EQ(GetRaw(name), std::make_pair(std::string(1, '\0'), DWORD{REG_SZ})) << name;
    }
    // "C:\roms" has 7 characters, and the NUL makes 8.
    EXPECT_EQ(GetRaw("RomPath"), std::make_pair(std::string("C:\\roms\0", 8), DWORD{REG_SZ}));
}

TEST_F(RegistryTest, MissingValueStaysEmptyAndTheOthersLoad) {
    SetRaw("RomPath", "C:\\roms");
    SetRaw("MameOptions", "-window");
    // The absent MamePath loads as empty, and Load still returns a value.
    EXPECT_TRUE(Load().value_or(PathSettings{}) == (PathSettings{"", "C:\\roms", "-window"}));
}

TEST_F(RegistryTest, MissingKeyLoadsNothing) {
    EXPECT_EQ(Load(), std::nullopt);
    HKEY key = nullptr;
    // Loading did not create the key.
    EXPECT_NE(::RegOpenKeyExA(m_root, kKeyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
}  // namespace velmora::testing
