// When a kept answer still holds, what keys it, and what a broken cache gives.
#include "ui/answer_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

const DoubleByteCodePage kCodePage{IsShiftJisLeadByte};
// The path, size and modification time of the emulator; each of the three is altered by one later
// to show a cache is tied to all of them.
const EmulatorIdentity kMame{"/usr/games/mame", 123456789, 1690000000123456789};
const char kRoms[] = "/home/player/roms";

MachineDetails Machine(std::string romOf = "", std::vector<std::string> devices = {}) {
    MachineDetails details;
    details.year = "1980";
    // cloneOf follows romOf except for "neogeo", so kof98 depends on neogeo without being a clone
    // of it, the case the table calls the BIOS.
    details.cloneOf = romOf == "neogeo" ? "" : romOf;
    details.romOf = std::move(romOf);
    details.devicesWithRoms = std::move(devices);
    return details;
}

// pacman depends on puckman, galaga on two devices with ROMs and kof98 on neogeo; pong depends on
// no other set.
MachineDetailsMap Details() {
    return {{"pacman", Machine("puckman")},
            {"puckman", Machine()},
            {"galaga", Machine("", {"namco51", "namco54"})},
            {"pong", Machine()},
            {"kof98", Machine("neogeo")},
            {"neogeo", Machine()}};
}

// Each stamp is a name, a size and a modification time; puckman.zip and the devices' files are
// absent, and readme.txt belongs to no set.
std::vector<FileStamp> Folder() {
    return {{"pacman.zip", 4392, 100}, {"galaga.zip", 0, 100},  {"pong.zip", 0, 100},
            {"kof98.zip", 900, 100},   {"neogeo.zip", 50, 100}, {"readme.txt", 7, 100}};
}

using Change = void (*)(std::vector<FileStamp>&);

// Every file of exactly that name is changed; a name not in the list changes nothing.
void Touch(std::vector<FileStamp>& files, const char* name, std::uint64_t size,
           std::int64_t modified) {
    for (FileStamp& file : files) {
        if (file.name == name) {
            file.size = size;
            file.modifiedNs = modified;
        }
    }
}

void Remove(std::vector<FileStamp>& files, const char* name) {
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const FileStamp& file) { return file.name == name; }),
                files.end());
}

// The verdicts on pacman, galaga, pong and kof98 given for Folder(), then checked against the
// folder after each change: fresh ones, and ones read back from the cache.
TEST(AnswerCacheTest, AVerdictHoldsWhileTheFilesItsCheckLooksAtAreUnchanged) {
    // Each expected list is compared in order with what the loop over the verdicts collects, so
    // each is written alphabetically.
    const struct {
        const char* change;
        Change apply;
        std::vector<std::string> current;
    } cases[] = {
        {"nothing", [](auto&) {}, {"galaga", "kof98", "pacman", "pong"}},
        {"pong.zip written again",
         [](auto& f) { Touch(f, "pong.zip", 0, 200); },
         {"galaga", "kof98", "pacman"}},
        {"pong.zip grown",
         [](auto& f) { Touch(f, "pong.zip", 10, 100); },
         {"galaga", "kof98", "pacman"}},
        {"pong.zip renamed pong.7z",
         [](auto& f) { f[2].name = "pong.7z"; },
         {"galaga", "kof98", "pacman"}},
        {"the parent added",
         [](auto& f) {
             // pacman's romOf is puckman, so a file for the parent appearing in the folder makes
             // only pacman's verdict stale.
             f.push_back({"puckman.zip", 1, 1});
         },
         {"galaga", "kof98", "pong"}},
        {"a device's ROMs added",
         [](auto& f) {
             // namco51 is one of galaga's devices with ROMs, so only galaga's verdict goes stale.
             f.push_back({"namco51.zip", 1, 1});
         },
         {"kof98", "pacman", "pong"}},
        {"the BIOS changed",
         [](auto& f) { Touch(f, "neogeo.zip", 51, 100); },
         {"galaga", "pacman", "pong"}},
        {"a second file for a set",
         [](auto& f) {
             // The upper-case name with another extension still counts as a file of pacman, so its
             // verdict goes stale.
             f.push_back({"PACMAN.7z", 1, 1});
         },
         {"galaga", "kof98", "pong"}},
        {"galaga.zip removed",
         [](auto& f) { Remove(f, "galaga.zip"); },
         {"kof98", "pacman", "pong"}},
        {"readme.txt changed",
         [](auto& f) { Touch(f, "readme.txt", 8, 200); },
         {"galaga", "kof98", "pacman", "pong"}},
        {"a file of no set added",
         [](auto& f) {
             // A name that matches no set leaves every verdict current, as the change to
             // readme.txt does.
             f.push_back({"read me.txt", 1, 1});
         },
         {"galaga", "kof98", "pacman", "pong"}},
    };
    const MachineDetailsMap details = Details();
    // All four verdicts share the one snapshot of Folder() they were checked against.
    const auto seen = std::make_shared<const FolderStamps>(Folder(), kCodePage);
    CheckedVerdicts freshVerdicts;
    for (const char* set : {"pacman", "galaga", "pong", "kof98"}) {
        // The verdict's content plays no part in these checks; only the folder it was checked
        // against does.
        freshVerdicts[set] =
            CheckedVerdict{RomVerdict{RomVerdict::State::CannotRun, false, "", {}}, seen};
    }
    const CheckedVerdicts& fresh = freshVerdicts;
    // kept is the same verdicts written to cache text and read back, so both must judge every
    // change alike.
    const std::optional<CheckedVerdicts> kept =
        ReadVerdictsCache(VerdictsCacheText(kMame, kRoms, fresh, details), kMame, kRoms);
    ASSERT_TRUE(kept.has_value());
    // Every verdict survives the round trip, as each of the four sets has details.
    ASSERT_EQ(kept->size(), fresh.size());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.change);
        std::vector<FileStamp> files = Folder();
        each.apply(files);
        const FolderStamps now(files, kCodePage);
        for (const CheckedVerdicts* verdicts : {&fresh, &kept.value()}) {
            std::vector<std::string> current;
            for (const auto& [set, checked] : *verdicts) {
                if (IsCurrent(set, checked, now, details)) {
                    current.push_back(set);
                }
            }
            // The message says which of the two sets of verdicts disagreed.
            EXPECT_EQ(current, each.current) << (verdicts == &fresh ? "fresh" : "kept");
        }
    }
}

