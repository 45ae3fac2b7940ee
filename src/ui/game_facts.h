// What the ROM list shows of an entry beside its file name, from the emulator's answers: the
// full name, the mark saying whether it runs, the details, and which entries a view shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/code_page.h"
#include "ui/answer_cache.h"
#include "ui/game_catalogue.h"
#include "ui/machine_details.h"

namespace velmora {

// No mark until the emulator has answered for the entry.
enum class EntryMark { None, Runs, CannotRun, NotAMachine };

struct EntryFacts {
    EntryMark mark = EntryMark::None;
    std::string_view fullName;                // empty when the emulator does not know it
    const MachineDetails* details = nullptr;  // null until known
    const RomVerdict* verdict = nullptr;      // null until checked

    bool IsClone() const;
};

// The list's two views beyond the plain list; both off gives every file.
struct ViewOptions {
    bool onlyGamesThatRun = false;  // hides what cannot run and what is no machine
    bool hideClones = false;        // hides the sets that are clones of another

    bool operator==(const ViewOptions& other) const {
        return onlyGamesThatRun == other.onlyGamesThatRun && hideClones == other.hideClones;
    }
};

// Whether the entry shows under options. One not checked yet stays until it is.
bool IsShown(const EntryFacts& facts, const ViewOptions& options);

// The answers as they stand at one moment; cheap to copy, never changed.
class GameFacts {
public:
    GameFacts() = default;
    GameFacts(std::shared_ptr<const GameCatalogue> catalogue,
              std::shared_ptr<const MachineDetailsMap> details,
              std::shared_ptr<const CheckedVerdicts> verdicts)
        : m_catalogue(std::move(catalogue)),
          m_details(std::move(details)),
          m_verdicts(std::move(verdicts)) {}

    EntryFacts Of(std::string_view entryText, const CodePage& codePage) const;
    const std::shared_ptr<const GameCatalogue>& Catalogue() const { return m_catalogue; }
    bool Empty() const { return !m_catalogue; }

private:
    std::shared_ptr<const GameCatalogue> m_catalogue;
    std::shared_ptr<const MachineDetailsMap> m_details;
    std::shared_ptr<const CheckedVerdicts> m_verdicts;
};

// "runs", "cannot run", "not a machine"; empty for no mark.
std::string_view MarkWord(EntryMark mark);

// What the row shows after the file name, dimmed: "Pac-Man (Midway)  1980 · Namco · clone of
// puckman".
std::string RowExtraText(const EntryFacts& facts);

// The entry's tooltip: the full name, the details with the whole maker, and what the mark
// means, with the emulator's own lines about the files that are missing or wrong.
std::string ToolTipText(const EntryFacts& facts);

// What a screen reader says of the entry whose file name reads shownName.
std::string AccessibleText(std::string_view shownName, const EntryFacts& facts);

// "Checking sets: 1,200 of 3,035".
std::string CheckingText(std::size_t done, std::size_t total);

}  // namespace velmora
