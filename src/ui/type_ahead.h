// Finding a ROM entry by what the user types into the list.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One entry of the list as type-ahead sees it, case folded by the front end's folding.
struct TypeAheadKeys {
    std::string fileName;
    std::string fullName;  // empty when the emulator does not know the game
};

// How the search moves from the current entry.
enum class TypeAheadStep {
    // The user is typing on: the current entry stays while it matches the best group.
    Refine,
    // The user is typing a text again: the current entry stays while it matches at all.
    Keep,
    // F3, or the same text typed again: the match after the current entry.
    Next,
};

// The entries that match typed (already folded), in the order the search visits them: every
// file name that starts with typed, then every other entry whose full name holds it anywhere,
// each group in list order, and round again. Refine keeps the current entry when it is in the
// first group that has any match, else takes that group's first match after it; Keep also keeps
// it in the other group. Next takes the match after the current entry in the visiting order, or
// acts as Refine when the current entry does not match. Nothing when no entry matches.
std::optional<std::size_t> FindTypedEntry(const std::vector<TypeAheadKeys>& entries,
                                          std::string_view typed,
                                          std::optional<std::size_t> current, TypeAheadStep step);

// What a run of typing is looking for. The front end says when a key goes on with the same
// text (it came soon enough after the one before) and folds texts the way it folds the keys.
class TypeAhead {
public:
    using Fold = std::function<std::string(std::string_view utf8)>;

    explicit TypeAhead(Fold fold) : m_fold(std::move(fold)) {}

    struct Answer {
        std::string typed;                 // what is being looked for, as typed (UTF-8)
        std::optional<std::size_t> found;  // the entry to select; nothing when none matches
    };

    // A key's text typed into the list. A key that does not go on starts a new text. A single
    // key typed again steps to its next match, and so does a new text that is the whole text of
    // the run before; while a new text is only the start of that one, the current entry stays
    // as long as it matches.
    Answer Type(std::string_view key, bool goesOn, const std::vector<TypeAheadKeys>& entries,
                std::optional<std::size_t> current);
    // The next match of the last text typed; nothing to look for when nothing was typed yet.
    std::optional<Answer> FindNext(const std::vector<TypeAheadKeys>& entries,
                                   std::optional<std::size_t> current);

private:
    Answer Find(const std::vector<TypeAheadKeys>& entries, std::optional<std::size_t> current,
                TypeAheadStep step);

    Fold m_fold;
    std::string m_typed;     // the text of this run
    std::string m_previous;  // the text of the run before, which this one may be typing again
};

}  // namespace velmora
