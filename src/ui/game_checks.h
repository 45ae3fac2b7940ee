// What to ask the emulator about a ROM folder in the background, and what its answers mean:
// first the names of its machines, then, side by side, a verdict on each set the folder holds
// and the details of each game.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "ui/answer_cache.h"
#include "ui/game_facts.h"

namespace velmora {

struct EmulatorQuery {
    enum class Kind { Names, Verdicts, Details };

    Kind kind = Kind::Names;
    std::vector<std::string> arguments;  // after the emulator's own path
    std::vector<std::string> sets;       // the sets it asks about
    std::chrono::milliseconds timeLimit{0};
};

class GameChecks {
public:
    // Above this many sets, one check of every machine the emulator knows ("*") is quicker
    // than naming each set.
    static constexpr std::size_t kNamedSetsAtMost = 15000;

    // The question: this emulator, this ROM folder.
    GameChecks(EmulatorIdentity emulator, std::string romPath);

    const EmulatorIdentity& Emulator() const { return m_emulator; }
    const std::string& RomPath() const { return m_romPath; }

    // Takes up what an earlier question about the same emulator learnt that does not depend
    // on the folder: the names and the details.
    void TakeUp(const GameChecks& earlier);
    // What earlier runs kept, as the cache files hold it; what is not for this question, or
    // broken, is left aside.
    void UseKept(const std::optional<std::string>& names, const std::optional<std::string>& details,
                 const std::optional<std::string>& verdicts);

    // The folder as listed now. A verdict stays only while the files it depends on are
    // unchanged; the sets without one are asked about again.
    void SetFolder(const std::vector<FileStamp>& files, const CodePage& codePage);

    // The query to run next; nothing when nothing is left to ask but what is out. One query of
    // each kind may be out at once: the verdicts and the details are asked side by side.
    std::optional<EmulatorQuery> Next();
    // The answer to the query out. Names: "-listfull"; verdicts: "-verifyroms".
    void NamesAnswered(int exitStatus, std::string output);
    void VerdictsAnswered(int exitStatus, std::string_view output, std::string_view errors);
    // Details, as read from "-listxml"; nothing when the answer was not a list of machines.
    void DetailsAnswered(int exitStatus, std::optional<MachineDetailsMap> details);
    // The query of this kind out could not start, was ended, or took too long.
    void NotAnswered(EmulatorQuery::Kind kind);

    GameFacts Facts() const;

    struct Progress {
        std::size_t done = 0;
        std::size_t total = 0;
    };
    // While sets are being checked.
    std::optional<Progress> Checking() const;
    // Nothing is out and nothing is left to ask.
    bool Idle() const;

    // The cache files' texts that changed since they were last taken.
    struct KeptTexts {
        std::optional<std::string> names;
        std::optional<std::string> details;
        std::optional<std::string> verdicts;
    };
    KeptTexts TakeChangedTexts();

    // The sets of the folder that the emulator knows.
    std::vector<std::string> KnownSets() const;

private:
    void UseCatalogue(std::shared_ptr<const GameCatalogue> catalogue);
    // Drops verdicts no longer current; plans the sets still to ask about.
    void Plan();
    MachineDetailsMap& DetailsToChange();
    CheckedVerdicts& VerdictsToChange();
    void Unanswered(const EmulatorQuery& query);

    EmulatorIdentity m_emulator;
    std::string m_romPath;
    std::shared_ptr<const FolderStamps> m_folder;
    std::shared_ptr<const GameCatalogue> m_catalogue;
    bool m_namesFailed = false;
    // Shared with the facts handed out; copied before a change while they are.
    std::shared_ptr<MachineDetailsMap> m_details = std::make_shared<MachineDetailsMap>();
    std::shared_ptr<CheckedVerdicts> m_verdicts = std::make_shared<CheckedVerdicts>();

    using Names = std::set<std::string, std::less<>>;
    Names m_verdictsToAsk;
    Names m_detailsToAsk;
    // Not to be asked again until the next listing.
    Names m_verdictsUnanswered;
    Names m_detailsUnanswered;
    bool m_revalidate = false;  // the folder or the details changed since verdicts were checked
    // The query out of each kind, by EmulatorQuery::Kind.
    std::optional<EmulatorQuery> m_out[3];
    std::optional<EmulatorQuery>& Out(EmulatorQuery::Kind kind) {
        return m_out[static_cast<int>(kind)];
    }
    const std::optional<EmulatorQuery>& Out(EmulatorQuery::Kind kind) const {
        return m_out[static_cast<int>(kind)];
    }
    std::shared_ptr<const FolderStamps> m_outFolder;  // the folder as the verdicts out saw it
    std::size_t m_verdictBatch = 0;                   // the size of the last batch
    std::size_t m_detailsBatch = 0;
    std::size_t m_checked = 0;  // sets checked since the check of the folder began

    bool m_namesChanged = false;
    bool m_detailsChanged = false;
    bool m_verdictsChanged = false;
};

}  // namespace velmora
