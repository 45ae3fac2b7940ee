// The two groups of type-ahead, start of a file name and then anywhere in a full name, and the
// runs of typing that step through them.
#include "ui/type_ahead.h"

namespace velmora {
namespace {

enum class Group { None, FileName, FullName };

// A prefix test: compare clamps its length to fileName's, so a typed text longer than the file
// name never matches, while an empty text would match every entry.
bool FileNameMatches(const TypeAheadKeys& entry, std::string_view typed) {
    return entry.fileName.compare(0, typed.size(), typed) == 0;
}

bool IsIn(Group group, const TypeAheadKeys& entry, std::string_view typed) {
    if (group == Group::FileName) {
        return FileNameMatches(entry, typed);
    }
    // The full-name group leaves out entries already in the file-name group, so the two groups
    // never overlap and each entry sits in at most one; with typed "pac", file "pacman" is in
    // FileName, while file "mspacman" with full name "ms. pac-man" is in FullName.
    return entry.fullName.find(typed) != std::string::npos && !FileNameMatches(entry, typed);
}

Group GroupOf(const TypeAheadKeys& entry, std::string_view typed) {
    for (const Group group : {Group::FileName, Group::FullName}) {
        if (IsIn(group, entry, typed)) {
            return group;
        }
    }
    return Group::None;
}

// The first row of group from start on, round the end of the list when wraps.
std::optional<std::size_t> FirstOf(const std::vector<TypeAheadKeys>& entries,
                                   std::string_view typed, Group group, std::size_t start,
                                   bool wraps) {
    const std::size_t count = entries.size();
    // Without wrapping only the rows from start to the end are visited, and a start at or past the
    // end visits none: with 5 entries and start 3 that is rows 3 and 4, while wrapping visits 3,
    // 4, 0, 1, 2.
    const std::size_t steps = wraps ? count : count - std::min(start, count);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t row = (start + step) % count;
        if (IsIn(group, entries[row], typed)) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindTypedEntry(const std::vector<TypeAheadKeys>& entries,
                                          std::string_view typed,
                                          std::optional<std::size_t> current, TypeAheadStep step) {
    const std::size_t count = entries.size();
    if (count == 0 || typed.empty()) {
        return std::nullopt;
    }
    // A current index past the end counts as no current entry.
    const std::optional<std::size_t> here =
        current && *current < count ? current : std::optional<std::size_t>();
    const Group currentGroup = here ? GroupOf(entries[*here], typed) : Group::None;
    // With file-name matches at rows 2 and 7 and a full-name match at 4: from 7 nothing follows in
    // its group, so row 4 comes next; from 4 the full-name group has nothing after it, so row 2
    // comes next.
    if (step == TypeAheadStep::Next && currentGroup != Group::None) {
        // On through the current entry's group, then the other group, then round again.
        const Group other = currentGroup == Group::FileName ? Group::FullName : Group::FileName;
        if (auto next = FirstOf(entries, typed, currentGroup, *here + 1, false)) {
            return next;
        }
        if (auto next = FirstOf(entries, typed, other, 0, false)) {
            return next;
        }
        // The current entry is in currentGroup, so this search always finds a row, at worst the
        // current entry itself when it is the only match.
        return FirstOf(entries, typed, currentGroup, 0, false);
    }
    if (step == TypeAheadStep::Keep && currentGroup != Group::None) {
        return here;
    }
    // Refine lands here, and so do Next and Keep when the current entry matches neither group: the
    // file-name group wins whenever it has any match, and the search starts at the current entry
    // itself, so a file-name match there is kept.
    const std::size_t start = here ? *here : 0;
    if (auto byFile = FirstOf(entries, typed, Group::FileName, start, true)) {
        return byFile;
    }
    return FirstOf(entries, typed, Group::FullName, start, true);
}

TypeAhead::Answer TypeAhead::Type(std::string_view key, bool goesOn,
                                  const std::vector<TypeAheadKeys>& entries,
                                  std::optional<std::size_t> current) {
    // A single key pressed again within a run steps on instead of growing the text, so "p" then
    // "p" visits the next match rather than searching for "pp"; the texts are compared unfolded.
    if (goesOn && !m_typed.empty() && m_typed == key) {
        return Find(entries, current, TypeAheadStep::Next);
    }
    if (!goesOn && !m_typed.empty()) {
        m_previous = std::move(m_typed);
        // Cleared after the move, since a moved-from string is only in a valid but unspecified
        // state.
        m_typed.clear();
    }
    m_typed += key;
    TypeAheadStep step = TypeAheadStep::Refine;
    const std::string previous = m_fold(m_previous);
    if (!previous.empty()) {
        const std::string typed = m_fold(m_typed);
        // With a run before of "gal": a new "g" and then "a" are starts of it and give Keep, "l"
        // completes it and gives Next, and a text that strays from it, such as "gx", falls back to
        // Refine.
        if (typed == previous) {
            step = TypeAheadStep::Next;
        } else if (previous.compare(0, typed.size(), typed) == 0) {
            step = TypeAheadStep::Keep;
        }
    }
    return Find(entries, current, step);
}

std::optional<TypeAhead::Answer> TypeAhead::FindNext(const std::vector<TypeAheadKeys>& entries,
                                                     std::optional<std::size_t> current) {
    if (m_typed.empty()) {
        return std::nullopt;
    }
    return Find(entries, current, TypeAheadStep::Next);
}

TypeAhead::Answer TypeAhead::Find(const std::vector<TypeAheadKeys>& entries,
                                  std::optional<std::size_t> current, TypeAheadStep step) {
    // The answer carries the text as typed, while the search is given the folded text.
    return {m_typed, FindTypedEntry(entries, m_fold(m_typed), current, step)};
}

}  // namespace velmora
