// Keeps the windows painting while a child runs, and drops the user's input meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include "launch/runner_host.h"

class QMessageBox;
class QWidget;

namespace velmora::qt {

class QtRunnerHost final : public QObject, public RunnerHost {
    Q_OBJECT

public:
    QtRunnerHost();
    ~QtRunnerHost() override;

    void LaunchStarted() override;
    void KeepAlive() override;
    void LaunchEnded() override;
    bool EndRequested() const override { return m_endRequested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks, without stopping the launch, whether to end the emulator.
    void AskToEnd(QWidget* window);

    QElapsedTimer m_sinceEvents;
    bool m_launching = false;
    bool m_endRequested = false;
    QPointer<QWidget> m_window;        // the window the launch started from
    QPointer<QMessageBox> m_question;  // while the question is open
};

}  // namespace velmora::qt
