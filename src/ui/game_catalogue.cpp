// Reading "-listfull": a heading, then one machine a line: its short name, blanks, and the
// full name in double quotes, which may hold double quotes of its own.
#include "ui/game_catalogue.h"

#include "text/cut.h"
#include "text/fold_case.h"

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

}  // namespace

std::optional<GameCatalogue> GameCatalogue::Parse(std::string_view listFull) {
    GameCatalogue catalogue;
    bool heading = false;
    while (!listFull.empty()) {
        const std::size_t end = listFull.find('\n');
        std::string_view line = TrimEnd(listFull.substr(0, end));
        listFull.remove_prefix(end == std::string_view::npos ? listFull.size() : end + 1);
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
        catalogue.m_fullNames.emplace(std::string(line.substr(0, nameEnd)),
                                      std::string(line.substr(quote + 1, line.size() - quote - 2)));
    }
    if (!heading) {
        return std::nullopt;
    }
    return catalogue;
}

std::string GameCatalogue::FullNameOf(std::string_view entryText, const CodePage& codePage) const {
    // Short names are small letters; a file may have been named in capitals.
    const auto found = m_fullNames.find(FoldCase(KeepBeforeLast(entryText, '.', codePage)));
    return found == m_fullNames.end() ? std::string() : found->second;
}

}  // namespace velmora
