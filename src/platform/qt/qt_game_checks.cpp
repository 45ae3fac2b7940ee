// Runs the queries the core plans, one at a time, and keeps the answers once all is asked.
#include "platform/qt/qt_game_checks.h"

#include <QTimer>

#include "platform/posix/answer_files.h"
#include "platform/posix/posix_emulator_locator.h"
#include "text/code_page.h"

namespace velmora::qt {

QtGameChecks::QtGameChecks(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

QtGameChecks::~QtGameChecks() = default;

void QtGameChecks::Ask(const std::string& emulatorPath) {
    m_emulatorPath = emulatorPath;
    Question();
}

void QtGameChecks::Listed(const std::string& directory, const std::vector<std::string>& names) {
    m_listedDirectory = directory;
    m_listedNames = names;
    Question();
}

void QtGameChecks::Question() {
    std::optional<EmulatorIdentity> identity;
    EmulatorLocation location;
    if (!m_emulatorPath.empty()) {
        // The emulator a launch would start, in the directory it would start in.
        location = PosixEmulatorLocator().Locate(m_emulatorPath);
        identity = IdentifyEmulator(location.path);
    }
    LocaleCodePage codePage;
    if (identity && m_checks && m_checks->Emulator() == *identity &&
        m_checks->RomPath() == m_listedDirectory) {
        if (!m_listedDirectory.empty()) {
            m_checks->SetFolder(StampFiles(m_listedDirectory, m_listedNames), codePage);
        }
    } else {
        m_query.reset();
        m_reader.reset();
        std::unique_ptr<GameChecks> earlier = std::move(m_checks);
        if (identity) {
            m_emulator = location;
            m_checks = std::make_unique<GameChecks>(*identity, m_listedDirectory);
            if (earlier) {
                m_checks->TakeUp(*earlier);
            }
            m_checks->UseKept(ReadAnswers("names"), ReadAnswers("details"),
                              ReadAnswers("verdicts"));
            if (!m_listedDirectory.empty()) {
                m_checks->SetFolder(StampFiles(m_listedDirectory, m_listedNames), codePage);
            }
        }
    }
    Tell();
    QTimer::singleShot(0, this, &QtGameChecks::Pump);
}

void QtGameChecks::SetLaunching(bool launching) {
    m_launching = launching;
    if (!launching) {
        Pump();
    }
}

void QtGameChecks::Pump() {
    if (!m_checks || m_query || m_launching) {
        return;
    }
    std::optional<EmulatorQuery> query = m_checks->Next();
    if (!query) {
        return;
    }
    m_asked = query->kind;
    const bool streamed = query->kind == EmulatorQuery::Kind::Details;
    BackgroundQuery::OutputSink sink;
    if (streamed) {
        m_reader = std::make_unique<ListXmlReader>(
            std::set<std::string, std::less<>>(query->sets.begin(), query->sets.end()));
        sink = [reader = m_reader.get()](std::string_view part) { reader->Feed(part); };
    }
    m_query = QtBackgroundQuery::Start(
        {m_emulator.path, query->arguments, m_emulator.directory, streamed},
        std::min(query->timeLimit, m_timeLimit), std::move(sink));
    if (m_query) {
        connect(m_query.get(), &QtBackgroundQuery::Ended, this, &QtGameChecks::QueryEnded);
    } else {
        m_reader.reset();
        m_checks->NotAnswered();
        QTimer::singleShot(0, this, &QtGameChecks::Pump);
    }
    emit CheckingChanged();
}

void QtGameChecks::QueryEnded() {
    // Still sending the signal that called here: deleted once it has.
    QtBackgroundQuery* ended = m_query.release();
    ended->deleteLater();
    BackgroundQuery& query = ended->Query();
    if (ended->TookTooLong()) {
        m_checks->NotAnswered();
    } else if (m_asked == EmulatorQuery::Kind::Names) {
        m_checks->NamesAnswered(query.ExitStatus(), query.TakeOutput());
    } else if (m_asked == EmulatorQuery::Kind::Verdicts) {
        m_checks->VerdictsAnswered(query.ExitStatus(), query.TakeOutput(), query.TakeErrors());
    } else {
        m_checks->DetailsAnswered(query.ExitStatus(), m_reader->Finish());
    }
    m_reader.reset();
    // Kept at once: the program may end before the rest is asked.
    KeepChanged();
    Tell();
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

std::optional<GameChecks::Progress> QtGameChecks::Checking() const {
    return m_checks ? m_checks->Checking() : std::nullopt;
}

}  // namespace velmora::qt
