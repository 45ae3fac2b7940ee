// The emulator's catalogue: the full name of each machine, as "-listfull" prints it.
#pragma once

#include <memory>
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
    static std::optional<GameCatalogue> Parse(std::string listFull);

    // The full name of the game that a ROM entry holds (the entry text before its last full
    // stop, as a launch takes it); empty when the emulator does not know it. The text lives as
    // long as the catalogue.
    std::string_view FullNameOf(std::string_view entryText, const CodePage& codePage) const;

    // Whether the emulator has a machine of this short name.
    bool Knows(std::string_view shortName) const { return m_fullNames.count(shortName) != 0; }
    // The full name of the machine of this short name; empty when there is none.
    std::string_view FullNameOfSet(std::string_view shortName) const;

    std::size_t Size() const { return m_fullNames.size(); }
    // The answer as the emulator printed it.
    const std::string& Text() const { return *m_text; }

private:
    // The answer itself, which the names point into; its place never changes.
    std::unique_ptr<const std::string> m_text;
    std::unordered_map<std::string_view, std::string_view> m_fullNames;  // by short name
};

}  // namespace velmora
