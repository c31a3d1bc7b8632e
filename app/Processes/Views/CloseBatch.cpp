#include "CloseBatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
ProcessIdentity identityOf(const CloseTargetIdentity& target)
{
    return ProcessIdentity{.pid = target.pid,
                           .startUnixSeconds = static_cast<std::int64_t>(target.startTime.toUnix()),
                           .name = target.name,
                           .path = target.path,
                           .startTicks = target.startTicks};
}

using Pins = std::vector<std::unique_ptr<PinnedProcess>>;
}  // namespace

CloseBatch::CloseBatch(std::vector<SafeToCloseCandidate> candidates, std::set<std::string> knownNormal,
                       LightenSources sources, const Clock& clock, std::chrono::milliseconds applicationWait,
                       QObject* parent, Holds holds)
    : QObject(parent), m_candidates(std::move(candidates)), m_knownNormal(std::move(knownNormal)),
      m_sources(std::move(sources)), m_clock(clock), m_applicationWait(applicationWait), m_holds(holds)
{
    for (const SafeToCloseCandidate& candidate : m_candidates)
        for (const SystemProcess& child : candidate.group.children) m_pids.push_back(child.pid);
}

template <class Work, class Then> void CloseBatch::offMainThread(Work work, Then then)
{
    QPointer<CloseBatch> self(this);
    QThreadPool::globalInstance()->start([self, work = std::move(work), then = std::move(then)]() mutable {
        auto value = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, then = std::move(then), value = std::move(value)]() mutable {
                if (self && !self->m_stopped) then(*self, std::move(value));
            },
            Qt::QueuedConnection);
    });
}

void CloseBatch::start(std::function<void(CloseReport)> done)
{
    if (m_started) return;
    m_started = true;
    m_done = std::move(done);
    m_probes = m_sources.newProbes();

    offMainThread(
        [probes = m_probes] {
            const bool measurable = probes->beginNetwork(static_cast<int>(kRecheckWindow.count() / 1000));
            return measurable ? probes->finishNetwork(kNetworkThreshold) : NetworkActivityResult::unavailable();
        },
        [](CloseBatch& batch, NetworkActivityResult network) { batch.onNetwork(std::move(network)); });
    // The reading taken as the window opens is the baseline of the processor shares read as it closes.
    offMainThread(
        [probes = m_probes, pids = m_pids] {
            probes->beginDisk(pids);
            probes->snapshot();
            return true;
        },
        [](CloseBatch& batch, bool) { batch.onRecheckOpened(); });
}

void CloseBatch::stop() { m_stopped = true; }

void CloseBatch::onRecheckOpened()
{
    m_clock.callAfter(kRecheckWindow, this, [this] {
        if (m_stopped) return;
        offMainThread(
            [probes = m_probes, pids = m_pids, sources = m_sources, holds = m_holds] {
                Fresh fresh;
                fresh.diskActive = probes->finishDisk(pids, kDiskThreshold);
                fresh.processes = probes->snapshot();
                fresh.applications = probes->runningApplications();
                if (sources.windows)
                    if (const auto front =
                            DesktopWorkspace::frontmostApplication(*sources.windows, fresh.applications, sources.roots))
                        fresh.frontmostBundleID = front->bundleIdentifier;
                if (holds == Holds::recheck) {
                    const PidSet candidates(pids.begin(), pids.end());
                    std::vector<SystemProcess> judged;
                    for (const SystemProcess& process : fresh.processes)
                        if (candidates.contains(process.pid)) judged.push_back(process);
                    fresh.surroundings = LightenSurroundings::read(sources, judged);
                }
                return fresh;
            },
            [](CloseBatch& batch, Fresh fresh) { batch.onRecheckClosed(std::move(fresh)); });
    });
}

void CloseBatch::onRecheckClosed(Fresh fresh)
{
    m_fresh = std::move(fresh);
    proceed();
}

void CloseBatch::onNetwork(NetworkActivityResult network)
{
    m_network = std::move(network);
    proceed();
}

std::set<std::string> CloseBatch::liveRelativeNames(const std::vector<SystemProcess>& processes,
                                                    const std::vector<RunningApplication>& applications,
                                                    const PidSet& orphanParents)
{
    std::set<std::string> names;
    for (const RunningApplication& application : applications)
        if (application.localizedName && !application.localizedName->isEmpty())
            names.insert(application.localizedName->toStdString());
    PidSet present;
    for (const SystemProcess& process : processes) present.insert(process.pid);
    for (const SystemProcess& process : processes)
        if (!orphanParents.contains(process.parentPID) && present.contains(process.parentPID))
            names.insert(process.name);
    return names;
}

