// Reading "-verifyroms". For each set whose files it checked, the emulator prints a line per
// file that is missing or wrong ("pacman      : pacman.6f (4096 bytes) - NOT FOUND", a wrong
// checksum followed by its EXPECTED and FOUND lines), then "romset pacman [puckman] is bad";
// at the end "4 romsets found, 3 were OK.". Asked for one set it finds nothing of, it says
// 'romset "galaga" not found!' instead; asked for a name it does not know, "No matching
// systems found for 'readme'". Anything else it prints (complaints about broken archives) is
// not about a verdict.
#include "ui/rom_verdict.h"

#include "text/cut.h"

namespace velmora {
namespace {

// The emulator's exit statuses: all sets good, some missing or bad, no such machine.
constexpr int kAllGood = 0;
constexpr int kMissingFiles = 2;
constexpr int kNoSuchSystem = 5;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSetName(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!IsNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "NAME" in text = prefix "NAME" suffix, with nothing else around it.
std::optional<std::string_view> Between(std::string_view text, std::string_view prefix,
                                        std::string_view suffix) {
    if (text.size() < prefix.size() + suffix.size() || !StartsWith(text, prefix) ||
        !EndsWith(text, suffix)) {
        return std::nullopt;
    }
    return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

std::optional<unsigned long> Count(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return value;
}

// "4 romsets found, 3 were OK." gives 4.
std::optional<unsigned long> SummaryCount(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::string_view> ok =
        Between(line.substr(blank), " romsets found, ", " were OK.");
    if (!ok || !Count(*ok)) {
        return std::nullopt;
    }
    return Count(line.substr(0, blank));
}

class AnswerReader {
public:
    void Read(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            Line(TrimEnd(text.substr(0, end)));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
        m_lastFileSet = nullptr;  // the two streams are read one after the other
    }

    std::optional<RomVerdicts> Verdicts(int exitStatus) && {
        const bool counted = m_summary && *m_summary == m_judged;
        const bool onlyUnknown = m_judged == 0 && !m_summary && !m_unknown.empty() &&
                                 m_notFound.empty() && exitStatus == kNoSuchSystem;
        const bool onlyNotFound = m_judged == 0 && !m_summary && m_unknown.empty() &&
                                  !m_notFound.empty() && exitStatus == kMissingFiles;
        const bool statusFits = exitStatus == kAllGood || exitStatus == kMissingFiles;
        if (!((counted && statusFits && m_unknown.empty()) || onlyUnknown || onlyNotFound)) {
            return std::nullopt;
        }
        for (const std::string& name : m_notFound) {
            m_verdicts[name] = RomVerdict{RomVerdict::State::CannotRun, false, {}, {}};
        }
        for (const std::string& name : m_unknown) {
            m_verdicts[name] = RomVerdict{RomVerdict::State::NotAMachine, false, {}, {}};
        }
        return std::move(m_verdicts);
    }

private:
    void Line(std::string_view line) {
        if (StartsWith(line, "romset ")) {
            m_lastFileSet = nullptr;
            Judgement(line.substr(7));
            return;
        }
        if (const std::optional<unsigned long> count = SummaryCount(line)) {
            m_summary = count;
            return;
        }
        if (const std::optional<std::string_view> name =
                Between(line, "No matching systems found for '", "'")) {
            if (IsSetName(*name)) {
                m_unknown.emplace_back(*name);
            }
            return;
        }
        const std::size_t firstText = line.find_first_not_of(' ');
        const std::string_view text =
            firstText == std::string_view::npos ? std::string_view() : line.substr(firstText);
        if (m_lastFileSet != nullptr &&
            (StartsWith(text, "EXPECTED:") || StartsWith(text, "FOUND:"))) {
            m_lastFileSet->emplace_back(line);
            return;
        }
        FileLine(line);
    }

    // "pacman      : pacman.6f (4096 bytes) - NOT FOUND"
    void FileLine(std::string_view line) {
        const std::size_t colon = line.find(':');
        m_lastFileSet = nullptr;
        if (colon == std::string_view::npos || colon + 1 >= line.size() || line[colon + 1] != ' ') {
            return;
        }
        const std::string_view name = TrimEnd(line.substr(0, colon));
        if (!IsSetName(name)) {
            return;
        }
        std::vector<std::string>& lines = m_fileLines[std::string(name)];
        lines.emplace_back(line);
        m_lastFileSet = &lines;
    }

    // After "romset ": 'NAME [PARENT] is STATE' or '"NAME" not found!'.
    void Judgement(std::string_view rest) {
        if (const std::optional<std::string_view> name = Between(rest, "\"", "\" not found!")) {
            if (IsSetName(*name)) {
                m_notFound.emplace_back(*name);
            }
            return;
        }
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            return;
        }
        const std::string_view name = rest.substr(0, blank);
        rest.remove_prefix(blank + 1);
        std::string_view parent;
        if (StartsWith(rest, "[")) {
            const std::size_t close = rest.find("] ");
            if (close == std::string_view::npos) {
                return;
            }
            parent = rest.substr(1, close - 1);
            rest.remove_prefix(close + 2);
        }
        if (!StartsWith(rest, "is ") || !IsSetName(name) ||
            (!parent.empty() && !IsSetName(parent))) {
            return;
        }
        ++m_judged;
        const std::string_view state = rest.substr(3);
        RomVerdict verdict;
        if (state == "good") {
            verdict.state = RomVerdict::State::Runs;
        } else if (state == "best available") {
            verdict.state = RomVerdict::State::Runs;
            verdict.bestAvailable = true;
        } else if (state == "bad") {
            verdict.state = RomVerdict::State::CannotRun;
        } else {
            return;  // counted, but a verdict this program does not know is no verdict
        }
        verdict.parent = std::string(parent);
        const auto lines = m_fileLines.find(std::string(name));
        if (lines != m_fileLines.end()) {
            verdict.lines = std::move(lines->second);
            m_fileLines.erase(lines);
        }
        m_verdicts[std::string(name)] = std::move(verdict);
    }

    RomVerdicts m_verdicts;
    std::map<std::string, std::vector<std::string>> m_fileLines;  // of sets not judged yet
    std::vector<std::string>* m_lastFileSet = nullptr;            // the set of the last file line
    std::vector<std::string> m_notFound;
    std::vector<std::string> m_unknown;
    unsigned long m_judged = 0;
    std::optional<unsigned long> m_summary;
};

}  // namespace

std::optional<std::string> SetNameOf(std::string_view entryText, const CodePage& codePage) {
    const std::optional<std::size_t> dot = FindLast(entryText, '.', codePage);
    const std::string_view stem = dot ? entryText.substr(0, *dot) : entryText;
    if (stem.empty()) {
        return std::nullopt;
    }
    std::string name;
    name.reserve(stem.size());
    for (char c : stem) {
        const char small = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (!IsNameCharacter(small)) {
            return std::nullopt;
        }
        name.push_back(small);
    }
    return name;
}

std::optional<RomVerdicts> ParseVerifyRoms(std::string_view output, std::string_view errors,
                                           int exitStatus) {
    AnswerReader reader;
    reader.Read(output);
    reader.Read(errors);
    return std::move(reader).Verdicts(exitStatus);
}

}  // namespace velmora
