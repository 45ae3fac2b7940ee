// Keeps the windows painting while a child runs, and drops the user's input meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "launch/runner_host.h"
#include "platform/posix/termination_signals.h"

class QWidget;

namespace velmora::qt {

class QtRunnerHost final : public QObject, public RunnerHost {
    Q_OBJECT

public:
    QtRunnerHost();
    ~QtRunnerHost() override;

    void LaunchStarted() override;
    void KeepAlive() override;
    // The user said Yes to ending the emulator, or a SIGTERM or SIGHUP has arrived: the launch
    // is ended before the program goes.
    bool EndRequested() const override;
    // Once the launch has ended, a signal that arrived during it ends the program, as soon as
    // the handler that started the launch has returned.
    void LaunchEnded() override;

    // Told true when a launch starts and false when it has ended.
    std::function<void(bool launching)> onLaunching;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks, without stopping the launch, whether to end the emulator.
    void AskToEnd(QWidget* window);

    QElapsedTimer m_sinceEvents;
    bool m_launching = false;
    bool m_endRequested = false;
    QPointer<QWidget> m_window;  // the window the launch started from
    // While the question is open. Held as a widget: its events arrive here while it is being
    // destroyed, when it is no longer a message box.
    QPointer<QWidget> m_question;
    std::optional<TerminationSignals> m_signals;
};

}  // namespace velmora::qt
