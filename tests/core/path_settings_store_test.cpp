// Loading and saving the three settings against a store of maps.
#include "settings/path_settings_store.h"

#include <gtest/gtest.h>

#include "fakes/fake_windows.h"
#include "res/string_texts.h"

namespace velmora {
namespace {

using testing::FakeSettingsStore;

// The store's keys map is indexed by this key path, so stored values go under it.
constexpr char kKey[] = VELMORA_TEXT_REGISTRYKEY;

// Each case stores value names and data under kKey and checks each setting by name. The 3000-byte
// values check that long data comes back whole, and the "%" in options is kept as stored.
TEST(PathSettingsStoreTest, StoredSettingsAreLoadedValueByValue) {
    struct LoadCase {
        FakeSettingsStore::Values stored;
        std::string mamePath, romPath, options;
    };
    const std::string big(3000, 'o');
    for (const LoadCase& c : {
             LoadCase{{{"MamePath", "/m"}, {"RomPath", "/r"}, {"MameOptions", "-x 100%"}},
                      "/m",
                      "/r",
                      "-x 100%"},
             // A value that is missing leaves only that setting empty.
             LoadCase{{{"MamePath", "/m"}, {"MameOptions", "-w"}}, "/m", "", "-w"},
             // Stored data ends at its first NUL byte.
             LoadCase{{{"MamePath", std::string("/m\0junk", 7)}}, "/m", "", ""},
             LoadCase{{{"MamePath", big}, {"RomPath", big}, {"MameOptions", big}}, big, big, big},
         }) {
        FakeSettingsStore store;
        store.keys[kKey] = c.stored;
        const std::optional<PathSettings> loaded = LoadPathSettings(store);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->MamePath, c.mamePath);
        EXPECT_EQ(loaded->RomPath, c.romPath);
        EXPECT_EQ(loaded->MameOptions, c.options);
    }
}

// A store without the key gives nullopt. A key that lacks some values still loads.
TEST(PathSettingsStoreTest, NothingStoredLoadsNothing) {
    FakeSettingsStore store;
    EXPECT_EQ(LoadPathSettings(store), std::nullopt);
}

// Each failing case breaks one step: creating the key, writing RomPath, or closing. A failed
// create writes nothing. A failing RomPath still sees all three writes attempted. Every failure
// makes saving return false.
TEST(PathSettingsStoreTest, SavesAllThreeValuesInOrderAndReportsEveryKindOfFailure) {
    struct SaveCase {
        bool createFails;
        std::string failingValue;
        bool closeFails;
        bool saved;
        std::size_t writes;
    };
    for (const SaveCase& c :
         {SaveCase{false, "", false, true, 3}, SaveCase{true, "", false, false, 0},
          SaveCase{false, "RomPath", false, false, 3}, SaveCase{false, "", true, false, 3}}) {
        FakeSettingsStore store;
        store.createFails = c.createFails;
        store.failingValue = c.failingValue;
        store.closeFails = c.closeFails;
        EXPECT_EQ(SavePathSettings(store, {"/m", "/r", "-o"}), c.saved);
        EXPECT_EQ(store.writes.size(), c.writes);
        if (c.writes == 3) {
            // Writes go RomPath, MamePath, MameOptions. MamePath holds "/m" even when RomPath or
            // the close fails.
            EXPECT_EQ(store.writes,
                      (std::vector<std::string>{"RomPath", "MamePath", "MameOptions"}));
            EXPECT_EQ(store.keys[kKey]["MamePath"], "/m");
        }
    }
}

TEST(SettingsLocationTest, NamesTheOrganisationAndApplicationOfTheKeyPath) {
    const SettingsLocation location = PathSettingsLocation();
    EXPECT_EQ(location.keyPath, "Software\\Tarnwick\\Velmora");
    EXPECT_EQ(location.organisation, "Tarnwick");
    EXPECT_EQ(location.application, "Velmora");
    // Leading and doubled backslashes give no empty names, so "\\A\\\\B\\" still yields
    // organisation "A". A single piece leaves application empty.
    EXPECT_EQ(LocationOfKeyPath("\\A\\\\B\\").organisation, "A");
    EXPECT_EQ(LocationOfKeyPath("Alone").application, "");
}

}  // namespace
}  // namespace velmora
