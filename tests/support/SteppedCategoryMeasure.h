#pragma once
// A category measure the test releases step by step: each measurement blocks its worker thread until the test
// hands it an outcome for its kind (outcomes handed out early wait for the next measurement of that kind). Counts
// the measurements started per kind. `openAll` lets every waiting and later measurement end at once, so no
// worker stays blocked when a test ends.
//
// Also `runUntil`, which turns the main thread's event loop until a condition holds, woken by the results that
// workers post; it gives up after a generous real-time bound instead of hanging the test program.

#include "Storage/StorageScanEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class SteppedCategoryMeasure : public std::enable_shared_from_this<SteppedCategoryMeasure> {
public:
    static std::shared_ptr<SteppedCategoryMeasure> create()
    {
        return std::shared_ptr<SteppedCategoryMeasure>(new SteppedCategoryMeasure);
    }

    std::shared_ptr<const StorageCategoryMeasure> measure()
    {
        return std::make_shared<const StorageCategoryMeasure>(
            [self = shared_from_this()](StorageCategoryKind kind) { return self->take(kind); });
    }

    void release(StorageCategoryKind kind, StorageMeasureOutcome outcome)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_outcomes[kind].push_back(std::move(outcome));
        }
        m_wake.notify_all();
    }
    // From now on every measurement ends at once with `outcome`.
    void openAll(StorageMeasureOutcome outcome = StorageScanResult{})
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_open = std::move(outcome);
        }
        m_wake.notify_all();
    }
    int started(StorageCategoryKind kind) const
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_started.find(kind);
        return found == m_started.end() ? 0 : found->second;
    }
    int startedTotal() const
    {
        const std::scoped_lock lock(m_mutex);
        int total = 0;
        for (const auto& [kind, count] : m_started) total += count;
        return total;
    }

private:
    SteppedCategoryMeasure() = default;

    StorageMeasureOutcome take(StorageCategoryKind kind)
    {
        std::unique_lock lock(m_mutex);
        ++m_started[kind];
        wakeMainThread();
        m_wake.wait(lock, [&] { return m_open || !m_outcomes[kind].empty(); });
        if (!m_outcomes[kind].empty()) {
            StorageMeasureOutcome outcome = std::move(m_outcomes[kind].front());
            m_outcomes[kind].pop_front();
            return outcome;
        }
        return *m_open;
    }
    static void wakeMainThread()
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [] {}, Qt::QueuedConnection);
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<StorageCategoryKind, std::deque<StorageMeasureOutcome>> m_outcomes;
    std::map<StorageCategoryKind, int> m_started;
    std::optional<StorageMeasureOutcome> m_open;
};

// Turns the event loop until `done()` holds. False when it still does not after 30 s of real time.
inline bool runUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    QTimer guard;  // wakes the loop now and then, so a result that never comes ends the wait
    guard.start(std::chrono::milliseconds(100));
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
