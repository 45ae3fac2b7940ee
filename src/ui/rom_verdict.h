// What the emulator says of a ROM set: "-verifyroms" read, and the name a ROM entry asks about.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"

namespace velmora {

struct RomVerdict {
    enum class State { Runs, CannotRun, NotAMachine };

    State state = State::CannotRun;
    // Runs, though no good dump is known for some of its files.
    bool bestAvailable = false;
    // The set this one is a clone of, as the emulator names it; empty for a parent.
    std::string parent;
    // The emulator's own lines about this set's files, as it printed them. Empty for a set of
    // which it found no file at all.
    std::vector<std::string> lines;

    bool operator==(const RomVerdict& other) const {
        return state == other.state && bestAvailable == other.bestAvailable &&
               parent == other.parent && lines == other.lines;
    }
};

using RomVerdicts = std::map<std::string, RomVerdict, std::less<>>;

// The name of the set that a ROM entry holds, as the emulator's patterns take it: the entry
// text before its last full stop, in small letters. Nothing when that cannot name a machine
// (the emulator's names are letters, digits and underscores), so that no file name reaches
// the emulator as an option or a wildcard.
std::optional<std::string> SetNameOf(std::string_view entryText, const CodePage& codePage);

// The verdicts in one answer of "emulator -rompath DIR -verifyroms NAME...", by set name,
// given its standard output, its standard error and its exit status. A set that the answer
// does not name was not found at all when several were asked. Nothing when the answer is not
// one: an exit status that -verifyroms does not give, or no count of the sets that adds up.
std::optional<RomVerdicts> ParseVerifyRoms(std::string_view output, std::string_view errors,
                                           int exitStatus);

}  // namespace velmora
