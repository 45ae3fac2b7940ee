// The wording of a game's details, and the sets its check depends on.
#include "ui/machine_details.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr std::string_view kSeparator = " \xC2\xB7 ";  // a middle dot between blanks
// Treated as an empty maker, so Append leaves it out.
constexpr std::string_view kUnknownMaker = "<unknown>";
// Parents and BIOS sets go at most this deep; more means a loop in a broken answer.
constexpr int kMostAncestors = 8;

// "Namco (Midway license)" is Namco's game under licence: the full name says so.
std::string_view WithoutLicence(std::string_view maker) {
    // Cuts at the last " (" only when the name ends with " license)". "Namco (Midway license)"
    // gives "Namco", while "Atari (bootleg)" is kept whole. When " (" opens the name, the name is
    // kept so that it is not emptied.
    const std::size_t open = maker.rfind(" (");
    constexpr std::string_view kLicence = " license)";
    if (open == std::string_view::npos || open == 0 || maker.size() < kLicence.size() ||
        maker.substr(maker.size() - kLicence.size()) != kLicence) {
        return maker;
    }
    return maker.substr(0, open);
}

// Empty parts are skipped and the separator goes only between parts, so no separator is ever
// doubled or left at either end.
void Append(std::string& text, std::string_view part) {
    if (part.empty()) {
        return;
    }
    if (!text.empty()) {
        text += kSeparator;
    }
    text += part;
}

}  // namespace

std::string_view EmulationWords(const MachineDetails& details) {
    switch (details.emulation) {
        case MachineDetails::Emulation::Imperfect:
            return "imperfect";
        case MachineDetails::Emulation::Preliminary:
            return "not working";
        case MachineDetails::Emulation::Good:
        case MachineDetails::Emulation::Unknown:
            break;
    }
    return {};
}

// Example: year "1980", maker "Namco (Midway license)", cloneOf "puckman", Preliminary, Short and
// Included give "1980 · Namco · clone of puckman · not working". A set that is both a device and a
// BIOS is worded as a device.
std::string DetailsText(const MachineDetails& details, MakerWording maker,
                        EmulationWording emulation) {
    std::string text;
    Append(text, details.year);
    const std::string_view known =
        details.manufacturer == kUnknownMaker ? std::string_view() : details.manufacturer;
    Append(text, maker == MakerWording::Short ? WithoutLicence(known) : known);
    if (!details.cloneOf.empty()) {
        Append(text, "clone of " + details.cloneOf);
    }
    if (details.isDevice) {
        Append(text, "device");
    } else if (details.isBios) {
        Append(text, "BIOS");
    }
    if (emulation == EmulationWording::Included) {
        Append(text, EmulationWords(details));
    }
    return text;
}

// Follows romOf from set until it reaches a set with an empty romOf, collecting each set and its
// devices with ROMs. Any set missing from details fails the whole check, as does a chain longer
// than nine sets. For example, A with romOf B and B with no romOf gives {A, B} plus their devices.
// The romOf of a device is not followed.
std::optional<std::vector<std::string>> SetsCheckedWith(std::string_view set,
                                                        const MachineDetailsMap& details) {
    std::vector<std::string> sets;
    std::string_view current = set;
    for (int depth = 0; !current.empty(); ++depth) {
        const auto found = details.find(current);
        if (found == details.end() || depth > kMostAncestors) {
            return std::nullopt;
        }
        sets.emplace_back(current);
        for (const std::string& device : found->second.devicesWithRoms) {
            sets.push_back(device);
        }
        current = found->second.romOf;
    }
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

std::string_view StatusWord(MachineDetails::Emulation emulation) {
    switch (emulation) {
        case MachineDetails::Emulation::Good:
            return "good";
        case MachineDetails::Emulation::Imperfect:
            return "imperfect";
        case MachineDetails::Emulation::Preliminary:
            return "preliminary";
        case MachineDetails::Emulation::Unknown:
            break;
    }
    return "";
}

std::optional<MachineDetails::Emulation> StatusNamed(std::string_view word) {
    // Unknown's word is empty, so an empty word gives Unknown rather than nothing.
    for (auto emulation :
         {MachineDetails::Emulation::Unknown, MachineDetails::Emulation::Good,
          MachineDetails::Emulation::Imperfect, MachineDetails::Emulation::Preliminary}) {
        if (StatusWord(emulation) == word) {
            return emulation;
        }
    }
    return std::nullopt;
}

}  // namespace velmora