TEST(AnswerCacheTest, WithoutTheDetailsAnyChangeOfTheFoldersSetsCounts) {
    const auto seen = std::make_shared<const FolderStamps>(Folder(), kCodePage);
    const CheckedVerdict checked{RomVerdict{}, seen};
    const MachineDetailsMap none;
    EXPECT_TRUE(IsCurrent("pong", checked, FolderStamps(Folder(), kCodePage), none));
    std::vector<FileStamp> files = Folder();
    // kof98.zip has nothing to do with pong, yet without the details any change to a file of a set
    // makes pong's verdict stale.
    Touch(files, "kof98.zip", 1, 1);
    EXPECT_FALSE(IsCurrent("pong", checked, FolderStamps(files, kCodePage), none));
    // Nor is a verdict without the details kept, as nothing could tell when it changes.
    const CheckedVerdicts verdicts = {{"pong", checked}};
    const std::optional<CheckedVerdicts> kept =
        ReadVerdictsCache(VerdictsCacheText(kMame, kRoms, verdicts, none), kMame, kRoms);
    ASSERT_TRUE(kept.has_value());
    // The cache text itself reads back, but it holds no verdict.
    EXPECT_TRUE(kept->empty());
}

TEST(AnswerCacheTest, AKeptAnswerIsForItsEmulatorAndFolderOnly) {
    const MachineDetailsMap details = Details();
    const auto seen = std::make_shared<const FolderStamps>(Folder(), kCodePage);
    // The reason lines hold a tab and a backslash, so their escaping is checked along with the
    // round trip.
    const CheckedVerdicts verdicts = {
        {"pacman",
         {RomVerdict{RomVerdict::State::CannotRun,
                     false,
                     "puckman",
                     {"pacman      : pacman.6f (4096 bytes) - NOT FOUND", "\ttab\\back"}},
          seen}}};
    const std::string names = NamesCacheText(kMame, "Name: Description:\npong \"Pong\"\n");
    const std::string detailsText = DetailsCacheText(kMame, details);
    const std::string verdictsText = VerdictsCacheText(kMame, kRoms, verdicts, details);

    EXPECT_EQ(ReadNamesCache(names, kMame), "Name: Description:\npong \"Pong\"\n");
    EXPECT_EQ(ReadDetailsCache(detailsText, kMame), details);
    const std::optional<CheckedVerdicts> kept = ReadVerdictsCache(verdictsText, kMame, kRoms);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->at("pacman").verdict, verdicts.at("pacman").verdict);

    // Each copy differs from kMame in one field only: the path, the size or the modification time.
    EmulatorIdentity moved = kMame;
    moved.path = "/usr/local/bin/mame";
    EmulatorIdentity rebuilt = kMame;
    rebuilt.size += 1;
    EmulatorIdentity touched = kMame;
    touched.modifiedNs += 1;
    // Any one of these differences makes each of the three caches unreadable.
    for (const EmulatorIdentity& other : {moved, rebuilt, touched}) {
        EXPECT_FALSE(ReadNamesCache(names, other).has_value());
        EXPECT_FALSE(ReadDetailsCache(detailsText, other).has_value());
        EXPECT_FALSE(ReadVerdictsCache(verdictsText, other, kRoms).has_value());
    }
    // The ROM folder must match exactly: neither a longer path nor a prefix of the kept one is
    // accepted.
    EXPECT_FALSE(ReadVerdictsCache(verdictsText, kMame, "/home/player/roms2").has_value());
    EXPECT_FALSE(ReadVerdictsCache(verdictsText, kMame, "/home/player").has_value());
    // Each kind of answer is read as itself only.
    EXPECT_FALSE(ReadDetailsCache(verdictsText, kMame).has_value());
    EXPECT_FALSE(ReadNamesCache(detailsText, kMame).has_value());
}