std::optional<CloseBatch::CloseOutcome> CloseBatch::spareOrSkip(const SafeToCloseCandidate& candidate,
                                                                const RevalidationVerdict& verdict) const
{
    const ProcessGroup& group = candidate.group;
    const auto spared = [](SpareReason why) {
        return CloseOutcome{Outcome::failed, CloseFailureReason::becameActive, why};
    };
    if (!group.canQuit(m_sources.rule) || ProcessScanOptimizer::isProtected(group))
        return spared(SpareReason::protectedName);
    if (m_knownNormal.contains(group.displayName.toLower().toStdString())) return spared(SpareReason::declaredNormal);
    if (group.runningApp) {
        if (m_fresh->frontmostBundleID && group.runningApp->bundleIdentifier == m_fresh->frontmostBundleID)
            return spared(SpareReason::frontmost);
        if (group.runningApp->isRegular) return spared(SpareReason::openApplication);
    }
    if (verdict.isVanished()) return CloseOutcome{Outcome::alreadyGone};
    if (verdict.isIdentityChanged()) return CloseOutcome{Outcome::failed, CloseFailureReason::identityChanged};

    std::unordered_map<std::int32_t, const SystemProcess*> current;
    for (const SystemProcess& process : m_fresh->processes) current[process.pid] = &process;  // the last one wins
    ProcessGroup fresh = group;
    fresh.children.clear();
    for (const CloseTargetIdentity& target : *verdict.targets()) {
        const auto found = current.find(target.pid);
        if (found == current.end()) continue;  // re-identified in this very reading: never missing
        const SystemProcess* now = found->second;
        if (now->isSystemProcess(m_sources.rule)) return spared(SpareReason::systemNow);
        if (now->cpuPercent > 1.0 || m_network->activePIDs.contains(target.pid) ||
            m_fresh->diskActive.contains(target.pid))
            return spared(SpareReason::working);
        fresh.children.push_back(*now);
    }
    // What holds it in the session now, read again: a window or a clipboard it took since, a player, a terminal...
    if (m_fresh->surroundings) {
        ProcessScanOptimizer::ScanInputs around;
        around.rule = m_sources.rule;
        around.groups = {fresh};
        m_fresh->surroundings->applyTo(around, m_fresh->processes);
        if (const std::optional<SpareReason> held = ProcessScanOptimizer::holdOn(around.groups.front(), around))
            return spared(*held);
    }
    // Alive by name means something else is alive: the candidate's own processes and application are left out,
    // or an application or a helper of its own would always spare itself.
    std::vector<SystemProcess> others;
    others.reserve(m_fresh->processes.size());
    PidSet own;
    for (const SystemProcess& child : group.children) own.insert(child.pid);
    for (const SystemProcess& process : m_fresh->processes)
        if (!own.contains(process.pid)) others.push_back(process);
    std::vector<RunningApplication> otherApplications;
    for (const RunningApplication& application : m_fresh->applications)
        if (!group.runningApp || application.bundleIdentifier != group.runningApp->bundleIdentifier)
            otherApplications.push_back(application);
    const PidSet orphanParents = ProcessScanOptimizer::orphanParentsIn(m_fresh->processes, m_sources.sessionUid);
    const std::set<QString> liveRoots =
        ProcessScanOptimizer::collectLiveRoots({}, liveRelativeNames(others, otherApplications, orphanParents));
    if (ProcessScanOptimizer::sharesLiveRoot(group, liveRoots)) return spared(SpareReason::aliveByName);
    return std::nullopt;
}

void CloseBatch::proceed()
{
    if (m_stopped || !m_fresh || !m_network) return;
    while (m_next < m_candidates.size()) {
        const SafeToCloseCandidate& candidate = m_candidates[m_next];
        const RevalidationVerdict verdict = ProcessScanOptimizer::reidentify(candidate.group, m_fresh->processes);
        if (const std::optional<CloseOutcome> decided = spareOrSkip(candidate, verdict)) {
            finishCandidate(*decided);
            continue;
        }
        return performClose(candidate, *verdict.targets());  // resumes through finishCandidate
    }
    // The callback may end this batch's life: nothing of it is touched afterwards.
    if (std::function<void(CloseReport)> done = std::exchange(m_done, nullptr)) done(std::move(m_report));
}

