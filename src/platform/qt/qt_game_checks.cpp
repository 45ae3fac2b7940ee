// Runs the queries the core plans, and keeps the answers as each comes.
#include "platform/qt/qt_game_checks.h"

#include <QTimer>

#include "platform/posix/answer_files.h"
#include "platform/posix/posix_emulator_locator.h"
#include "platform/posix/query_groups.h"
#include "text/code_page.h"

namespace velmora::qt {
namespace {

// A moment after the last question, not at once: a timer without delay runs before the
// window's first paint, and listing a large folder can take longer than the moment itself.
constexpr int kSettleAfterMs = 10;

}  // namespace

QtGameChecks::QtGameChecks(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &QtGameChecks::Settle);
    // Now, before a launch takes the signals over for its length.
    QueryGroups::EndWithTheProgram();
}

QtGameChecks::~QtGameChecks() {
    EndQueries();
}

void QtGameChecks::EndQueries() {
    for (Running& running : m_running) {
        running.query.reset();
        running.reader.reset();
    }
}

void QtGameChecks::Ask(const std::string& emulatorPath) {
    m_emulatorPath = emulatorPath;
    Question();
}

void QtGameChecks::Listed(const std::string& directory, const std::vector<std::string>& names) {
    m_listedDirectory = directory;
    m_listedNames = names;
    Question();
}

// The old question ends at once; what earlier runs kept is read, and the folder's files
// looked at, once the window has been drawn: neither the start-up nor a refresh waits for it.
void QtGameChecks::Question() {
    if (m_checks && (m_askedOf != m_emulatorPath || m_checks->RomPath() != m_listedDirectory)) {
        EndQueries();
        m_earlier = std::move(m_checks);
        Tell();
    }
    m_settle.start(kSettleAfterMs);
}

void QtGameChecks::Settle() {
    std::optional<EmulatorIdentity> identity;
    EmulatorLocation location;
    if (!m_emulatorPath.empty()) {
        // The emulator a launch would start, in the directory it would start in.
        location = PosixEmulatorLocator().Locate(m_emulatorPath);
        identity = IdentifyEmulator(location.path);
    }
    LocaleCodePage codePage;
    if (identity && m_checks && m_checks->Emulator() == *identity) {
        if (!m_listedDirectory.empty()) {
            m_checks->SetFolder(StampFiles(m_listedDirectory, m_listedNames), codePage);
        }
    } else {
        EndQueries();
        std::unique_ptr<GameChecks> earlier = m_checks ? std::move(m_checks) : std::move(m_earlier);
        if (identity) {
            m_emulator = location;
            m_askedOf = m_emulatorPath;
            m_checks = std::make_unique<GameChecks>(*identity, m_listedDirectory);
            if (earlier) {
                m_checks->TakeUp(*earlier);
            }
            m_checks->UseKept(ReadAnswers("names"), ReadAnswers("details"),
                              ReadAnswers("verdicts"));
            // The names need no look at the folder's files: they are asked for meanwhile.
            Pump();
            if (!m_listedDirectory.empty()) {
                m_checks->SetFolder(StampFiles(m_listedDirectory, m_listedNames), codePage);
            }
        }
    }
    m_earlier.reset();
    Tell();
    Pump();
}

void QtGameChecks::SetLaunching(bool launching) {
    m_launching = launching;
    if (!launching) {
        Pump();
    }
}

void QtGameChecks::Pump() {
    bool started = false;
    while (m_checks && !m_launching) {
        const std::optional<EmulatorQuery> query = m_checks->Next();
        if (!query) {
            break;
        }
        if (Start(*query)) {
            started = true;
        } else {
            m_checks->NotAnswered(query->kind);
        }
    }
    if (started) {
        emit CheckingChanged();
    }
}

bool QtGameChecks::Start(const EmulatorQuery& asked) {
    Running& running = m_running[static_cast<int>(asked.kind)];
    const bool streamed = asked.kind == EmulatorQuery::Kind::Details;
    BackgroundQuery::OutputSink sink;
    if (streamed) {
        running.reader = std::make_unique<ListXmlReader>(
            std::set<std::string, std::less<>>(asked.sets.begin(), asked.sets.end()));
        sink = [reader = running.reader.get()](std::string_view part) { reader->Feed(part); };
    }
    running.query =
        QtBackgroundQuery::Start({m_emulator.path, asked.arguments, m_emulator.directory, streamed},
                                 std::min(asked.timeLimit, m_timeLimit), std::move(sink));
    if (!running.query) {
        running.reader.reset();
        return false;
    }
    const EmulatorQuery::Kind kind = asked.kind;
    connect(running.query.get(), &QtBackgroundQuery::Ended, this,
            [this, kind] { QueryEnded(kind); });
    return true;
}

void QtGameChecks::QueryEnded(EmulatorQuery::Kind kind) {
    Running& running = m_running[static_cast<int>(kind)];
    // Still sending the signal that called here: deleted once it has, or with this.
    QtBackgroundQuery* ended = running.query.release();
    ended->setParent(this);
    ended->deleteLater();
    BackgroundQuery& query = ended->Query();
    if (ended->TookTooLong()) {
        m_checks->NotAnswered(kind);
    } else if (kind == EmulatorQuery::Kind::Names) {
        m_checks->NamesAnswered(query.ExitStatus(), query.TakeOutput());
    } else if (kind == EmulatorQuery::Kind::Verdicts) {
        m_checks->VerdictsAnswered(query.ExitStatus(), query.TakeOutput(), query.TakeErrors());
    } else {
        m_checks->DetailsAnswered(query.ExitStatus(), running.reader->Finish());
    }
    running.reader.reset();
    // Shown first, then kept at once: the program may end before the rest is asked.
    Tell();
    KeepChanged();
    Pump();
}

void QtGameChecks::Tell() {
    const std::shared_ptr<const GameCatalogue> catalogue = Catalogue();
    if (catalogue != m_toldCatalogue) {
        m_toldCatalogue = catalogue;
        emit CatalogueChanged(catalogue);
    }
    emit FactsChanged();
    emit CheckingChanged();
}

void QtGameChecks::KeepChanged() {
    GameChecks::KeptTexts texts = m_checks->TakeChangedTexts();
    // A cache that cannot be written is skipped: the answers are asked again next time.
    if (texts.names) {
        KeepAnswers("names", *texts.names);
    }
    if (texts.details) {
        KeepAnswers("details", *texts.details);
    }
    if (texts.verdicts) {
        KeepAnswers("verdicts", *texts.verdicts);
    }
}

GameFacts QtGameChecks::Facts() const {
    return m_checks ? m_checks->Facts() : GameFacts();
}

std::shared_ptr<const GameCatalogue> QtGameChecks::Catalogue() const {
    return m_checks ? m_checks->Facts().Catalogue() : nullptr;
}

bool QtGameChecks::Idle() const {
    return !m_checks || m_checks->Idle();
}

std::optional<GameChecks::Progress> QtGameChecks::Checking() const {
    return m_checks ? m_checks->Checking() : std::nullopt;
}

}  // namespace velmora::qt
