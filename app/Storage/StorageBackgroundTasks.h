#pragma once
// Where the storage engine runs its blocking work: two thread pools of its own, one for what the user is waiting
// for (category measurements, folder listings) and one at utility priority (family probes, sub-folder measures),
// whose threads run at a niceness of 10 so that long walks yield to the desktop.
//
// Work runs on a pool thread; its result is posted to the main thread, where `apply` runs. The work is given
// values only: a receiver that may be gone by then is checked inside `apply` (a QPointer), never in the work.
// Each pool has threads enough for every measurement a batch starts at once (fourteen categories, seven families),
// so one blocked walk never holds back the others.

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace StorageBackgroundTasks {

enum class Priority { userInitiated, utility };

// Starts `task` on the pool of that priority; returns at once. Any thread.
void start(Priority priority, std::function<void()> task);

// Blocks until every task started so far on either pool has ended. For the end of the program and for tests;
// never on the main thread while the application runs.
void waitForIdle();

// Runs `work()` on a pool thread, then `apply(result)` on the main thread. When the application object is gone
// the result is dropped.
template <class Work, class Apply> void run(Priority priority, Work work, Apply apply)
{
    start(priority, [work = std::move(work), apply = std::move(apply)]() mutable {
        using Value = std::invoke_result_t<Work&>;
        auto result = std::make_shared<Value>(work());
        QCoreApplication* const application = QCoreApplication::instance();
        if (!application) return;
        QMetaObject::invokeMethod(
            application, [apply = std::move(apply), result]() mutable { apply(std::move(*result)); },
            Qt::QueuedConnection);
    });
}

}  // namespace StorageBackgroundTasks
