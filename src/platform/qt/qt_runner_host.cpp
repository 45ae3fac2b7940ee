// Input is dropped rather than deferred: a key pressed during a launch must not act after it.
#include "platform/qt/qt_runner_host.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <QTimer>
#include <csignal>
#include "platform/qt/qt_message_box.h"
#include "ui/launch_report.h"

namespace velmora::qt {
namespace {

// Often enough for output to appear smoothly and for the desktop to see a live window, rarely
// enough that a flood of output is not slowed by painting.
constexpr qint64 kEventInterval = 30;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtRunnerHost::QtRunnerHost() {
    m_sinceEvents.start();
}

QtRunnerHost::~QtRunnerHost() {
    if (m_launching) {
        qApp->removeEventFilter(this);
    }
}

void QtRunnerHost::LaunchStarted() {
    if (onLaunching) {
        onLaunching(true);
    }
    m_signals.emplace();
    m_launching = true;
    // Says why clicks and keys do nothing until the emulator has ended.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_window = QApplication::activeModalWidget();
    qApp->installEventFilter(this);
    m_sinceEvents.restart();
}

void QtRunnerHost::KeepAlive() {
    if (m_sinceEvents.elapsed() < kEventInterval) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sinceEvents.restart();
}

void QtRunnerHost::LaunchEnded() {
    // Input that arrived after the last KeepAlive was still sent during the launch, and the
    // last output is painted.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
    m_launching = false;
    m_endRequested = false;
    // The question has lost its subject.
    delete m_question.data();
    QApplication::restoreOverrideCursor();
    const int arrived = m_signals ? m_signals->Arrived() : 0;
    m_signals.reset();
    if (onLaunching) {
        onLaunching(false);
    }
    if (arrived != 0) {
        QTimer::singleShot(0, qApp, [arrived] { ::raise(arrived); });
    }
}

bool QtRunnerHost::EndRequested() const {
    return m_endRequested || (m_signals && m_signals->Arrived() != 0);
}

void QtRunnerHost::AskToEnd(QWidget* window) {
    if (m_question != nullptr || m_endRequested) {
        return;
    }
    auto* question = new QMessageBox(QMessageBox::Question, MessageBoxCaption(),
                                     QString::fromUtf8(kEndEmulatorQuestion),
                                     QMessageBox::Yes | QMessageBox::No, window);
    question->setDefaultButton(QMessageBox::No);
    question->setWindowModality(Qt::ApplicationModal);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this,
            [this](int answer) { m_endRequested = m_endRequested || answer == QMessageBox::Yes; });
    // The question takes clicks: an arrow over it, while it is open.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    connect(question, &QObject::destroyed, qApp, [] { QApplication::restoreOverrideCursor(); });
    m_question = question;
    // Shown, not run: the emulator's output keeps arriving while the user decides.
    question->show();
}

bool QtRunnerHost::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (m_question != nullptr && widget != nullptr && widget->window() == m_question) {
        return QObject::eventFilter(watched, event);  // the question takes the user's answer
    }
    // The close box, Alt+F4 and the window manager's Close are the one input a launch takes.
    if (event->type() == QEvent::Close && widget != nullptr && widget == m_window) {
        AskToEnd(widget);
        event->ignore();
        return true;
    }
    if (IsUserInput(event->type())) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::qt
