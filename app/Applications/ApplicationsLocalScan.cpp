#include "ApplicationsLocalScan.h"

#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace ApplicationsLocalScan {

namespace {

QThreadPool& pool()
{
    static QThreadPool* const scanPool = [] {  // kept for the whole run
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return created;
    }();
    return *scanPool;
}

// One scan's results as they arrive; touched on the main thread only.
struct Gathering {
    std::size_t expected = 0;
    std::vector<Found> found;
    QPointer<QObject> context;
    std::function<void(std::vector<Found>)> done;

    void finishIfComplete()
    {
        if (found.size() < expected) return;
        if (context) done(std::move(found));
    }
};

void onMainThread(std::function<void()> work)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace

void start(std::function<std::vector<std::filesystem::path>()> list, std::filesystem::path home, QObject* context,
           std::function<void(std::vector<Found>)> done)
{
    auto gathering = std::make_shared<Gathering>();
    gathering->context = context;
    gathering->done = std::move(done);
    pool().start([list = std::move(list), home = std::move(home), gathering] {
        const std::vector<std::filesystem::path> bundles = list();
        OrvanelLog::console("[Orvanel][Applications] found " + std::to_string(bundles.size()) + " .app bundles");
        const std::size_t expected = bundles.size();
        onMainThread([gathering, expected] {
            gathering->expected = expected;
            gathering->found.reserve(expected);
            gathering->finishIfComplete();
        });
        for (const std::filesystem::path& bundle : bundles) {
            pool().start([bundle, home, gathering] {
                auto found = std::make_shared<Found>(Found{bundle, BundleDescription::describe(bundle, "—", home)});
                onMainThread([gathering, found] {
                    gathering->found.push_back(std::move(*found));
                    gathering->finishIfComplete();
                });
            });
        }
    });
}

void waitForIdle() { pool().waitForDone(); }

}  // namespace ApplicationsLocalScan
