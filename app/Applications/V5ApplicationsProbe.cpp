/*
 * Gathers origin, footprint, startup agents and update states for installed applications, and
 * keeps them by application id. Slow work goes through the functions held in Setup or through
 * background tasks that work on copies; the results come back to the probe, which stores them and
 * emits a signal. Update results are queued to the application object's thread, where a QPointer
 * tells whether the probe still exists. Full sweeps run their checks at once and count them, while
 * rechecks of pending updates go one after the other. The in-progress sets and the sweep flag stop
 * the same work from being started twice.
 */
#include "V5ApplicationsProbe.h"

#include "Applications/ApplicationsViewModel.h"
#include "Startup/StartupItemsScanner.h"
#include "Commands/ProcessCommandRunner.h"
#include "Desktop/SoftwareCentre.h"
#include "Packages/FlatpakUpdates.h"
#include "Storage/StorageBackgroundTasks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The dot after the identifier keeps the match on whole components: "com.example.app" covers
// "com.example.app.agent" but not "com.example.apps".
bool isNamedBy(const QString& name, const QString& bundleID)
{
    const QString lowerName = name.toLower();
    const QString lowerID = bundleID.toLower();
    return lowerName == lowerID || lowerName.startsWith(lowerID + u'.');
}

// Carries the results of one background scan to the completion that stores them, so the worker has
// no need to touch the probe.
struct ProfileWork {
    std::vector<AppLeftover> leftovers;
    int agents = 0;
    V5AppOrigin origin;
};

}  // namespace

// Only the clock's address is stored, so the clock must outlive the setup and the probe made from
// it.
V5ApplicationsProbe::Setup V5ApplicationsProbe::Setup::forUser(const Clock& clock)
{
    return Setup{
        .clock = &clock,
        .leftovers = AppLeftovers::Sources::forUser(),
        .userAgents = [] { return StartupItemsScanner::userAgents(); },
        .signature = [](const QString& path) { return CodeSignatureService::shared().verdict(path.toStdString()); },
        .checkUpdate = [](const QString& appPath, const QString&,
                          AppUpdate::Completion done) { AppUpdate::check(appPath, std::move(done)); },
        .updatePath =
            [](const QString& appPath) {
                return AppUpdate::updatePath(appPath, DesktopApplicationPlaces::ofThisSession(),
                                             SoftwareCentre().isInstalled());
            },
        .applyUpdate =
            [](const AppUpdate::UpdatePath& how, const QString& appPath, std::function<void(bool)> done) {
                using Kind = AppUpdate::UpdatePath::Kind;
                // The flag given to done() says whether a new check is worthwhile. Opening the
                // centre has changed nothing yet, hence false.
                if (how.kind == Kind::softwareCentre) {
                    // The centre applies it; the next check sees the result.
                    SoftwareCentre().open(QFileInfo(appPath).fileName());
                    done(false);
                    return;
                }
                // done() must be called here too: applyUpdate() keeps the id marked as being
                // applied until it hears back.
                if (how.kind != Kind::flatpak) {
                    done(false);
                    return;
                }
                // The command may take as long as its timeout, so it runs on a pool thread. done()
                // is then called from that thread, and applyUpdate() has to queue its answer back.
                QThreadPool::globalInstance()->start([how, done = std::move(done)] {
                    const CommandResult result =
                        systemCommandRunner().run(FlatpakUpdates::updateArgv(how.flatpakID, how.userInstallation),
                                                  FlatpakUpdates::kUpdateTimeout);
                    done(result.exitStatus == 0);
                });
            },
    };
}

AppUpdate::UpdatePath V5ApplicationsProbe::updatePathOf(const QString& appPath) const
{
    return m_setup.updatePath ? m_setup.updatePath(appPath) : AppUpdate::UpdatePath{};
}

