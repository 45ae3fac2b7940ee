// One notifier per descriptor the query watches; they go with the descriptors that close.
#include "platform/qt/qt_background_query.h"

#include <QSocketNotifier>
#include <algorithm>
#include <limits>

namespace velmora::qt {
namespace {

// How often a query is serviced when its end cannot be noticed through its descriptors.
constexpr int kPollIntervalMs = 50;

}  // namespace

std::unique_ptr<QtBackgroundQuery> QtBackgroundQuery::Start(const BackgroundQuery::Request& request,
                                                            std::chrono::milliseconds timeLimit,
                                                            BackgroundQuery::OutputSink sink) {
    // A request that cannot be started gives no query at all.
    std::unique_ptr<BackgroundQuery> query = BackgroundQuery::Start(request, std::move(sink));
    if (!query) {
        return nullptr;
    }
    std::unique_ptr<QtBackgroundQuery> watched(new QtBackgroundQuery(std::move(query)));
    // QTimer takes an int count of milliseconds; a longer limit is clamped to the largest int
    // rather than overflowing.
    watched->m_timeLimit.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(
        timeLimit.count(), std::numeric_limits<int>::max())));
    return watched;
}

QtBackgroundQuery::QtBackgroundQuery(std::unique_ptr<BackgroundQuery> query)
    : m_query(std::move(query)) {
    // The time limit fires at most once.
    m_timeLimit.setSingleShot(true);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        // Set before ending the query, so receivers of Ended can tell the end was forced; Service
        // then reports it.
        m_tookTooLong = true;
        m_query->End();
        Service();
    });
    connect(&m_poll, &QTimer::timeout, this, &QtBackgroundQuery::Service);
    if (m_query->NeedsPolling()) {
        m_poll.start(kPollIntervalMs);
    }
    Watch();
}

QtBackgroundQuery::~QtBackgroundQuery() {
    // The notifiers go first, so none is left watching a descriptor that End may close.
    m_notifiers.clear();
    m_query->End();
}

void QtBackgroundQuery::Watch() {
    const std::vector<int> fds = m_query->Watched();
    // Notifiers for descriptors the query no longer lists are dropped; the rest are kept, so a
    // descriptor is never watched twice.
    m_notifiers.erase(std::remove_if(m_notifiers.begin(), m_notifiers.end(),
                                     [&](const std::unique_ptr<QSocketNotifier>& notifier) {
                                         return std::find(fds.begin(), fds.end(),
                                                          notifier->socket()) == fds.end();
                                     }),
                      m_notifiers.end());
    for (int fd : fds) {
        const bool watched = std::any_of(m_notifiers.begin(), m_notifiers.end(),
                                         [fd](const std::unique_ptr<QSocketNotifier>& notifier) {
                                             return notifier->socket() == fd;
                                         });
        if (!watched) {
            // Watches for readable data; each activation services the query.
            auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            connect(notifier.get(), &QSocketNotifier::activated, this, &QtBackgroundQuery::Service);
            m_notifiers.push_back(std::move(notifier));
        }
    }
}

void QtBackgroundQuery::Service() {
    // A call after the end was handled, such as a stray timeout, finds nothing watched and the
    // query ended, and returns without servicing again or sending Ended twice.
    if (m_notifiers.empty() && !m_poll.isActive() && !m_timeLimit.isActive() && m_query->Ended()) {
        return;  // the end was told already
    }
    const bool ended = m_query->Service();
    // Servicing can close descriptors or open new ones, so the notifiers are brought up to date
    // after it.
    Watch();
    if (ended) {
        // Clearing everything here is what lets the guard above recognise a later call.
        m_notifiers.clear();
        m_timeLimit.stop();
        m_poll.stop();
        // Told from the event loop: the receiver may delete this query.
        QTimer::singleShot(0, this, &QtBackgroundQuery::Ended);
    }
}

}  // namespace velmora::qt
