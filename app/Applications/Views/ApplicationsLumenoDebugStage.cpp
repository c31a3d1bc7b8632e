// The page's developer hook: each showing reads the four settings and starts at most one task. The tasks are not
// the page's: the model, which lives for the whole run, carries their pauses, and a page gone meanwhile only loses
// what would have been shown on it.

#include "ApplicationsLumenoContent.h"
#include "ApplicationsLumenoDebugRules.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

namespace A = ApplicationsLumeno;
namespace D = ApplicationsLumenoDebug;

namespace {

// Looks at the list up to `checks` times, pausing after each look that finds it empty, then goes on with whatever
// it holds.
void awaitList(QPointer<ApplicationsViewModel> vm, const Clock* clock, int checks, std::function<void()> next)
{
    if (!vm) return;
    if (!vm->apps().empty()) {
        next();
        return;
    }
    clock->callAfter(D::kCheckPause, vm, [vm, clock, checks, next = std::move(next)]() mutable {
        if (checks <= 1)
            next();
        else
            awaitList(vm, clock, checks - 1, std::move(next));
    });
}

// The same, started from the event loop as the task it is.
void startTask(ApplicationsViewModel* vm, const Clock* clock, int checks, std::function<void()> before,
               std::function<void()> next)
{
    QPointer<ApplicationsViewModel> model(vm);
    QMetaObject::invokeMethod(
        vm,
        [model, clock, checks, before = std::move(before), next = std::move(next)]() mutable {
            if (before) before();
            awaitList(model, clock, checks, std::move(next));
        },
        Qt::QueuedConnection);
}

}  // namespace

void ApplicationsLumenoContent::applyDebugStage()
{
    ApplicationsViewModel* vm = model();
    if (!vm || !m_host->setup().defaults) return;
    const D::Action action = D::action(*m_host->setup().defaults);
    const Clock* clock = m_host->setup().clock;
    QPointer<ApplicationsLumenoContent> page(this);
    QPointer<ApplicationsViewModel> model(vm);

    switch (action.kind) {
    case D::Action::Kind::none: return;

    case D::Action::Kind::autoUninstall: {
        const std::filesystem::path log = m_host->setup().debugPlaces.log;
        AgentConnection* connection = m_host->setup().connection;
        const QString bundleID = action.value;
        startTask(
            vm, clock, D::kAutoUninstallChecks,
            [model, connection] {
                if (model) model->load(connection);
            },
            [model, log, bundleID] {
                const std::optional<A::AppEntry> app = D::withBundleID(model->apps(), bundleID);
                // A line that cannot be written is lost: the log is a help, not a record.
                if (!app) {
                    D::writeLog(log, D::notFoundLine(bundleID, model->apps().size()));
                    return;
                }
                // No confirmed leftovers: the model finds them itself and removes them all.
                model->uninstall(
                    app->id(), std::nullopt, [log, name = app->name](ApplicationsViewModel::UninstallOutcome outcome) {
                        if (const auto* error = std::get_if<ApplicationsViewModel::UninstallError>(&outcome))
                            D::writeLog(log, D::failedLine(error->errorDescription()));
                        else
                            D::writeLog(log, D::removedLine(name));
                    });
            });
        return;
    }

    case D::Action::Kind::bulk: {
        const bool confirm = action.value == QStringView(D::kBulkConfirm);
        startTask(vm, clock, D::kBulkChecks, {}, [page, model, confirm] {
            if (!page) return;
            const std::vector<A::AppEntry> picked = D::bulkCandidates(model->apps());
            A::Ticks ticks;
            for (const A::AppEntry& app : picked) ticks.insert(app.id());
            page->setChecked(std::move(ticks));  // none clears the earlier ticks
            // Even for no application: the confirmation of an empty batch.
            if (confirm)
                page->setBulk(A::BulkFlow{.phase = A::BulkFlow::Phase::confirm, .apps = picked, .done = 0},
                              kBulkOpenMotion);
        });
        return;
    }

    case D::Action::Kind::stage: {
        const QString stage = action.value;
        const std::optional<QString> select = action.select;
        // Shows the picked application, then opens its uninstall at the stage named exactly.
        const auto show = [stage](ApplicationsLumenoContent& on, const A::AppEntry& app) {
            on.setSelectedID(app.id());
            if (stage == QStringView(D::kConfirmStage)) {
                on.startUninstall(app.id());
                return;
            }
            const bool running = stage == QStringView(D::kRunningStage);
            if (!running && stage != QStringView(D::kDoneStage)) return;
            on.setUninstall(
                A::UninstallFlow{.app = app,
                                 .phase = running ? A::UninstallFlow::Phase::running : A::UninstallFlow::Phase::done,
                                 .running = true});
        };
        startTask(vm, clock, D::kStageChecks, {}, [page, model, select, show] {
            if (!page) return;
            const std::vector<A::AppEntry> apps = model->apps();
            if (select)
                if (const std::optional<A::AppEntry> named = D::withBundleID(apps, *select)) {
                    show(*page, *named);
                    return;
                }
            std::vector<A::AppEntry> candidates;
            for (const A::AppEntry& app : apps)
                if (D::isCandidate(app)) candidates.push_back(app);
            const auto running = page->sources() ? page->sources()->running : nullptr;
            if (!running || candidates.empty()) {
                if (const std::optional<A::AppEntry> first = D::firstNotSystem(apps)) show(*page, *first);
                return;
            }
            // Whether one runs is read from /proc, off the main thread.
            QThreadPool::globalInstance()->start([page, apps, candidates, running, show] {
                std::optional<A::AppEntry> found;
                for (const A::AppEntry& app : candidates)
                    if (running(app.bundleID, app.path)) {
                        found = app;
                        break;
                    }
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [page, apps, found, show] {
                        if (!page) return;
                        const std::optional<A::AppEntry> picked = found ? found : D::firstNotSystem(apps);
                        if (picked) show(*page, *picked);
                    },
                    Qt::QueuedConnection);
            });
        });
        return;
    }
    }
}