// Marks the id as busy, starts the update and, once it reports success, checks that application
// again so that its stored state is replaced. A second request for an id still being applied is
// ignored.
void V5ApplicationsProbe::applyUpdate(const QString& id, const QString& appPath, const QString& version)
{
    if (m_applying.contains(id) || !m_setup.applyUpdate) return;
    const AppUpdate::UpdatePath how = updatePathOf(appPath);
    if (how.kind == AppUpdate::UpdatePath::Kind::none) return;
    m_applying.insert(id);
    emit updatesChanged();
    // The pointer is tested only inside the queued call. Testing it on a worker thread could race
    // with the destruction of the probe.
    QPointer<V5ApplicationsProbe> self(this);
    m_setup.applyUpdate(how, appPath, [self, id, appPath, version](bool checkAgain) {
        QCoreApplication* const application = QCoreApplication::instance();
        // Without an application object there is no event loop to queue to, so an answer arriving
        // after shutdown is dropped.
        if (!application) return;
        QMetaObject::invokeMethod(
            application,
            [self, id, appPath, version, checkAgain] {
                if (!self) return;
                // The mark is cleared before deciding on a new check, so a failed or handed-over
                // update also frees the id for another try.
                self->m_applying.erase(id);
                emit self->updatesChanged();
                if (!checkAgain || !self->m_setup.checkUpdate) return;
                self->m_setup.checkUpdate(appPath, version, [self, id](AppUpdate::State state) {
                    QCoreApplication* const app = QCoreApplication::instance();
                    if (!app) return;
                    QMetaObject::invokeMethod(
                        app,
                        [self, id, state] {
                            if (!self) return;
                            self->m_updates.insert_or_assign(id, state);
                            emit self->updatesChanged();
                        },
                        Qt::QueuedConnection);
                });
            },
            Qt::QueuedConnection);
    });
}

// The clock is read from m_setup, not from the parameter, which has been moved from by then;
// m_setup must therefore be initialised before m_clock. A null clock pointer is not allowed.
V5ApplicationsProbe::V5ApplicationsProbe(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_clock(*m_setup.clock)
{}

// An agent belongs to an application when its program is the application or lies inside it, or
// when its label or its list's file name carries the identifier. One match is enough.
bool V5ApplicationsProbe::owns(const StartupItem& agent, const QString& bundleID, const QString& appPath)
{
    if (agent.programPath && !appPath.isEmpty()) {
        // With the closing slash, "/opt/tool" does not claim a program in "/opt/tool2/".
        const QString prefix = appPath.endsWith(u'/') ? appPath : appPath + u'/';
        if (*agent.programPath == appPath || agent.programPath->startsWith(prefix)) return true;
    }
    if (isNamedBy(agent.label, bundleID)) return true;
    // Only the last extension is removed: "com.example.app.helper.plist" is compared as
    // "com.example.app.helper".
    return isNamedBy(QFileInfo(agent.plistPath).completeBaseName(), bundleID);
}

V5AppOrigin V5ApplicationsProbe::origin(const QString& path, bool isApple,
                                        const std::function<CodeSignatureService::Verdict(const QString&)>& signature)
{
    // The caller's word settles this case, so the signature is not asked for.
    if (isApple) return {V5AppOrigin::Kind::apple, std::nullopt};
    const CodeSignatureService::Verdict verdict =
        signature ? signature(path) : CodeSignatureService::Verdict::unknown();
    switch (verdict.kind) {
    case CodeSignatureService::Verdict::Kind::developerID:
        return {V5AppOrigin::Kind::identified, verdict.developerName};
    case CodeSignatureService::Verdict::Kind::apple: return {V5AppOrigin::Kind::apple, std::nullopt};
    case CodeSignatureService::Verdict::Kind::unsignedCode:
        // A desktop entry is no program: what no package installed was written here, not left unsigned.
        if (path.endsWith(u".desktop"_s)) return {V5AppOrigin::Kind::ownEntry, std::nullopt};
        return {V5AppOrigin::Kind::unsigned_, std::nullopt};
    case CodeSignatureService::Verdict::Kind::unknown: break;
    }
    return {V5AppOrigin::Kind::unknown, std::nullopt};
}

// Until a scan has stored its result, the answer is a provisional profile holding the bundle
// alone, with isComplete false so that a reader can tell the two apart. It starts no scan itself.
V5AppProfile V5ApplicationsProbe::profile(const QString& id, std::int64_t bundleBytes) const
{
    if (const auto found = m_profiles.find(id); found != m_profiles.end()) return found->second;
    return V5AppProfile{
        .footprint = {.layers = {{.family = V5FootprintFamily::application, .bytes = bundleBytes, .places = 0}},
                      .isComplete = false},
        .origin = {V5AppOrigin::Kind::unknown, std::nullopt},
        .startupServices = 0,
        .leftovers = {}};
}

// Does at most one scan per id: a stored profile or a scan under way makes further calls return at
// once. forget() drops the stored profile and so allows a new scan.
void V5ApplicationsProbe::scanProfile(const QString& id, const QString& bundleID, const QString& path,
                                      std::int64_t bundleBytes, bool isApple, const QString& name)
{
    if (m_profiles.contains(id) || m_scanning.contains(id)) return;
    m_scanning.insert(id);
    QPointer<V5ApplicationsProbe> self(this);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::utility,
        [bundleID, path, isApple, name, sources = m_setup.leftovers, signature = m_setup.signature] {
            ProfileWork work;
            work.leftovers = AppLeftovers::scan(bundleID, path, sources, name);
            work.agents = sources.agents ? static_cast<int>(sources.agents(bundleID, path).size()) : 0;
            work.origin = origin(path, isApple, signature);
            return work;
        },
        [self, id, bundleBytes](ProfileWork work) {
            if (!self) return;
            // Initialisers run in the order written, so the footprint reads the leftovers before
            // the last field moves them away. Swapping the two would measure an emptied list.
            V5AppProfile profile{.footprint = V5Footprint::of(bundleBytes, work.leftovers),
                                 .origin = std::move(work.origin),
                                 .startupServices = work.agents,
                                 .leftovers = std::move(work.leftovers)};
            self->m_profiles.insert_or_assign(id, std::move(profile));
            self->m_scanning.erase(id);
            emit self->profilesChanged();
        });
}

