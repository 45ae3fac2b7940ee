// Running "emulator -listfull" without a shell, collecting its output, reading it in the core.
#include "platform/qt/qt_game_names.h"

#include <QFile>

namespace velmora::qt {

QtGameNames::QtGameNames(int answerTimeoutMs) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(answerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &QtGameNames::Stop);
}

QtGameNames::~QtGameNames() {
    Stop();
}

void QtGameNames::Ask(const std::string& emulatorPath) {
    Stop();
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
    if (m_process || m_emulatorPath.empty()) {
        return;
    }
    m_answer.clear();
    m_process = std::make_unique<QProcess>();
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this,
            [this] { m_answer += m_process->readAllStandardOutput(); });
    connect(m_process.get(), &QProcess::finished, this, &QtGameNames::Finished);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            QTimer::singleShot(0, this, &QtGameNames::Stop);
        }
    });
    m_timeout.start();
    m_process->start(QFile::decodeName(QByteArray::fromStdString(m_emulatorPath)),
                     {QStringLiteral("-listfull")}, QIODevice::ReadOnly);
}

void QtGameNames::Finished(int exitCode, QProcess::ExitStatus status) {
    m_answer += m_process->readAllStandardOutput();
    const bool answered = status == QProcess::NormalExit && exitCode == 0;
    std::optional<GameCatalogue> catalogue;
    if (answered) {
        catalogue = GameCatalogue::Parse(std::string_view(m_answer.constData(), m_answer.size()));
    }
    m_answer.clear();
    m_timeout.stop();
    m_process.release()->deleteLater();  // it is still sending this signal
    if (catalogue) {
        m_catalogue = std::make_shared<const GameCatalogue>(std::move(*catalogue));
        emit CatalogueChanged(m_catalogue);
    }
}

void QtGameNames::Stop() {
    m_timeout.stop();
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
        m_process.reset();
    }
    m_answer.clear();
}

}  // namespace velmora::qt
