// The marks, the views and the wording of what the list shows of each entry.
#include "ui/game_facts.h"

namespace velmora {
namespace {

// A tooltip taller than this many of the emulator's lines says how many more there are.
constexpr std::size_t kMostLinesShown = 20;

// Lower-case letters, digits and underscores only; an upper-case letter or any other character
// ends the name that WithoutSetName scans.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "pacman      : pacman.6f (4096 bytes) - NOT FOUND" without the set's name before the colon,
// which the tooltip of that set need not repeat.
std::string_view WithoutSetName(std::string_view line) {
    // end counts the name characters at the start and colon then skips the spaces after them: for
    // "pacman      : pacman.6f ..." end is 6, colon is 12, and the returned view starts at
    // "pacman.6f".
    std::size_t end = 0;
    while (end < line.size() && IsNameCharacter(line[end])) {
        ++end;
    }
    std::size_t colon = end;
    while (colon < line.size() && line[colon] == ' ') {
        ++colon;
    }
    // With no leading name, or no ": " after the name and its spaces, the line stays whole; the
    // spaces may be none, so "pacman: x" also loses its prefix.
    if (end == 0 || line.substr(colon, 2) != ": ") {
        return line;
    }
    return line.substr(colon + 2);
}

// Works leftwards so an inserted comma never shifts a position still to come: 1234567 becomes
// "1,234,567", while 999 stays as it is.
std::string Grouped(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

// part after text, with separator between them when both have something.
void Append(std::string& text, std::string_view part, std::string_view separator) {
    // An empty part adds nothing, separator included, so chained calls never leave a stray
    // separator.
    if (part.empty()) {
        return;
    }
    if (!text.empty()) {
        text += separator;
    }
    text += part;
}

void AppendLine(std::string& text, std::string_view line) {
    Append(text, line, "\n");
}

void AppendPart(std::string& text, std::string_view part) {
    Append(text, part, ", ");
}

void AppendEmulatorLines(std::string& text, const std::vector<std::string>& lines) {
    // Up to kMostLinesShown + 1 lines show whole, since a note about one more line would take that
    // line's place: 21 lines show all 21, while 25 show the first 20 and a note that 5 more
    // follow.
    const std::size_t shown = lines.size() <= kMostLinesShown + 1 ? lines.size() : kMostLinesShown;
    for (std::size_t i = 0; i < shown; ++i) {
        AppendLine(text, WithoutSetName(lines[i]));
    }
    if (shown < lines.size()) {
        AppendLine(text, "\xE2\x80\xA6 and " + Grouped(lines.size() - shown) + " more lines");
    }
}

// None gives an empty text, which AppendLine in ToolTipText skips; Runs and CannotRun add the
// verdict's lines when there are any.
std::string MarkExplained(const EntryFacts& facts) {
    std::string text;
    switch (facts.mark) {
        case EntryMark::None:
            break;
        case EntryMark::Runs:
            if (facts.verdict != nullptr && facts.verdict->bestAvailable &&
                !facts.verdict->lines.empty()) {
                text = "Runs, with the best dumps known of some of its files:";
                AppendEmulatorLines(text, facts.verdict->lines);
            } else {
                text = "Runs.";
            }
            break;
        case EntryMark::CannotRun:
            if (facts.verdict == nullptr || facts.verdict->lines.empty()) {
                text = "Cannot run: the emulator found none of its files.";
            } else {
                text = "Cannot run:";
                AppendEmulatorLines(text, facts.verdict->lines);
            }
            break;
        // Of sets NotAMachine for three causes; only a details entry that is not runnable gets the
        // device wording, and the others, a verdict saying NotAMachine included, get the
        // unknown-set one.
        case EntryMark::NotAMachine:
            text = facts.details != nullptr && !facts.details->runnable
                       ? "Not a machine: the ROMs of a device that other sets use."
                       : "Not a machine: the emulator knows no set of this name.";
            break;
    }
    return text;
}

// The two spaces go in only when both the full name and the details have text.
std::string RowExtraText(const std::string& details, std::string_view fullName) {
    std::string text(fullName);
    if (!details.empty()) {
        text += text.empty() ? "" : "  ";
        text += details;
    }
    return text;
}

}  // namespace

// Either source is enough, the details' cloneOf or the verdict's parent, so an entry can become a
// clone when the later of the two answers arrives.
bool EntryFacts::IsClone() const {
    return (details != nullptr && !details->cloneOf.empty()) ||
           (verdict != nullptr && !verdict->parent.empty());
}

// Marks None and Runs pass the first test, so entries not yet checked stay shown under
// onlyGamesThatRun until their verdict arrives; hideClones then hides any clone, whatever its
// mark.
bool IsShown(const EntryFacts& facts, const ViewOptions& options) {
    if (options.onlyGamesThatRun &&
        (facts.mark == EntryMark::CannotRun || facts.mark == EntryMark::NotAMachine)) {
        return false;
    }
    return !(options.hideClones && facts.IsClone());
}

// Without a catalogue the facts stay empty with mark None. An entry whose text yields no set name,
// or names a set the catalogue does not know, is marked NotAMachine without any map lookup.
EntryFacts GameFacts::Of(std::string_view entryText, const CodePage& codePage) const {
    EntryFacts facts;
    if (!m_catalogue) {
        return facts;
    }
    facts.fullName = m_catalogue->FullNameOf(entryText, codePage);
    const std::optional<std::string> set = SetNameOf(entryText, codePage);
    if (!set || !m_catalogue->Knows(*set)) {
        facts.mark = EntryMark::NotAMachine;
        return facts;
    }
    if (m_details) {
        const auto found = m_details->find(*set);
        // details and verdict point into the maps this object shares, so the EntryFacts must not
        // outlive every owner of those maps.
        facts.details = found == m_details->end() ? nullptr : &found->second;
    }
    if (m_verdicts) {
        const auto found = m_verdicts->find(*set);
        facts.verdict = found == m_verdicts->end() ? nullptr : &found->second.verdict;
    }
    // Details saying the set is not runnable outrank any verdict; a known set with neither a
    // details entry nor a verdict keeps mark None.
    if (facts.details != nullptr && !facts.details->runnable) {
        facts.mark = EntryMark::NotAMachine;
    } else if (facts.verdict != nullptr) {
        switch (facts.verdict->state) {
            case RomVerdict::State::Runs:
                facts.mark = EntryMark::Runs;
                break;
            case RomVerdict::State::CannotRun:
                facts.mark = EntryMark::CannotRun;
                break;
            case RomVerdict::State::NotAMachine:
                facts.mark = EntryMark::NotAMachine;
                break;
        }
    }
    return facts;
}

std::string_view MarkWord(EntryMark mark) {
    switch (mark) {
        case EntryMark::Runs:
            return "runs";
        case EntryMark::CannotRun:
            return "cannot run";
        case EntryMark::NotAMachine:
            return "not a machine";
        case EntryMark::None:
            break;
    }
    return {};
}

// Without details only the full name is filled; notWorking is set only for Preliminary emulation.
RowTexts RowTextsOf(const EntryFacts& facts) {
    RowTexts texts;
    texts.fullName = std::string(facts.fullName);
    if (facts.details != nullptr) {
        texts.about = DetailsText(*facts.details, MakerWording::Short, EmulationWording::Left);
        texts.emulation = std::string(EmulationWords(*facts.details));
        texts.notWorking = facts.details->emulation == MachineDetails::Emulation::Preliminary;
    }
    return texts;
}

std::string RowExtraText(const EntryFacts& facts) {
    return RowExtraText(facts.details != nullptr ? DetailsText(*facts.details) : std::string(),
                        facts.fullName);
}

// Each part goes on its own line only when it has text, so missing details or mark leave no blank
// line, and without a full name the text starts with the details.
std::string ToolTipText(const EntryFacts& facts) {
    std::string text(facts.fullName);
    if (facts.details != nullptr) {
        AppendLine(text, DetailsText(*facts.details, MakerWording::Whole));
    }
    AppendLine(text, MarkExplained(facts));
    return text;
}

// Parts are joined with ", ", and empty ones, such as the word for mark None, are left out.
std::string AccessibleText(std::string_view shownName, const EntryFacts& facts) {
    std::string text(shownName);
    AppendPart(text, facts.fullName);
    AppendPart(text, MarkWord(facts.mark));
    if (facts.details != nullptr) {
        AppendPart(text, DetailsText(*facts.details));
    }
    return text;
}

std::string CheckingText(std::size_t done, std::size_t total) {
    return "Checking sets: " + Grouped(done) + " of " + Grouped(total);
}

}  // namespace velmora