// Reads the agents once and tests every application against that list, instead of scanning per
// application. The model's entries are copied first, since the model itself must not be read from
// the worker.
void V5ApplicationsProbe::scanStartupPark(ApplicationsViewModel& model)
{
    struct Owner {
        QString id;
        QString bundleID;
        QString path;
    };
    std::vector<Owner> owners;
    for (const ApplicationsViewModel::AppEntry& entry : model.apps())
        owners.push_back({entry.id(), entry.bundleID, entry.path});
    if (owners.empty()) return;
    QPointer<V5ApplicationsProbe> self(this);
    QPointer<ApplicationsViewModel> target(&model);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::utility,
        [owners = std::move(owners), userAgents = m_setup.userAgents] {
            // A set of ids counts applications, not agents: one application with three agents adds
            // 1.
            std::set<QString> ids;
            const std::vector<StartupItem> agents = userAgents ? userAgents() : std::vector<StartupItem>{};
            for (const Owner& owner : owners) {
                const bool hasAgent = std::any_of(agents.begin(), agents.end(), [&](const StartupItem& agent) {
                    return owns(agent, owner.bundleID, owner.path);
                });
                if (hasAgent) ids.insert(owner.id);
            }
            return ids;
        },
        [self, target](std::set<QString> ids) {
            if (!self) return;
            if (self->m_startupIDs != ids) {
                self->m_startupIDs = std::move(ids);
                emit self->startupIDsChanged();
            }
            // The count goes to the model even when the ids are unchanged, because this model may
            // not have received it yet.
            if (target) target->setStartupAppCount(static_cast<int>(self->m_startupIDs.size()));
        });
}

void V5ApplicationsProbe::checkUpdates(ApplicationsViewModel& model)
{
    if (m_sweepInFlight) return;
    std::vector<Candidate> candidates;
    for (const ApplicationsViewModel::AppEntry& entry : model.apps()) {
        // An application whose state is already known is skipped, so a later sweep covers only new
        // ones; recheckPendingUpdates() refreshes the states that show an update.
        if (entry.bundleID.startsWith(u"com.apple"_s) || m_updates.contains(entry.id())) continue;
        candidates.push_back({entry.id(), entry.path, entry.version});
    }
    if (candidates.empty() || !m_setup.checkUpdate) return;

    m_sweepInFlight = true;
    m_sweepDone = 0;
    m_sweepTotal = static_cast<std::int64_t>(candidates.size());
    setUpdateProgress(std::nullopt);
    // The number ties the delayed progress call to its own sweep. If sweep 1 ends early and sweep
    // 2 starts before the first delay has passed, the first call carries 1, finds 2 and does
    // nothing.
    const std::uint64_t sweep = ++m_sweepNumber;
    QPointer<V5ApplicationsProbe> self(this);
    // Progress appears only when the sweep outlasts the delay, so a quick one shows none.
    m_clock.callAfter(kProgressDelay, this, [self, sweep] {
        if (!self || !self->m_sweepInFlight || self->m_sweepNumber != sweep) return;
        self->setUpdateProgress(V5LoadProgress{.done = self->m_sweepDone, .total = self->m_sweepTotal});
    });
    // Every check starts now; each result is applied on the main thread in the order the checks end.
    for (const Candidate& candidate : candidates) {
        // Every check has to call its completion exactly once: applySweepResult() counts the
        // answers, and a missing one would leave the sweep in flight and block the next.
        m_setup.checkUpdate(candidate.path, candidate.version, [self, id = candidate.id](AppUpdate::State state) {
            QCoreApplication* const application = QCoreApplication::instance();
            if (!application) return;
            QMetaObject::invokeMethod(
                application,
                [self, id, state] {
                    if (self) self->applySweepResult(id, state);
                },
                Qt::QueuedConnection);
        });
    }
}

