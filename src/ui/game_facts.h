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
#include "ui/view_options.h"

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
    // Whether entries have marks: once the sets are being checked, one not checked yet has an
    // empty mark.
    bool HasMarks() const { return m_catalogue && m_verdicts; }

private:
    std::shared_ptr<const GameCatalogue> m_catalogue;
    std::shared_ptr<const MachineDetailsMap> m_details;
    std::shared_ptr<const CheckedVerdicts> m_verdicts;
};

// "runs", "cannot run", "not a machine"; empty for no mark.
std::string_view MarkWord(EntryMark mark);

// What the row shows after the file name, dimmed: the full name, what the game is ("1980 ·
// Namco · clone of puckman") and, standing out, how its emulation falls short.
struct RowTexts {
    std::string fullName;
    std::string about;
    std::string emulation;  // "not working", "imperfect" or nothing
    bool notWorking = false;
};
RowTexts RowTextsOf(const EntryFacts& facts);

// The row's texts after the file name in one line: "Pac-Man (Midway)  1980 · Namco · clone of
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