void CloseBatch::finishCandidate(CloseOutcome outcome)
{
    const SafeToCloseCandidate& candidate = m_candidates[m_next++];
    const QString& name = candidate.group.displayName;
    switch (outcome.outcome) {
    case Outcome::closed: m_report.closed.push_back({name, candidate.ramBytes}); break;
    case Outcome::alreadyGone: m_report.alreadyGone.push_back(name); break;
    case Outcome::failed: m_report.failed.push_back({name, outcome.reason, outcome.spared}); break;
    }
}

void CloseBatch::performClose(const SafeToCloseCandidate& candidate, std::vector<CloseTargetIdentity> targets)
{
    struct Sent {
        std::shared_ptr<Pins> pins = std::make_shared<Pins>();
        std::optional<CloseOutcome> decided;  // nothing was sent
        CloseFailureReason fallback = CloseFailureReason::stillAlive;
    };
    const auto waitThenProbe = [](std::chrono::milliseconds wait) {
        return [wait](CloseBatch& batch, Sent sent) {
            if (sent.decided) {
                batch.finishCandidate(*sent.decided);
                return batch.proceed();
            }
            batch.m_clock.callAfter(wait, &batch, [&batch, sent] {
                // The wait already started is kept; a stopped pass looks at nothing more.
                if (batch.m_stopped) return;
                batch.offMainThread(
                    [sent] {
                        const bool survives = std::any_of(sent.pins->begin(), sent.pins->end(),
                                                          [](const auto& pin) { return !pin->hasEnded(); });
                        return survives ? CloseOutcome{Outcome::failed, sent.fallback} : CloseOutcome{Outcome::closed};
                    },
                    [sent](CloseBatch& self, CloseOutcome outcome) {
                        const ProcessGroup& group = self.m_candidates[self.m_next].group;
                        if (outcome.outcome == Outcome::failed && outcome.reason == CloseFailureReason::stillAlive &&
                            group.runningApp && !sent.pins->empty())
                            self.m_survivors.push_back(
                                {group, std::shared_ptr<PinnedProcess>(std::move(sent.pins->front()))});
                        self.finishCandidate(outcome);
                        self.proceed();
                    });
            });
        };
    };

    std::shared_ptr<ProcessSignals> processSignals = m_sources.processSignals;
    if (const std::optional<RunningApplication>& application = candidate.group.runningApp) {
        // One request to the application; its other processes are left to it.
        const auto main = std::find_if(targets.begin(), targets.end(), [&](const CloseTargetIdentity& target) {
            return target.pid == application->processIdentifier;
        });
        if (main == targets.end()) {
            finishCandidate({Outcome::alreadyGone});
            return proceed();
        }
        std::unordered_set<std::int32_t> pids;
        for (const CloseTargetIdentity& target : targets) pids.insert(target.pid);
        offMainThread(
            [processSignals, windows = m_sources.windows, identity = identityOf(*main), pids] {
                Sent sent;
                Result<std::unique_ptr<PinnedProcess>> pinned = processSignals->pin(identity);
                if (!pinned) {
                    sent.decided = CloseOutcome{Outcome::alreadyGone};
                    return sent;
                }
                const bool accepted = windows ? DesktopWorkspace::requestTermination(*windows, pids, **pinned)
                                              : static_cast<bool>((*pinned)->terminate());
                sent.fallback = accepted ? CloseFailureReason::stillAlive : CloseFailureReason::permissionDenied;
                sent.pins->push_back(*std::move(pinned));
                return sent;
            },
            waitThenProbe(m_applicationWait));
        return;
    }

    offMainThread(
        [processSignals, targets = std::move(targets)] {
            Sent sent;
            for (const CloseTargetIdentity& target : targets) {
                Result<std::unique_ptr<PinnedProcess>> pinned = processSignals->pin(identityOf(target));
                if (!pinned) continue;  // ended since the reading, or its pid now names another program
                const Result<void> delivered = (*pinned)->terminate();
                if (!delivered && delivered.error().code == ErrorCode::permissionDenied)
                    sent.fallback = CloseFailureReason::permissionDenied;
                sent.pins->push_back(*std::move(pinned));
            }
            return sent;
        },
        waitThenProbe(kSignalWait));
}
