// How a game's details are worded, and which sets a set's check depends on.
#include "ui/machine_details.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Emulation = MachineDetails::Emulation;

// Sets cloneOf and romOf to the same name, as for a clone that takes its ROMs from its parent. A
// caller that needs romOf alone, such as a set under a BIOS, sets it afterwards.
MachineDetails Game(std::string year, std::string maker, std::string cloneOf = "",
                    Emulation emulation = Emulation::Good) {
    MachineDetails details;
    details.year = std::move(year);
    details.manufacturer = std::move(maker);
    details.cloneOf = details.romOf = std::move(cloneOf);
    details.emulation = emulation;
    return details;
}

// The short wording cuts a parenthesised manufacturer part, and the Whole wording keeps it.
// Preliminary reads "not working" and Imperfect reads "imperfect". A "<unknown>" maker and an
// empty year are left out. Device and BIOS add a tag, and all-empty details give an empty string.
TEST(MachineDetailsTest, WordsWhatEachGameIs) {
    MachineDetails device = Game("", "Namco");
    device.isDevice = true;
    device.runnable = false;
    MachineDetails bios = Game("1990", "SNK");
    bios.isBios = true;
    const struct {
        MachineDetails details;
        const char* shortly;
        const char* whole;
    } cases[] = {
        {Game("1980", "Namco (Midway license)", "puckman"),
         "1980 \xC2\xB7 Namco \xC2\xB7 clone of puckman",
         "1980 \xC2\xB7 Namco (Midway license) \xC2\xB7 clone of puckman"},
        {Game("1991", "Capcom"), "1991 \xC2\xB7 Capcom", "1991 \xC2\xB7 Capcom"},
        {Game("1979", "Midway", "", Emulation::Preliminary),
         "1979 \xC2\xB7 Midway \xC2\xB7 not working", "1979 \xC2\xB7 Midway \xC2\xB7 not working"},
        {Game("200?", "<unknown>", "", Emulation::Imperfect), "200? \xC2\xB7 imperfect",
         "200? \xC2\xB7 imperfect"},
        {Game("19??", "bootleg (Jeutel)"), "19?? \xC2\xB7 bootleg (Jeutel)",
         "19?? \xC2\xB7 bootleg (Jeutel)"},
        {device, "Namco \xC2\xB7 device", "Namco \xC2\xB7 device"},
        {bios, "1990 \xC2\xB7 SNK \xC2\xB7 BIOS", "1990 \xC2\xB7 SNK \xC2\xB7 BIOS"},
        {Game("", "", "", Emulation::Unknown), "", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(DetailsText(each.details), each.shortly);
        EXPECT_EQ(DetailsText(each.details, MakerWording::Whole), each.whole);
    }
}

// SetsCheckedWith gives the set, its parent, the BIOS reached through romOf, and its
// devicesWithRoms, sorted by name. For kof98a that is kof98, then kof98a, then neogeo, which comes
// through kof98's romOf.
TEST(MachineDetailsTest, ASetsCheckLooksAtItsParentItsBiosAndItsDevicesWithRoms) {
    MachineDetailsMap details;
    details["pacman"] = Game("1980", "Namco", "puckman");
    details["puckman"] = Game("1980", "Namco");
    details["galaga"] = Game("1981", "Namco");
    details["galaga"].devicesWithRoms = {"namco51", "namco54"};
    details["kof98a"] = Game("1998", "SNK", "kof98");
    details["kof98"] = Game("1998", "SNK");
    details["kof98"].romOf = "neogeo";
    details["neogeo"] = Game("1990", "SNK");
    details["mslug"] = Game("1996", "Nazca");
    details["mslug"].romOf = "neogeo";
    details["loop1"] = Game("", "", "loop2");
    details["loop2"] = Game("", "", "loop1");
    using Sets = std::vector<std::string>;
    // An unknown set and a clone cycle, where loop1 and loop2 name each other, both give nullopt
    // instead of a list.
    const std::pair<const char*, std::optional<Sets>> cases[] = {
        {"puckman", Sets{"puckman"}},
        {"pacman", Sets{"pacman", "puckman"}},
        {"galaga", Sets{"galaga", "namco51", "namco54"}},
        {"kof98a", Sets{"kof98", "kof98a", "neogeo"}},
        {"unknown", std::nullopt},
        {"loop1", std::nullopt},
    };
    for (const auto& [set, sets] : cases) {
        EXPECT_EQ(SetsCheckedWith(set, details), sets) << set;
    }
    details.erase("neogeo");  // a BIOS whose own details are not known yet
    // mslug's romOf now names a set with no details, so no list can be given.
    EXPECT_EQ(SetsCheckedWith("mslug", details), std::nullopt);
}

}  // namespace
}  // namespace velmora
