// Finding a ROM entry by what the user types into the list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One entry of the list as type-ahead sees it, case folded (FoldCase).
struct TypeAheadKeys {
    std::string fileName;
    std::string fullName;  // empty when the emulator does not know the game
};

// The entry to select for typed (already folded), the list's current entry being current.
// A file name that starts with typed wins: the current entry still counts while the user goes
// on typing (refining), else the search starts after it. Only when no file name starts so,
// the next entry after the current one whose full name holds typed anywhere. Both searches go
// round the end of the list. Nothing when no entry matches.
std::optional<std::size_t> FindTypedEntry(const std::vector<TypeAheadKeys>& entries,
                                          std::string_view typed,
                                          std::optional<std::size_t> current, bool refining);

}  // namespace velmora