TEST(AnswerCacheTest, ABrokenCacheGivesNothing) {
    const MachineDetailsMap details = Details();
    const std::string good = DetailsCacheText(kMame, details);
    // identity holds the header and the emulator identity lines, everything before the first
    // machine record.
    const std::string identity = good.substr(0, good.find("machine"));
    const std::string broken[] = {
        "",
        good.substr(0, good.size() - 1),  // cut inside the last line
        "velmora cache 2 details\n" + good.substr(good.find('\n') + 1),
        identity + "machine\tpong\t1972\tAtari\t\t\tgood\n",        // a field short
        identity + "machine\tpong\t1972\tAtari\t\t\tsplendid\t\n",  // no such status
        identity + "machine\tpong\t1972\tAtari\t\t\tgood\tx\n",     // no such flag
        identity + "machine\t\t1972\tAtari\t\t\tgood\t\n",          // no name
        identity + "machine\tpong\t19\\72\tAtari\t\t\tgood\t\n",    // no such escape
        identity + "machine\tpong\t1972\tAtari\\\t\t\tgood\t\n",    // escape cut
        identity + "verdict\tpong\truns\t0\t\t\n",                  // another kind
    };
    for (const std::string& text : broken) {
        EXPECT_FALSE(ReadDetailsCache(text, kMame).has_value()) << text;
    }
    // A hand-built verdicts cache: its own header, the identity lines without the details header,
    // and the ROM folder line.
    const std::string verdicts = "velmora cache 1 verdicts\n" +
                                 identity.substr(identity.find('\n') + 1) +
                                 CacheLine({"rompath", kRoms}) + "\n";
    // The records carry an unknown state, another value where the good record has 0, a missing
    // last field, and too few fields.
    for (const char* record :
         {"verdict\tpong\tfine\t0\t\t\tpong\t\n", "verdict\tpong\truns\t2\t\t\tpong\t\n",
          "verdict\tpong\truns\t0\t\t\tpong\n", "verdict\tpong\truns\n"}) {
        EXPECT_FALSE(ReadVerdictsCache(verdicts + record, kMame, kRoms).has_value()) << record;
    }
    // The same header with a well-formed record does read, so each failure above comes from its
    // record alone.
    EXPECT_TRUE(ReadVerdictsCache(verdicts + "verdict\tpong\truns\t0\t\t\tpong\t\n", kMame, kRoms)
                    .has_value());
}

TEST(AnswerCacheTest, AFieldHoldsAnyText) {
    // The fields cover an empty one, a tab, a newline and carriage return, backslashes, a
    // backslash followed by t, high bytes and an embedded NUL, which the length 8 keeps in the
    // string.
    const std::vector<std::string> fields = {"",
                                             "a\tb",
                                             "line\nbreak\r",
                                             "back\\slash\\",
                                             "\\t",
                                             "\xff\xfe",
                                             std::string("nul\0byte", 8)};
    const std::string line = CacheLine({fields.begin(), fields.end()});
    // A line holds no newline whatever its fields, so each record stays on one line of the cache.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Splitting the line gives back exactly the fields that went in.
    EXPECT_EQ(CacheFields(line), fields);
}

}  // namespace
}  // namespace velmora
