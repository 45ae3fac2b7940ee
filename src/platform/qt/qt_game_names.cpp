// Running "emulator -listfull" as a background query and reading its answer in the core.
#include "platform/qt/qt_game_names.h"

#include <QTimer>

#include "platform/posix/posix_emulator_locator.h"

namespace velmora::qt {

QtGameNames::QtGameNames(int answerTimeoutMs) : m_answerTimeoutMs(answerTimeoutMs) {}

QtGameNames::~QtGameNames() = default;

void QtGameNames::Ask(const std::string& emulatorPath) {
    m_query.reset();
    m_emulatorPath = emulatorPath;
    if (m_catalogue) {
        m_catalogue.reset();
        emit CatalogueChanged(nullptr);
    }
    if (!emulatorPath.empty()) {
        QTimer::singleShot(0, this, &QtGameNames::Start);
    }
}

void QtGameNames::Start() {
    if (m_query || m_emulatorPath.empty()) {
        return;
    }
    // The emulator a launch would start, in the directory it would start in.
    const EmulatorLocation location = PosixEmulatorLocator().Locate(m_emulatorPath);
    m_query = QtBackgroundQuery::Start({location.path, {"-listfull"}, location.directory, false},
                                       std::chrono::milliseconds(m_answerTimeoutMs));
    if (m_query) {
        connect(m_query.get(), &QtBackgroundQuery::Ended, this, &QtGameNames::Finished);
    }
}

void QtGameNames::Finished() {
    // Still sending the signal that called here: deleted once it has.
    QtBackgroundQuery* query = m_query.release();
    query->deleteLater();
    std::optional<GameCatalogue> catalogue;
    if (query->Query().ExitStatus() == 0) {
        catalogue = GameCatalogue::Parse(query->Query().TakeOutput());
    }
    if (catalogue) {
        m_catalogue = std::make_shared<const GameCatalogue>(std::move(*catalogue));
        emit CatalogueChanged(m_catalogue);
    }
}

}  // namespace velmora::qt
