// What each game is: year, maker, parent and how well it is emulated, and how the list words it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct MachineDetails {
    // The driver's status: preliminary means that the emulation does not work.
    enum class Emulation { Unknown, Good, Imperfect, Preliminary };

    std::string year;          // as the emulator gives it, "1980" or "198?"
    std::string manufacturer;  // "Namco (Midway license)"
    std::string cloneOf;       // the set it is a clone of
    std::string romOf;         // the set whose files it also uses: its parent or its BIOS
    Emulation emulation = Emulation::Unknown;
    bool isBios = false;
    bool isDevice = false;
    bool runnable = true;  // false for a device, which is part of machines but none itself
    // The devices it is built with that have ROM files of their own (sets the emulator also
    // looks for in the ROM folder).
    std::vector<std::string> devicesWithRoms;

    bool operator==(const MachineDetails& other) const {
        return year == other.year && manufacturer == other.manufacturer &&
               cloneOf == other.cloneOf && romOf == other.romOf && emulation == other.emulation &&
               isBios == other.isBios && isDevice == other.isDevice && runnable == other.runnable &&
               devicesWithRoms == other.devicesWithRoms;
    }
};

using MachineDetailsMap = std::map<std::string, MachineDetails, std::less<>>;

// The word "-listxml" gives a driver's status in: "good", "imperfect" or "preliminary"; empty
// for Unknown.
std::string_view StatusWord(MachineDetails::Emulation emulation);
// The status a word names; "" names Unknown, and a word the emulator does not use names none.
std::optional<MachineDetails::Emulation> StatusNamed(std::string_view word);

// Short: a licence in the maker's name is left out, as the full name says it.
enum class MakerWording { Short, Whole };

// Whether the words for how the emulation falls short end the details or are left to stand
// apart.
enum class EmulationWording { Included, Left };

// The details as the list shows them after the full name: "1980 · Namco · clone of puckman".
// A maker the emulator does not know is left out; a game whose emulation does not work ends
// with "not working", one that works with flaws with "imperfect".
std::string DetailsText(const MachineDetails& details, MakerWording maker = MakerWording::Short,
                        EmulationWording emulation = EmulationWording::Included);
// "not working", "imperfect", or nothing for emulation that works or is not known.
std::string_view EmulationWords(const MachineDetails& details);

// Every set whose files the emulator looks at when it checks set: the set itself, the sets
// it takes files from (parent, BIOS, theirs in turn) and its devices with ROMs. Nothing when
// details does not tell all of them.
std::optional<std::vector<std::string>> SetsCheckedWith(std::string_view set,
                                                        const MachineDetailsMap& details);

}  // namespace velmora