void V5ApplicationsProbe::applySweepResult(const QString& id, const AppUpdate::State& state)
{
    m_updates.insert_or_assign(id, state);
    emit updatesChanged();
    ++m_sweepDone;
    // An empty progress means the delay has not passed yet, so the count advances without being
    // shown.
    if (m_updateProgress) setUpdateProgress(V5LoadProgress{.done = m_sweepDone, .total = m_sweepTotal});
    // With a total of 3, the third answer clears the progress and lets another sweep begin.
    if (m_sweepDone >= m_sweepTotal) {
        setUpdateProgress(std::nullopt);
        m_sweepInFlight = false;
    }
}

void V5ApplicationsProbe::recheckPendingUpdates(ApplicationsViewModel& model)
{
    std::vector<Candidate> pending;
    for (const ApplicationsViewModel::AppEntry& entry : model.apps()) {
        const auto found = m_updates.find(entry.id());
        if (found != m_updates.end() && found->second.kind == AppUpdate::State::Kind::available)
            pending.push_back({entry.id(), entry.path, entry.version});
    }
    if (pending.empty() || !m_setup.checkUpdate) return;
    // With A, B, C in the model, the reversed list is C, B, A, and taking from the back checks A
    // first without shifting the others.
    std::reverse(pending.begin(), pending.end());  // taken from the back
    recheckNext(std::move(pending));
}

// Checks one application and continues with the rest only when its answer has been stored. Each
// step starts from a queued call, so a long list does not deepen the stack.
void V5ApplicationsProbe::recheckNext(std::vector<Candidate> pending)
{
    if (pending.empty()) return;
    const Candidate next = pending.back();
    pending.pop_back();
    QPointer<V5ApplicationsProbe> self(this);
    // Shared ownership lets both closures hold the list without copying it, and lets the inner one
    // move it out although its captures are const.
    auto rest = std::make_shared<std::vector<Candidate>>(std::move(pending));
    m_setup.checkUpdate(next.path, next.version, [self, id = next.id, rest](AppUpdate::State state) {
        QCoreApplication* const application = QCoreApplication::instance();
        if (!application) return;
        QMetaObject::invokeMethod(
            application,
            [self, id, state, rest] {
                if (!self) return;
                self->m_updates.insert_or_assign(id, state);
                emit self->updatesChanged();
                self->recheckNext(std::move(*rest));
            },
            Qt::QueuedConnection);
    });
}

// Each signal is emitted only when something was really removed, and the model's count is
// corrected along with the startup ids.
void V5ApplicationsProbe::forget(const QString& id, ApplicationsViewModel& model)
{
    if (m_profiles.erase(id) > 0) emit profilesChanged();
    if (m_updates.erase(id) > 0) emit updatesChanged();
    if (m_startupIDs.erase(id) > 0) {
        emit startupIDsChanged();
        model.setStartupAppCount(static_cast<int>(m_startupIDs.size()));
    }
}

void V5ApplicationsProbe::setUpdateProgress(std::optional<V5LoadProgress> progress)
{
    // An unchanged value emits nothing, so clearing a progress that was not shown stays silent.
    if (progress == m_updateProgress) return;
    m_updateProgress = std::move(progress);
    emit updateProgressChanged();
}
