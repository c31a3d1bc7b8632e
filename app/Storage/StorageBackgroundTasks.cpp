#include "StorageBackgroundTasks.h"

#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace StorageBackgroundTasks {
namespace {
constexpr int kUtilityNiceness = 10;
// Fourteen categories measured at once by one batch, and a second batch's requests queued behind them.
constexpr int kMinimumThreads = 16;

QThreadPool& pool(Priority priority)
{
    static QThreadPool* const pools[2] = {new QThreadPool, new QThreadPool};  // kept for the whole run
    static const bool configured = [] {
        for (QThreadPool* p : pools) p->setMaxThreadCount(std::max(kMinimumThreads, QThread::idealThreadCount()));
        return true;
    }();
    (void)configured;
    return *pools[priority == Priority::utility ? 1 : 0];
}

// Linux keeps a niceness per thread; raising it is one-way for an unprivileged process, which is why utility work
// has a pool of its own. Threads a walk starts from here inherit it.
void lowerThisThreadOnce()
{
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    const int current = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    if (current < kUtilityNiceness) (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kUtilityNiceness);
}
}  // namespace

void start(Priority priority, std::function<void()> task)
{
    if (priority == Priority::utility) {
        pool(priority).start([task = std::move(task)] {
            lowerThisThreadOnce();
            task();
        });
    } else {
        pool(priority).start(std::move(task));
    }
}

void waitForIdle()
{
    // A task may start another on the other pool: wait until both are idle together.
    for (;;) {
        pool(Priority::userInitiated).waitForDone();
        pool(Priority::utility).waitForDone();
        if (pool(Priority::userInitiated).activeThreadCount() == 0 && pool(Priority::utility).activeThreadCount() == 0)
            return;
    }
}

}  // namespace StorageBackgroundTasks
