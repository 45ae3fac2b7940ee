// Running "emulator -listfull" without a shell and reading its answer in the core. The answer
// goes to a file in memory rather than a pipe: the emulator writes a line at a time, and into
// a pipe that takes it twice as long.
#include "platform/qt/qt_game_names.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QFile>

#include "platform/posix/whole_file.h"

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
    m_answer = ::memfd_create("velmora-listfull", MFD_CLOEXEC);
    if (m_answer < 0) {
        return;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    // Opened afresh by that name, so the emulator writes into the same memory.
    m_process->setStandardOutputFile(QStringLiteral("/proc/self/fd/%1").arg(m_answer));
    connect(m_process.get(), &QProcess::finished, this, &QtGameNames::Finished);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            QTimer::singleShot(0, this, &QtGameNames::Stop);
        }
    });
    m_timeout.start();
    m_process->start(QFile::decodeName(QByteArray::fromStdString(m_emulatorPath)),
                     {QStringLiteral("-listfull")}, QIODevice::NotOpen);
}

void QtGameNames::Finished(int exitCode, QProcess::ExitStatus status) {
    std::optional<GameCatalogue> catalogue;
    if (status == QProcess::NormalExit && exitCode == 0) {
        if (std::optional<std::string> answer = ReadAll(m_answer)) {
            catalogue = GameCatalogue::Parse(std::move(*answer));
        }
    }
    m_timeout.stop();
    m_process.release()->deleteLater();  // it is still sending this signal
    ::close(m_answer);
    m_answer = -1;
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
    if (m_answer >= 0) {
        ::close(m_answer);
        m_answer = -1;
    }
}

}  // namespace velmora::qt
