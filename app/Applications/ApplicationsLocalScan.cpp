/*
 * Each scan queues on a single worker thread, and its result travels back as an event queued on
 * the application object, so done runs in that object's thread.
 */
#include "ApplicationsLocalScan.h"

#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <string>
#include <utility>

namespace ApplicationsLocalScan {

namespace {

QThreadPool& pool()
{
    // Never deleted, so no destructor waits for a running scan at exit.
    static QThreadPool* const scanPool = [] {  // kept for the whole run
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);  // one scan at a time: each reads dpkg's whole database
        return created;
    }();
    return *scanPool;
}

}  // namespace

void start(std::function<std::vector<DesktopApplication>()> scan, QObject* context,
           std::function<void(std::vector<DesktopApplication>)> done)
{
    QPointer<QObject> receiver(context);
    pool().start([scan = std::move(scan), receiver, done = std::move(done)] {
        auto found =
            std::make_shared<std::vector<DesktopApplication>>(scan ? scan() : std::vector<DesktopApplication>{});
        OrvanelLog::console("[Orvanel][Applications] found " + std::to_string(found->size()) + " applications");
        QCoreApplication* const application = QCoreApplication::instance();
        // Without an application object there is no loop to post to: the result is dropped and
        // done never runs.
        if (!application) return;
        // Posted to the application, not to context, which may be destroyed while the scan runs;
        // receiver is tested just before done.
        QMetaObject::invokeMethod(
            application,
            [receiver, done, found] {
                if (receiver) done(std::move(*found));
            },
            Qt::QueuedConnection);
    });
}

void waitForIdle() { pool().waitForDone(); }

}  // namespace ApplicationsLocalScan
