// The two passes of type-ahead: start of a file name, then anywhere in a full name.
#include "ui/type_ahead.h"

namespace velmora {
namespace {

template <class Matches>
std::optional<std::size_t> FirstFrom(std::size_t count, std::size_t start, Matches matches) {
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t row = (start + step) % count;
        if (matches(row)) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindTypedEntry(const std::vector<TypeAheadKeys>& entries,
                                          std::string_view typed,
                                          std::optional<std::size_t> current, bool refining) {
    const std::size_t count = entries.size();
    if (count == 0 || typed.empty()) {
        return std::nullopt;
    }
    const std::size_t here = current && *current < count ? *current : count - 1;
    const std::size_t next = current && *current < count ? (here + 1) % count : 0;
    if (auto byFile = FirstFrom(count, refining ? here : next, [&](std::size_t row) {
            return std::string_view(entries[row].fileName).substr(0, typed.size()) == typed;
        })) {
        return byFile;
    }
    return FirstFrom(count, refining ? here : next, [&](std::size_t row) {
        return entries[row].fullName.find(typed) != std::string::npos;
    });
}

}  // namespace velmora
