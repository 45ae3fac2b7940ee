// The sets are asked about in batches that grow: the first marks come quickly, and later ones
// cost little start-up each. Past kNamedSetsAtMost sets one query checks every machine.
#include "ui/game_checks.h"

#include <algorithm>
#include <iterator>

namespace velmora {
namespace {

// Verdict batches double: 32, 64, 128, 256, then 512 for each batch after.
constexpr std::size_t kFirstBatch = 32;
constexpr std::size_t kLargestBatch = 512;
// Each -listxml answer repeats the devices of the machines it names, so the details are asked
// in as few queries as may be: a first few, then all the rest.
constexpr std::size_t kFirstDetails = 64;
// Generous for a query at the lowest priority on a busy machine; each set adds a little.
constexpr std::chrono::milliseconds kNamesTimeLimit(30000);
// A named batch of 100 sets gets 30000 + 100 × 20 = 32000 ms.
constexpr std::chrono::milliseconds kTimeLimitBase(30000);
constexpr std::chrono::milliseconds kTimeLimitPerSet(20);
// A single query over every machine gets this fixed, longer limit instead.
constexpr std::chrono::milliseconds kEveryMachineTimeLimit(300000);

// query with the next sets of toAsk: the next batch, each named, first and then up to largest
// at once, or every set at once with everyMachine as the pattern (nothing: no pattern) when
// there are too many to name. Batches double from first up to largest where doubling is set.
EmulatorQuery NextBatch(EmulatorQuery query, std::set<std::string, std::less<>>& toAsk,
                        std::size_t& batch, std::size_t first, std::size_t largest, bool doubling,
                        const char* everyMachine) {
    // Only the first batch of a round may cover everything. Batch then becomes largest, so sets
    // that come up later go in named batches of that size.
    if (batch == 0 && toAsk.size() > GameChecks::kNamedSetsAtMost) {
        // The sets are still listed, so the answer can be matched set by set even though no name
        // goes on the command line.
        query.sets.assign(toAsk.begin(), toAsk.end());
        if (everyMachine != nullptr) {
            query.arguments.push_back(everyMachine);
        }
        query.timeLimit = kEveryMachineTimeLimit;
        toAsk.clear();
        batch = largest;
        return query;
    }
    // Details do not double: 64 first, then kNamedSetsAtMost in each later batch.
    batch = batch == 0 ? first : doubling ? std::min(batch * 2, largest) : largest;
    auto end = toAsk.begin();
    // std::set yields names in ascending order, so query.sets stays sorted in both branches, as
    // the binary search in Plan needs.
    std::advance(end, static_cast<std::ptrdiff_t>(std::min(batch, toAsk.size())));
    for (auto each = toAsk.begin(); each != end; ++each) {
        query.sets.push_back(*each);
        query.arguments.push_back(*each);
    }
    toAsk.erase(toAsk.begin(), end);
    query.timeLimit = kTimeLimitBase + kTimeLimitPerSet * static_cast<long>(query.sets.size());
    return query;
}

}  // namespace

GameChecks::GameChecks(EmulatorIdentity emulator, std::string romPath)
    : m_emulator(std::move(emulator)), m_romPath(std::move(romPath)) {}

// Only an earlier object for the same binary lends anything. Its catalogue and details are shared,
// not copied, and only where this one has none yet; verdicts are not taken.
void GameChecks::TakeUp(const GameChecks& earlier) {
    if (earlier.m_emulator != m_emulator) {
        return;
    }
    if (!m_catalogue) {
        m_catalogue = earlier.m_catalogue;
    }
    if (m_details->empty()) {
        m_details = earlier.m_details;
    }
    // What was taken must be checked against this folder before it counts.
    m_revalidate = true;
    Plan();
}

void GameChecks::UseKept(const std::optional<std::string>& names,
                         const std::optional<std::string>& details,
                         const std::optional<std::string>& verdicts) {
    // Kept names are used only while no catalogue is held; a text that fails to read or parse is
    // ignored.
    if (names && !m_catalogue) {
        if (std::optional<std::string> listFull = ReadNamesCache(*names, m_emulator)) {
            if (std::optional<GameCatalogue> catalogue = GameCatalogue::Parse(*listFull)) {
                m_catalogue = std::make_shared<const GameCatalogue>(std::move(*catalogue));
            }
        }
    }
    if (details) {
        if (std::optional<MachineDetailsMap> kept = ReadDetailsCache(*details, m_emulator)) {
            // Kept details replace what is held, through the copying accessor, so maps already
            // handed out by Facts stay as they were.
            DetailsToChange() = std::move(*kept);
            m_revalidate = true;
        }
    }
    if (verdicts) {
        if (std::optional<CheckedVerdicts> kept =
                ReadVerdictsCache(*verdicts, m_emulator, m_romPath)) {
            VerdictsToChange() = std::move(*kept);
            m_revalidate = true;
        }
    }
    Plan();
}

void GameChecks::SetFolder(const std::vector<FileStamp>& files, const CodePage& codePage) {
    m_folder = std::make_shared<const FolderStamps>(files, codePage);
    m_revalidate = true;
    // Sets that got no answer against the old listing are asked about again.
    m_verdictsUnanswered.clear();
    m_detailsUnanswered.clear();
    Plan();
}

MachineDetailsMap& GameChecks::DetailsToChange() {
    // Copy on write: while Facts or TakeUp shares the map, it is copied before being changed, so
    // the other holders keep seeing the old one.
    if (m_details.use_count() > 1) {
        m_details = std::make_shared<MachineDetailsMap>(*m_details);
    }
    return *m_details;
}

CheckedVerdicts& GameChecks::VerdictsToChange() {
    if (m_verdicts.use_count() > 1) {
        m_verdicts = std::make_shared<CheckedVerdicts>(*m_verdicts);
    }
    return *m_verdicts;
}

void GameChecks::Plan() {
    // The lists to ask are rebuilt from scratch each time, leaving out sets already answered,
    // unanswered or in a query still out.
    m_verdictsToAsk.clear();
    m_detailsToAsk.clear();
    // Revalidation drops verdicts for sets the folder no longer holds and for those whose stamps
    // changed; the loop below then asks about them again.
    if (m_folder && m_revalidate) {
        m_revalidate = false;
        const FolderStamps::Stamps& sets = m_folder->Sets();
        std::vector<std::string> stale;
        for (const auto& [set, checked] : *m_verdicts) {
            if (sets.count(set) == 0 || !IsCurrent(set, checked, *m_folder, *m_details)) {
                stale.push_back(set);
            }
        }
        if (!stale.empty()) {
            CheckedVerdicts& verdicts = VerdictsToChange();
            for (const std::string& set : stale) {
                verdicts.erase(set);
            }
            m_verdictsChanged = true;
        }
    }
    if (!m_catalogue || !m_folder) {
        return;
    }
    // Whether set is in the query of this kind now out; relies on its sets being sorted.
    const auto out = [this](EmulatorQuery::Kind kind, const std::string& set) {
        const std::optional<EmulatorQuery>& query = Out(kind);
        return query && std::binary_search(query->sets.begin(), query->sets.end(), set);
    };
    for (const std::string& set : KnownSets()) {
        if (m_verdicts->count(set) == 0 && m_verdictsUnanswered.count(set) == 0 &&
            !out(EmulatorQuery::Kind::Verdicts, set)) {
            m_verdictsToAsk.insert(set);
        }
        // The sets a set takes files from are asked about too, whether the folder holds
        // them or not, to know all its check depends on.
        std::string_view each = set;
        // Follows romOf upwards from the set and asks details for the first set not yet described.
        // An empty romOf ends the chain, and the depth cap ends one that loops.
        for (int depth = 0; !each.empty() && depth < 8; ++depth) {
            const auto found = m_details->find(each);
            if (found == m_details->end()) {
                if (m_detailsUnanswered.count(each) == 0 &&
                    !out(EmulatorQuery::Kind::Details, std::string(each))) {
                    m_detailsToAsk.emplace(each);
                }
                break;
            }
            each = found->second.romOf;
        }
    }
    // With nothing left to ask and nothing out, progress counts and batch sizes start over for the
    // next round.
    if (m_verdictsToAsk.empty() && !Out(EmulatorQuery::Kind::Verdicts)) {
        m_checked = 0;
        m_verdictBatch = 0;
    }
    if (m_detailsToAsk.empty() && !Out(EmulatorQuery::Kind::Details)) {
        m_detailsBatch = 0;
    }
}

// Folder sets come in map order, so the result is sorted.
std::vector<std::string> GameChecks::KnownSets() const {
    std::vector<std::string> known;
    if (m_catalogue && m_folder) {
        for (const auto& each : m_folder->Sets()) {
            if (m_catalogue->Knows(each.first)) {
                known.push_back(each.first);
            }
        }
    }
    return known;
}

std::optional<EmulatorQuery> GameChecks::Next() {
    using Kind = EmulatorQuery::Kind;
    // Nothing else is asked until the catalogue exists. After a failed names query, this object
    // asks nothing more.
    if (!m_catalogue) {
        if (Out(Kind::Names) || m_namesFailed) {
            return std::nullopt;
        }
        return Out(Kind::Names) = EmulatorQuery{Kind::Names, {"-listfull"}, {}, kNamesTimeLimit};
    }
    if (!Out(Kind::Verdicts) && !m_verdictsToAsk.empty()) {
        // Remembers the listing this batch is checked against, so its verdicts get these stamps
        // even if the folder is listed again meanwhile.
        m_outFolder = m_folder;
        return Out(Kind::Verdicts) = NextBatch(
                   {Kind::Verdicts, {"-rompath", m_romPath, "-verifyroms"}, {}, {}},
                   m_verdictsToAsk, m_verdictBatch, kFirstBatch, kLargestBatch, true, "*");
    }
    if (!Out(Kind::Details) && !m_detailsToAsk.empty()) {
        // Without a name, -listxml lists every machine.
        return Out(Kind::Details) =
                   NextBatch({Kind::Details, {"-listxml"}, {}, {}}, m_detailsToAsk, m_detailsBatch,
                             kFirstDetails, kNamedSetsAtMost, false, nullptr);
    }
    return std::nullopt;
}

// Also idle when the names query failed, since nothing more will be asked.
bool GameChecks::Idle() const {
    for (const std::optional<EmulatorQuery>& query : m_out) {
        if (query) {
            return false;
        }
    }
    return m_verdictsToAsk.empty() && m_detailsToAsk.empty() && (m_catalogue || m_namesFailed);
}

void GameChecks::NamesAnswered(int exitStatus, std::string output) {
    Out(EmulatorQuery::Kind::Names).reset();
    std::optional<GameCatalogue> catalogue;
    // A nonzero exit, or output that is not such a list, marks names failed.
    if (exitStatus == 0) {
        catalogue = GameCatalogue::Parse(std::move(output));
    }
    if (catalogue) {
        m_catalogue = std::make_shared<const GameCatalogue>(std::move(*catalogue));
        m_namesChanged = true;
    } else {
        m_namesFailed = true;
    }
    Plan();
}

void GameChecks::VerdictsAnswered(int exitStatus, std::string_view output,
                                  std::string_view errors) {
    std::optional<EmulatorQuery>& out = Out(EmulatorQuery::Kind::Verdicts);
    // An answer with no query of its kind out, such as one arriving after NotAnswered, is ignored.
    if (!out) {
        return;
    }
    const EmulatorQuery query = std::move(*out);
    out.reset();
    // Output that cannot be read marks every set of the batch unanswered.
    std::optional<RomVerdicts> verdicts = ParseVerifyRoms(output, errors, exitStatus);
    if (!verdicts) {
        Unanswered(query);
        return;
    }
    CheckedVerdicts& checked = VerdictsToChange();
    for (const std::string& set : query.sets) {
        // Asked about among others, a set of which the emulator found nothing goes unnamed.
        auto found = verdicts->find(set);
        // A set the answer does not mention is recorded as unable to run.
        CheckedVerdict verdict{found == verdicts->end()
                                   ? RomVerdict{RomVerdict::State::CannotRun, false, {}, {}}
                                   : std::move(found->second),
                               m_outFolder};
        checked[set] = std::move(verdict);
    }
    m_checked += query.sets.size();
    m_verdictsChanged = true;
    // A set whose files changed while it was being checked is asked about again.
    m_revalidate = m_revalidate || m_outFolder != m_folder;
    Plan();
}

void GameChecks::DetailsAnswered(int exitStatus, std::optional<MachineDetailsMap> details) {
    std::optional<EmulatorQuery>& out = Out(EmulatorQuery::Kind::Details);
    if (!out) {
        return;
    }
    const EmulatorQuery query = std::move(*out);
    out.reset();
    if (exitStatus != 0 || !details) {
        Unanswered(query);
        return;
    }
    MachineDetailsMap& kept = DetailsToChange();
    for (const std::string& set : query.sets) {
        auto found = details->find(set);
        // A set the answer lacks is not asked about again until the next SetFolder.
        if (found == details->end()) {
            m_detailsUnanswered.insert(set);
        } else {
            kept[set] = std::move(found->second);
        }
    }
    m_detailsChanged = true;
    // Verdicts are kept only once the details say which sets each depends on.
    m_verdictsChanged = m_verdictsChanged || !m_verdicts->empty();
    // New details may say which sets a verdict depends on, so verdicts are checked again.
    m_revalidate = true;
    Plan();
}

void GameChecks::NotAnswered(EmulatorQuery::Kind kind) {
    std::optional<EmulatorQuery>& out = Out(kind);
    if (!out) {
        return;
    }
    const EmulatorQuery query = std::move(*out);
    out.reset();
    Unanswered(query);
}

// Unanswered sets stay out of Plan's lists until SetFolder clears them.
void GameChecks::Unanswered(const EmulatorQuery& query) {
    switch (query.kind) {
        case EmulatorQuery::Kind::Names:
            m_namesFailed = true;
            break;
        case EmulatorQuery::Kind::Verdicts:
            m_verdictsUnanswered.insert(query.sets.begin(), query.sets.end());
            // Counting them as checked lets progress still reach its total.
            m_checked += query.sets.size();
            break;
        case EmulatorQuery::Kind::Details:
            m_detailsUnanswered.insert(query.sets.begin(), query.sets.end());
            break;
    }
    Plan();
}

GameFacts GameChecks::Facts() const {
    // The facts share the three maps; later changes copy them first, so the facts stay as they
    // were.
    return GameFacts(m_catalogue, m_details, m_verdicts);
}

std::optional<GameChecks::Progress> GameChecks::Checking() const {
    std::size_t left = m_verdictsToAsk.size();
    if (const std::optional<EmulatorQuery>& out = Out(EmulatorQuery::Kind::Verdicts)) {
        left += out->sets.size();
    }
    if (left == 0) {
        return std::nullopt;
    }
    // For example, 100 checked, 200 waiting and 50 out gives 100 of 350.
    return Progress{m_checked, m_checked + left};
}

GameChecks::KeptTexts GameChecks::TakeChangedTexts() {
    KeptTexts texts;
    if (m_namesChanged && m_catalogue) {
        texts.names = NamesCacheText(m_emulator, m_catalogue->Text());
    }
    if (m_detailsChanged) {
        texts.details = DetailsCacheText(m_emulator, *m_details);
    }
    // Verdicts are written with the current details, which decide which verdicts can be kept at
    // all.
    if (m_verdictsChanged) {
        texts.verdicts = VerdictsCacheText(m_emulator, m_romPath, *m_verdicts, *m_details);
    }
    // Clearing the flags writes each change once; the next text comes only after another change.
    m_namesChanged = m_detailsChanged = m_verdictsChanged = false;
    return texts;
}

}  // namespace velmora
