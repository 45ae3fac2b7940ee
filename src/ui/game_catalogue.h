// The emulator's catalogue: the full name of each machine, as "-listfull" prints it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/code_page.h"

namespace velmora {

class GameCatalogue {
public:
    // The catalogue in the output of "mame -listfull"; nothing when the output is not such a
    // list, so a program that answers something else adds no names at all.
    static std::optional<GameCatalogue> Parse(std::string_view listFull);

    // The full name of the game that a ROM entry holds (the entry text before its last full
    // stop, as a launch takes it); empty when the emulator does not know it.
    std::string FullNameOf(std::string_view entryText, const CodePage& codePage) const;

    std::size_t Size() const { return m_fullNames.size(); }

private:
    std::unordered_map<std::string, std::string> m_fullNames;  // by short name
};

}  // namespace velmora
