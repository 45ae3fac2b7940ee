// A background query watched by the event loop: its output read as it comes, its end noticed
// without waiting, and the whole of it ended once it has taken too long.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/posix/background_query.h"

class QSocketNotifier;

namespace velmora::qt {

class QtBackgroundQuery final : public QObject {
    Q_OBJECT

public:
    // Starts request; sink takes its standard output in parts when it is streamed. Nothing
    // when it cannot be started.
    static std::unique_ptr<QtBackgroundQuery> Start(const BackgroundQuery::Request& request,
                                                    std::chrono::milliseconds timeLimit,
                                                    BackgroundQuery::OutputSink sink = {});
    // Ends the whole group if it still runs.
    ~QtBackgroundQuery() override;

    BackgroundQuery& Query() { return *m_query; }
    bool TookTooLong() const { return m_tookTooLong; }

signals:
    // The query has ended: by itself, or because it took too long. Sent once, from the event
    // loop, so that a receiver may delete the query.
    void Ended();

private:
    explicit QtBackgroundQuery(std::unique_ptr<BackgroundQuery> query);
    void Service();
    void Watch();

    std::unique_ptr<BackgroundQuery> m_query;
    std::vector<std::unique_ptr<QSocketNotifier>> m_notifiers;
    QTimer m_timeLimit;
    QTimer m_poll;  // where the end cannot be watched for
    bool m_tookTooLong = false;
};

}  // namespace velmora::qt
