// Reading what each game is out of the real emulator's -listxml, whole and cut anywhere.
#include "ui/listxml_reader.h"

#include <gtest/gtest.h>

#include "fixtures/mame_answers_fixture.h"

namespace velmora {
namespace {

using Emulation = MachineDetails::Emulation;
using testing::kMameListXml;

// Feeds the answer in slices of partSize bytes, with substr shortening the last one, then returns
// Finish. For a 10-byte answer and partSize 4, Feed sees 4, 4 and 2 bytes. wanted limits which
// machines are kept.
std::optional<MachineDetailsMap> Read(std::string_view answer,
                                      std::set<std::string, std::less<>> wanted,
                                      std::size_t partSize = 65536) {
    ListXmlReader reader(std::move(wanted));
    for (std::size_t at = 0; at < answer.size(); at += partSize) {
        reader.Feed(answer.substr(at, partSize));
    }
    return reader.Finish();
}

TEST(ListXmlReaderTest, ReadsTheMachinesAskedFor) {
    const std::optional<MachineDetailsMap> details = Read(
        kMameListXml, {"pacman", "galaga", "18w", "110dance", "neogeo", "mslug", "namco51", "sf2"});
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->size(), 7u);  // sf2 was not in the answer; puckman and pong not asked
    const MachineDetails& pacman = details->at("pacman");
    EXPECT_EQ(pacman.year, "1980");
    EXPECT_EQ(pacman.manufacturer, "Namco (Midway license)");
    EXPECT_EQ(pacman.cloneOf, "puckman");
    EXPECT_EQ(pacman.romOf, "puckman");
    EXPECT_EQ(pacman.emulation, Emulation::Good);
    EXPECT_TRUE(pacman.runnable);
    EXPECT_TRUE(pacman.devicesWithRoms.empty());  // its devices have no ROMs of their own
    // The short wording drops the parenthesised part of the manufacturer, so "Namco (Midway
    // license)" reads "Namco".
    EXPECT_EQ(DetailsText(pacman), "1980 \xC2\xB7 Namco \xC2\xB7 clone of puckman");

    // The devices keep the order the answer lists them in, namco51 before namco54.
    EXPECT_EQ(details->at("galaga").devicesWithRoms,
              std::vector<std::string>({"namco51", "namco54"}));
    EXPECT_EQ(details->at("18w").emulation, Emulation::Preliminary);
    EXPECT_EQ(details->at("110dance").emulation, Emulation::Imperfect);
    EXPECT_EQ(details->at("110dance").manufacturer, "<unknown>");  // &lt;unknown&gt; decoded
    EXPECT_EQ(details->at("110dance").year, "200?");
    EXPECT_TRUE(details->at("neogeo").isBios);
    EXPECT_EQ(details->at("mslug").romOf, "neogeo");
    EXPECT_TRUE(details->at("mslug").cloneOf.empty());
    EXPECT_TRUE(details->at("namco51").isDevice);
    EXPECT_FALSE(details->at("namco51").runnable);
}

// Slices of 1 byte split every tag, attribute and entity, and 7 splits at uneven places. Each size
// must give the same map as a read in 65536-byte slices.
TEST(ListXmlReaderTest, WhereTheAnswerIsCutMakesNoDifference) {
    const std::set<std::string, std::less<>> wanted = {"pacman", "galaga", "110dance", "mslug"};
    const std::optional<MachineDetailsMap> whole = Read(kMameListXml, wanted);
    ASSERT_TRUE(whole.has_value());
    for (std::size_t partSize : {1, 2, 7, 4096}) {
        EXPECT_EQ(Read(kMameListXml, wanted, partSize), whole) << partSize;
    }
}

TEST(ListXmlReaderTest, AnythingButAWholeListOfMachinesGivesNothing) {
    const std::string_view cut = kMameListXml.substr(0, kMameListXml.size() / 2);
    // Each answer fails differently: empty, half of a real answer, an error message, the wrong
    // root element, an unclosed machine, and two mame roots.
    const std::string_view answers[] = {
        "",
        cut,
        "Unknown option: -listxml\n",
        "<?xml version=\"1.0\"?>\n<html><machine name=\"pacman\"/></html>\n",
        "<mame><machine name=\"pacman\"><year>1980</year></mame>",
        "<mame></mame><mame></mame>",
    };
    for (std::string_view answer : answers) {
        // The first 80 bytes are printed to tell a failing answer apart.
        EXPECT_FALSE(Read(answer, {"pacman"}).has_value()) << answer.substr(0, 80);
    }
    // A list that holds none of the machines asked for is still one.
    EXPECT_EQ(Read("<mame build=\"0.251\"></mame>\n", {"pacman"}), MachineDetailsMap());
}

}  // namespace
}  // namespace velmora
