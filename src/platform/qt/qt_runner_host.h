// Keeps the windows painting while a child runs, and drops the user's input meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <optional>

#include "launch/runner_host.h"
#include "platform/posix/termination_signals.h"

namespace velmora::qt {

class QtRunnerHost final : public QObject, public RunnerHost {
    Q_OBJECT

public:
    QtRunnerHost();
    ~QtRunnerHost() override;

    void LaunchStarted() override;
    void KeepAlive() override;
    // A SIGTERM or SIGHUP has arrived: the launch is ended before the program goes.
    bool EndRequested() const override;
    // Once the launch has ended, a signal that arrived during it ends the program, as soon as
    // the handler that started the launch has returned.
    void LaunchEnded() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceEvents;
    bool m_launching = false;
    std::optional<TerminationSignals> m_signals;
};

}  // namespace velmora::qt
