// Reading "-listfull": a heading, then one machine a line: its short name, blanks, and the
// full name in double quotes, which may hold double quotes of its own.
#include "ui/game_catalogue.h"

#include "text/ascii_case.h"
#include "text/cut.h"

namespace velmora {
namespace {

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HasCapitals(std::string_view text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<GameCatalogue> GameCatalogue::Parse(std::string listFull) {
    GameCatalogue catalogue;
    catalogue.m_text = std::make_unique<const std::string>(std::move(listFull));
    std::string_view rest = *catalogue.m_text;
    // About 55 bytes a machine; asking for room once saves rehashing as the names come in.
    catalogue.m_fullNames.reserve(rest.size() / 50);
    bool heading = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = TrimEnd(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty()) {
            continue;
        }
        if (!heading) {
            // "Name:             Description:"
            if (line.substr(0, 5) != "Name:" || line.find("Description:") == std::string::npos) {
                return std::nullopt;
            }
            heading = true;
            continue;
        }
        std::size_t nameEnd = 0;
        while (nameEnd < line.size() && !IsBlank(line[nameEnd])) {
            ++nameEnd;
        }
        std::size_t quote = nameEnd;
        while (quote < line.size() && IsBlank(line[quote])) {
            ++quote;
        }
        if (nameEnd == 0 || quote == nameEnd || quote + 1 >= line.size() || line[quote] != '"' ||
            line.back() != '"') {
            return std::nullopt;
        }
        catalogue.m_fullNames.emplace(line.substr(0, nameEnd),
                                      line.substr(quote + 1, line.size() - quote - 2));
    }
    if (!heading) {
        return std::nullopt;
    }
    return catalogue;
}

std::string_view GameCatalogue::FullNameOf(std::string_view entryText,
                                           const CodePage& codePage) const {
    const std::optional<std::size_t> dot = FindLast(entryText, '.', codePage);
    const std::string_view name = dot ? entryText.substr(0, *dot) : entryText;
    // Short names are small ASCII letters, digits and underscores; a file may have been named
    // in capitals.
    return HasCapitals(name) ? FullNameOfSet(AsciiLowered(name)) : FullNameOfSet(name);
}

std::string_view GameCatalogue::FullNameOfSet(std::string_view shortName) const {
    const auto found = m_fullNames.find(shortName);
    return found == m_fullNames.end() ? std::string_view() : found->second;
}

}  // namespace velmora
