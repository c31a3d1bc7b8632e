/*
 * Polls the machine on worker queues and turns each reading into the histories, flags and ordered
 * groups the views show. A reading goes from beginReading() to a worker, comes back as a queued
 * call to finishReading(), passes through updateState() and the sorting, and only then is the next
 * one timed. A quit takes its own path: confirmation, a waiting window, a fresh reading, signals
 * sent from a worker, then a check of what survived. The members have no lock: workers receive
 * copies and hand their results back through the event loop, so the model's state changes on the
 * application's thread alone.
 */
#include "ProcessViewModel.h"

#include "AI/AISurfaceResolution.h"
#include "ProcessGrouper.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// The closures share ownership of one scanner, so a reading still queued keeps it alive, and purge
// works on the very state that read builds. The first read sleeps, so it belongs on a worker
// thread.
ProcessViewSources ProcessViewSources::ofThisMachine()
{
    auto scanner = std::make_shared<ProcessScanner>();
    auto applications = std::make_shared<RunningApplications>(RunningApplications::ofThisSession());
    auto primed = std::make_shared<bool>(false);  // read runs on one thread at a time
    return ProcessViewSources{
        .read =
            [scanner, applications, primed] {
                // A first look gives every program 0 %: the first reading is measured over a short span instead,
                // never shown as a machine where nobody works.
                if (!std::exchange(*primed, true)) {
                    scanner->primeShares();
                    std::this_thread::sleep_for(ProcessViewModel::kFirstShareSpan);
                }
                std::vector<SystemProcess> processes = scanner->snapshot();
                RunningApplications::Reading running = applications->read();
                const bool known = running.isKnown();
                return ProcessReading{std::move(processes), std::move(running.applications),
                                      scanner->activeProcessorCount(), known};
            },
        .purge = [scanner](const PidSet& active) { scanner->purgeStaleState(active); },
        .readGrants = [] { return TCCPermissionReader::readPermissionStore(); },
        .processSignals = std::make_shared<PidFdSignals>(),
        .windows = std::make_shared<X11DesktopWindows>(),
    };
}

ProcessViewModel::ProcessViewModel(QObject* parent)
    : ProcessViewModel(ProcessViewSources::ofThisMachine(), systemClock(), SystemProcessRule::thisSystem(), parent)
{}

ProcessViewModel::ProcessViewModel(ProcessViewSources sources, const Clock& clock, SystemProcessRule rule,
                                   QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_clock(clock), m_rule(std::move(rule)),
      m_collator(QLocale(QLocale::French, QLocale::France)), m_lastRefreshDate(clock.wallNow()),
      m_lastPollDate(clock.wallNow()), m_samplerQueue(std::make_unique<SerialQueue>("process-sampler")),
      m_grantQueue(std::make_unique<SerialQueue>("process-grants", 10)),
      m_signalQueue(std::make_unique<SerialQueue>("process-signals"))
{
    // The signal workers dereference this pointer without a test, so it must be set here. The
    // windows may stay null: sendApplicationRequest() then asks the process itself.
    if (!m_sources.processSignals) m_sources.processSignals = std::make_shared<PidFdSignals>();
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &ProcessViewModel::tick);
    m_quitTimer.setSingleShot(true);
    connect(&m_quitTimer, &QTimer::timeout, this, &ProcessViewModel::tick);
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ProcessViewModel::shutdown);
}

ProcessViewModel::~ProcessViewModel() { m_isShutDown = true; }

// ---- Polling

void ProcessViewModel::startPolling()
{
    // Called while a loop runs, this does nothing, and after shutdown() it cannot start one again.
    if (m_loop || m_isShutDown) return;
    refreshTCCPermissions();
    // A fresh generation tells this loop from an earlier one whose reading may still be under way
    // on the worker; without it that late result would set this loop's timer and poll counter.
    m_loop = Loop{.generation = m_nextGeneration++};
    emit isPollingChanged();
    beginReading();
}

void ProcessViewModel::stopPolling()
{
    // A reading already on the worker is not recalled, and its result is still applied. The quit
    // timer is left alone, so a confirmed quit goes on while polling is stopped.
    if (!m_loop) return;
    m_loop.reset();
    m_pollTimer.stop();
    emit isPollingChanged();
}

void ProcessViewModel::shutdown()
{
    // Raised first, because results already queued test it on arrival and are dropped. A quit
    // still in its window is never sent after this point, since checkQuits() returns at once.
    m_isShutDown = true;
    stopPolling();
}

void ProcessViewModel::tick()
{
    const SteadyTime now = m_clock.steadyNow();
    // Both timers end up here, and quits must advance even without a polling loop, so they are
    // handled before the loop is looked at.
    checkQuits(now);
    if (!m_loop || m_loop->isReading) return;
    if (now >= m_loop->wakeAt) {
        beginReading();
        return;
    }
    // The timer woke early against this clock (a clock moved by hand): wait for the rest.
    m_pollTimer.start(std::chrono::ceil<std::chrono::milliseconds>(m_loop->wakeAt - now));
}

void ProcessViewModel::beginReading()
{
    // Keeps tick() from queueing a second reading when the quit timer fires while this one is
    // still running. The caller must have made sure that m_loop is set.
    m_loop->isReading = true;
    QPointer<ProcessViewModel> self(this);
    const std::uint64_t generation = m_loop->generation;
    // The reader is copied into the task, so the worker does not touch the model. The result is
    // posted to qApp rather than to the model, which may be destroyed in the meantime; the guarded
    // pointer is tested once back on the application's thread.
    m_samplerQueue->async([self, generation, read = m_sources.read] {
        ProcessReading reading = read ? read() : ProcessReading{};
        QMetaObject::invokeMethod(
            qApp,
            [self, generation, reading = std::move(reading)]() mutable {
                if (self) self->finishReading(generation, std::move(reading));
            },
            Qt::QueuedConnection);
    });
}

void ProcessViewModel::finishReading(std::uint64_t generation, ProcessReading reading)
{
    if (m_isShutDown) return;
    // A loop stopped during its reading still applies it; only the loop's own bookkeeping ends.
    updateState(std::move(reading));
    // The state above is updated even for a stopped loop, but the counter and the timer belong to
    // the current one. With generation 3 stopped and 4 started, the late result of 3 ends here.
    if (!m_loop || m_loop->generation != generation) return;
    // With a period of 5, four readings raise the counter from 0 to 4 and the fifth reads the
    // grants again and resets it.
    if (m_loop->pollCounter < kPollsPerGrantReading - 1) {
        ++m_loop->pollCounter;
    } else {
        refreshTCCPermissions();
        m_loop->pollCounter = 0;
    }
    m_loop->isReading = false;
    // The interval is counted from the end of a reading, so a slow one pushes back the next
    // instead of overlapping it.
    m_loop->wakeAt = m_clock.steadyNow() + kPollInterval;
    m_pollTimer.start(kPollInterval);
}

void ProcessViewModel::drainWorkQueues()
{
    // What a task posts to qApp is a queued event: once a queue is drained, its results still wait
    // for the event loop to apply them.
    m_samplerQueue->drain();
    m_grantQueue->drain();
    m_signalQueue->drain();
}

void ProcessViewModel::refreshTCCPermissions()
{
    QPointer<ProcessViewModel> self(this);
    m_grantQueue->async([self, readGrants = m_sources.readGrants] {
        TCCPermissionReader::Result result = readGrants ? readGrants() : TCCPermissionReader::Result::unavailable();
        QMetaObject::invokeMethod(
            qApp,
            [self, result = std::move(result)]() mutable {
                if (!self || self->m_isShutDown) return;
                self->m_tccResult = std::move(result);
                emit self->tccResultChanged();
                // Goes from false to true once, after the first answer, even when that answer is
                // that nothing could be read. The result is stored first, so a listener to this
                // signal finds it in place.
                if (!self->m_tccCheckCompleted) {
                    self->m_tccCheckCompleted = true;
                    emit self->tccCheckCompletedChanged();
                }
            },
            Qt::QueuedConnection);
    });
}

// ---- The per-poll update

void ProcessViewModel::updateState(ProcessReading reading)
{
    // A reference into the reading, moved into m_processes further down. Whatever needs the
    // processes must run before that move or use m_processes after it.
    std::vector<SystemProcess>& snapshot = reading.processes;
    const SteadyTime now = m_clock.steadyNow();

    // Restarts: a name is represented by its first process in the reading; a new representative is a restart.
    std::unordered_map<std::string, std::int32_t> current;
    current.reserve(snapshot.size());
    // try_emplace keeps the first pid met for a name. With pids 40 and 52 under one name, 40
    // stands for it; once 40 is gone, 52 takes its place and one restart is recorded.
    for (const SystemProcess& process : snapshot) current.try_emplace(process.name, process.pid);
    for (const auto& [name, pid] : current) {
        const auto previous = m_previousPIDs.find(name);
        if (previous != m_previousPIDs.end() && previous->second != pid) recordRestart(name, now);
    }
    // Only the last reading is kept for comparison, so a name missing from one reading and back in
    // the next counts as new, not as restarted.
    m_previousPIDs = std::move(current);

    // Computed again at each reading, even when nothing restarted, because a name also leaves the
    // set when its restarts grow too old.
    std::unordered_set<std::string> crashLooping;
    for (const auto& [name, times] : m_restartTimestamps)
        if (isCrashLooping(name, now)) crashLooping.insert(name);
    if (crashLooping != m_crashLoopNames) {
        m_crashLoopNames = std::move(crashLooping);
        emit crashLoopNamesChanged();
    }

    PidSet active;
    active.reserve(snapshot.size());
    for (const SystemProcess& process : snapshot) active.insert(process.pid);

    // The size before the update tells whether there was anything to clear: a reading that empties
    // the history is announced, while an empty one after an empty one stays silent.
    const std::size_t cpuKeysBefore = m_cpuHistory.size();
    for (const SystemProcess& process : snapshot) appendSparkline(process.pid, process.cpuPercent);
    std::erase_if(m_cpuHistory, [&](const auto& entry) { return !active.contains(entry.first); });
    if (!snapshot.empty() || cpuKeysBefore != 0) emit cpuHistoryChanged();

    const std::size_t ramKeysBefore = m_ramHistory.size();
    for (const SystemProcess& process : snapshot) appendRAMSample(process.pid, process.ramBytes);
    std::erase_if(m_ramHistory, [&](const auto& entry) { return !active.contains(entry.first); });
    if (!snapshot.empty() || ramKeysBefore != 0) emit ramHistoryChanged();

    // Runs after the memory samples were added and the ended pids dropped, since it judges what
    // m_ramHistory now holds.
    updateRamLeaks(now);
    updateDormantPIDs(snapshot, active);

    if (const int processors = std::max(1, reading.activeProcessorCount); processors != m_activeProcessorCount) {
        m_activeProcessorCount = processors;
        emit activeProcessorCountChanged();
    }

    // Queued behind the readings on the same queue, so the purge does not run while a reading uses
    // the scanner's state. The set is copied because the selection test below still needs it.
    m_samplerQueue->async([purge = m_sources.purge, active] {
        if (purge) purge(active);
    });

    // The selection is cleared before the new list is announced, so that a listener does not look
    // for a selected pid the list no longer has.
    if (m_selectedPID && !active.contains(*m_selectedPID)) setSelectedPID(std::nullopt);

    m_processes = std::move(snapshot);
    m_hasReading = true;
    m_runningApps = std::move(reading.runningApps);
    m_applicationsKnown = reading.applicationsKnown;
    emit processesChanged();

    const Date pollDate = m_clock.wallNow();
    if (pollDate != m_lastPollDate) {
        m_lastPollDate = pollDate;
        emit lastPollDateChanged();
    }
    // Comes last because grouping uses both the processes and the applications stored above.
    rebuildSortedGroups();
}

void ProcessViewModel::recordRestart(const std::string& name, SteadyTime at)
{
    // Old entries are dropped only when the same name restarts again. A name that has settled down
    // keeps its stale times, which is why isCrashLooping() filters by age itself.
    std::vector<SteadyTime>& times = m_restartTimestamps[name];
    times.push_back(at);
    std::erase_if(times, [&](SteadyTime t) { return at - t > kRestartWindow; });
}

bool ProcessViewModel::isCrashLooping(const std::string& name, SteadyTime now) const
{
    const auto found = m_restartTimestamps.find(name);
    if (found == m_restartTimestamps.end()) return false;
    std::vector<SteadyTime> recent;
    for (const SteadyTime t : found->second)
        if (now - t <= kRestartWindow) recent.push_back(t);
    // Restarts at 0, 20 and 40 s with a window of 60 s: at 60 s all three still count and the name
    // is flagged, at 61 s the first is too old and two are not enough. The times were added in
    // clock order, so front and back are the oldest and the newest.
    return recent.size() >= 3 && recent.back() - recent.front() <= kRestartWindow;
}

void ProcessViewModel::appendSparkline(std::int32_t pid, double value)
{
    // The first sample of a pid creates its list. At full length the oldest value goes before the
    // new one comes in: with room for three, 1, 2, 3 followed by 4 becomes 2, 3, 4.
    std::vector<double>& values = m_cpuHistory[pid];
    if (values.size() >= kCpuHistoryLength) values.erase(values.begin());
    values.push_back(value);
}

void ProcessViewModel::appendRAMSample(std::int32_t pid, std::uint64_t value)
{
    // The leak check reads the last ten of these samples, so a history shorter than ten would
    // leave it without any finding.
    std::vector<std::uint64_t>& values = m_ramHistory[pid];
    if (values.size() >= kRamHistoryLength) values.erase(values.begin());
    values.push_back(value);
}

void ProcessViewModel::updateRamLeaks(SteadyTime now)
{
    // A leak takes ten samples, each strictly larger than the one before. A single equal or
    // smaller value breaks the climb, so a program that grows once and then stays level is not
    // flagged.
    constexpr std::size_t kWindow = 10;
    for (const auto& [pid, samples] : m_ramHistory) {
        if (samples.size() < kWindow) continue;
        const auto first = samples.end() - kWindow;
        bool climbs = true;
        for (auto it = first + 1; it != samples.end(); ++it)
            if (*it <= *(it - 1)) climbs = false;
        // The climb is tested first: it ensures that the last sample is larger than the first,
        // without which this unsigned difference could wrap to a huge number.
        if (!climbs || samples.back() - *first <= kLeakGrowthBytes) continue;
        // A new entry starts at the earliest possible time, so the maximum below always takes the
        // new deadline. Each further poll that still finds a climb pushes the deadline on, and the
        // flag outlasts the last such poll by kLeakFlagHold instead of flickering.
        SteadyTime& until = m_ramLeakStableUntil.try_emplace(pid, SteadyTime::min()).first->second;
        until = std::max(until, now + kLeakFlagHold);
    }
    std::erase_if(m_ramLeakStableUntil, [&](const auto& entry) { return entry.second <= now; });
    PidSet flagged;
    for (const auto& [pid, until] : m_ramLeakStableUntil) flagged.insert(pid);
    if (flagged != m_ramLeakPIDs) {
        m_ramLeakPIDs = std::move(flagged);
        emit ramLeakPIDsChanged();
    }
}

void ProcessViewModel::updateDormantPIDs(const std::vector<SystemProcess>& snapshot, const PidSet& activePIDs)
{
    // Counts of ended pids are dropped first, or a dormant process that has gone would stay in the
    // set built below.
    std::erase_if(m_dormantCycles, [&](const auto& entry) { return !activePIDs.contains(entry.first); });
    for (const SystemProcess& process : snapshot) {
        const bool isIdle = process.cpuPercent == 0 && process.ramBytes < kDormantRamBytes;
        int& count = m_dormantCycles[process.pid];
        // One busy reading starts the count over: idle, idle, busy, idle gives 1, 2, 0, 1. The
        // scanner gives 0 % at first sight, so the first reading of a small process can already
        // count as idle.
        count = isIdle ? count + 1 : 0;
    }
    PidSet dormant;
    for (const auto& [pid, count] : m_dormantCycles)
        if (count >= kDormantPolls) dormant.insert(pid);
    if (dormant != m_dormantPIDs) {
        m_dormantPIDs = std::move(dormant);
        emit dormantPIDsChanged();
    }
}

void ProcessViewModel::setSelectedPID(std::optional<std::int32_t> pid)
{
    if (pid == m_selectedPID) return;
    m_selectedPID = pid;
    emit selectedPIDChanged();
}

// ---- Ordering

double ProcessViewModel::groupCpu(const ProcessGroup& group)
{
    // Shares are in percent of one processor, so a group's sum can exceed 100.
    double sum = 0;
    for (const SystemProcess& child : group.children) sum += child.cpuPercent;
    return sum;
}

std::uint64_t ProcessViewModel::groupRam(const ProcessGroup& group)
{
    // Resident memory counts shared pages in each process that maps them, so this sum can be more
    // than the group would give back on ending.
    std::uint64_t sum = 0;
    for (const SystemProcess& child : group.children) sum += child.ramBytes;
    return sum;
}

namespace {
// A group with its ordering figures summed once, in the children's order, so that the sorts compare the very
// sums the figures describe.
struct Ranked {
    // Points into the vector given to ranked(). That vector must stay alive and unchanged until
    // groupsOf() has copied the groups out.
    const ProcessGroup* group;
    double cpu;
    std::uint64_t ram;
};

std::vector<Ranked> ranked(const std::vector<ProcessGroup>& groups)
{
    // The sorts move these small entries instead of whole groups, and read sums made once instead
    // of adding them up at each comparison.
    std::vector<Ranked> result;
    result.reserve(groups.size());
    for (const ProcessGroup& group : groups)
        result.push_back({&group, ProcessViewModel::groupCpu(group), ProcessViewModel::groupRam(group)});
    return result;
}

std::vector<ProcessGroup> groupsOf(const std::vector<Ranked>& order)
{
    std::vector<ProcessGroup> result;
    result.reserve(order.size());
    for (const Ranked& entry : order) result.push_back(*entry.group);
    return result;
}

std::vector<ProcessGroup> byMemory(const std::vector<ProcessGroup>& groups)
{
    std::vector<Ranked> order = ranked(groups);
    std::stable_sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) { return a.ram > b.ram; });
    return groupsOf(order);
}
}  // namespace

bool ProcessViewModel::namesInOrder(const ProcessGroup& a, const ProcessGroup& b) const
{
    // The collator ignores case, so names differing only by it compare as equal; the stable sorts
    // then keep them in the order they came in.
    return m_collator.compare(a.displayName, b.displayName) < 0;
}

void ProcessViewModel::rebuildSortedGroups()
{
    std::vector<SystemProcess> source;
    source.reserve(m_processes.size());
    // Filtered before grouping, so hidden processes count neither among a group's children nor in
    // its sums.
    for (const SystemProcess& process : m_processes)
        if (m_showSystemProcesses || !process.isSystemProcess(m_rule)) source.push_back(process);
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(source, m_runningApps, m_rule.userUid);

    std::vector<Ranked> order = ranked(groups);
    const auto byName = [this](const Ranked& a, const Ranked& b) { return namesInOrder(*a.group, *b.group); };
    switch (m_sortMode) {
    case ProcessSortMode::cpu:
        // Idle groups often tie at 0 %. Memory, then the name, decides between them: at 0 % each,
        // 200 MB comes before 80 MB, and the order does not depend on how the groups came in.
        std::stable_sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
            if (a.cpu != b.cpu) return a.cpu > b.cpu;
            if (a.ram != b.ram) return a.ram > b.ram;
            return byName(a, b);
        });
        break;
    case ProcessSortMode::ram:
        std::stable_sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
            if (a.ram != b.ram) return a.ram > b.ram;
            return byName(a, b);
        });
        break;
    case ProcessSortMode::name: std::stable_sort(order.begin(), order.end(), byName); break;
    }
    // The entries still point into the local groups, which is why they are copied into the member
    // before the function ends.
    m_sortedGroups = groupsOf(order);
    emit sortedGroupsChanged();
    updateDisplayedGroups();
}

void ProcessViewModel::updateDisplayedGroups()
{
    // With nothing on display, at first or after the list ran empty, there is no order to
    // preserve: the groups are laid out by memory, whatever the sort mode, and the order gets a
    // new date.
    if (m_displayedGroups.empty()) {
        m_displayedGroups = byMemory(m_sortedGroups);
        emit displayedGroupsChanged();
        setLastRefreshDate(m_clock.wallNow());
        return;
    }
    // The rows shown keep their places while their figures follow the reading, so the list does
    // not jump at each poll. With A, B, C shown and D, C, A in the reading, the result is A, C, D:
    // B is dropped and D goes to the end.
    std::unordered_map<QString, const ProcessGroup*> latest;
    latest.reserve(m_sortedGroups.size());
    for (const ProcessGroup& group : m_sortedGroups) latest.try_emplace(group.id, &group);
    std::unordered_set<QString> shownIds;
    shownIds.reserve(m_displayedGroups.size());
    std::vector<ProcessGroup> kept;
    kept.reserve(m_sortedGroups.size());
    for (const ProcessGroup& shown : m_displayedGroups) {
        shownIds.insert(shown.id);
        if (const auto found = latest.find(shown.id); found != latest.end()) kept.push_back(*found->second);
    }
    std::vector<ProcessGroup> newcomers;
    for (const ProcessGroup& group : m_sortedGroups)
        if (!shownIds.contains(group.id)) newcomers.push_back(group);
    // Newcomers are ordered by memory among themselves only; they do not move in between rows
    // already shown. The refresh date stays as it is, since it dates the order and not the
    // figures.
    for (ProcessGroup& group : byMemory(newcomers)) kept.push_back(std::move(group));
    m_displayedGroups = std::move(kept);
    emit displayedGroupsChanged();
}

void ProcessViewModel::refreshDisplayOrder()
{
    // Starts from m_sortedGroups, where ties are already settled. The stable sorts below compare
    // one figure only and leave that settlement intact.
    std::vector<Ranked> order = ranked(m_sortedGroups);
    switch (m_sortMode) {
    case ProcessSortMode::cpu:
        std::stable_sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) { return a.cpu > b.cpu; });
        break;
    case ProcessSortMode::ram:
        std::stable_sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) { return a.ram > b.ram; });
        break;
    case ProcessSortMode::name:
        std::stable_sort(order.begin(), order.end(),
                         [this](const Ranked& a, const Ranked& b) { return namesInOrder(*a.group, *b.group); });
        break;
    }
    m_displayedGroups = groupsOf(order);
    emit displayedGroupsChanged();
    setLastRefreshDate(m_clock.wallNow());
}

void ProcessViewModel::setLastRefreshDate(Date date)
{
    if (date == m_lastRefreshDate) return;
    m_lastRefreshDate = date;
    emit lastRefreshDateChanged();
}

void ProcessViewModel::setSortMode(ProcessSortMode mode)
{
    const bool changed = mode != m_sortMode;
    m_sortMode = mode;
    if (changed) emit sortModeChanged();
    // The rebuild comes first because the refresh reads m_sortedGroups. Both run even when the
    // mode is the same, so choosing it again puts the shown rows back in order.
    rebuildSortedGroups();
    refreshDisplayOrder();
}

void ProcessViewModel::setShowSystemProcesses(bool show)
{
    const bool changed = show != m_showSystemProcesses;
    m_showSystemProcesses = show;
    if (changed) emit showSystemProcessesChanged();
    // The display order is not refreshed here: groups that come into view are added after the rows
    // already shown, and those that are hidden just disappear.
    rebuildSortedGroups();
}

// ---- The assistant's surface

namespace {
// Display names of the groups with a child carrying `flag`, once each, in code-point order.
QString flaggedNames(const std::vector<ProcessGroup>& groups, bool SystemProcess::*flag)
{
    // Held as UTF-8 because QString compares UTF-16 units, which would put characters beyond
    // U+FFFF before some that have lower code points.
    std::vector<std::string> names;
    for (const ProcessGroup& group : groups)
        if (std::any_of(group.children.begin(), group.children.end(),
                        [&](const SystemProcess& child) { return child.*flag; }))
            names.push_back(group.displayName.toStdString());
    std::sort(names.begin(), names.end());  // UTF-8 byte order is code-point order
    // Removes adjacent repeats only, hence the sort before it. Two groups with the same display
    // name are cited once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    QStringList joined;
    for (const std::string& name : names) joined << QString::fromStdString(name);
    return joined.join(u", "_s);
}
}  // namespace

std::vector<CitedMetric> ProcessViewModel::aiContextSummary() const
{
    std::vector<CitedMetric> facts;
    // Taken from the sorted groups, so system processes hidden from the list are absent from these
    // rankings too. Each ranking sorts its own copy and does not depend on the sort mode.
    const std::vector<Ranked> groups = ranked(m_sortedGroups);

    std::vector<Ranked> byCpu = groups;
    std::stable_sort(byCpu.begin(), byCpu.end(), [](const Ranked& a, const Ranked& b) { return a.cpu > b.cpu; });
    QStringList topCpu;
    // From 0.5 up, rounding gives at least 1, so no group is cited at "0 %". On an idle machine
    // the list stays empty and the fact is left out.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, byCpu.size()); ++i)
        if (byCpu[i].cpu >= 0.5)
            topCpu << byCpu[i].group->displayName + u' ' + QString::number(std::round(byCpu[i].cpu), 'f', 0) + u" %"_s;
    if (!topCpu.isEmpty()) facts.push_back({u"Top CPU"_s, topCpu.join(u", "_s)});

    std::vector<Ranked> byRam = groups;
    std::stable_sort(byRam.begin(), byRam.end(), [](const Ranked& a, const Ranked& b) { return a.ram > b.ram; });
    QStringList topRam;
    // Memory has no lower limit: up to three groups are named, fewer only when there are fewer
    // groups.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, byRam.size()); ++i)
        topRam << byRam[i].group->displayName + u' ' + byRam[i].group->formattedRAM();
    if (!topRam.isEmpty()) facts.push_back({u"Top mémoire"_s, topRam.join(u", "_s)});

    const std::pair<QString, bool SystemProcess::*> flags[] = {
        {u"Micro actif"_s, &SystemProcess::isMicActive},
        {u"Caméra active"_s, &SystemProcess::isCameraActive},
        {u"Empêche la veille"_s, &SystemProcess::isSleepBlocker},
    };
    for (const auto& [label, flag] : flags)
        if (QString names = flaggedNames(m_sortedGroups, flag); !names.isEmpty())
            facts.push_back({label, std::move(names)});

    facts.push_back({u"Processus"_s, QString::number(processCount()) + u" en cours"_s});
    return facts;
}

std::optional<ResolvedAction> ProcessViewModel::resolve(const AIAction& action) const
{
    switch (action.kind) {
    case AIAction::Kind::navigate: return resolveNavigation(action.text);
    // Searches the whole reading, including the system processes the list may hide.
    case AIAction::Kind::kill: return AISurfaceResolution::kill(action.text, m_processes);
    // These two kinds have no answer on this surface and end in an empty result.
    case AIAction::Kind::clean:
    case AIAction::Kind::reveal: break;
    }
    return std::nullopt;
}

// ---- Delayed, re-identified quit

QString QuitOutcomes::sentence(QuitOutcome outcome, const QString& name)
{
    // There is no default label, so a compiler can warn when an outcome is added without its
    // sentence. The bare name below serves only a value outside the enumeration.
    switch (outcome) {
    case QuitOutcome::closed: return name + u" est fermé."_s;
    case QuitOutcome::alreadyGone: return name + u" avait déjà disparu."_s;
    case QuitOutcome::identityChanged: return name + u" n’est plus le même programme : rien n’a été envoyé."_s;
    case QuitOutcome::permissionDenied: return name + u" a refusé la fermeture."_s;
    case QuitOutcome::stillAlive: return name + u" n’a pas répondu : il tourne encore."_s;
    }
    return name;
}

void ProcessViewModel::setShowQuitConfirmation(bool show)
{
    if (show == m_showQuitConfirmation) return;
    m_showQuitConfirmation = show;
    emit showQuitConfirmationChanged();
}

void ProcessViewModel::setQuitOutcome(std::optional<QString> outcome)
{
    if (outcome == m_quitOutcome) return;
    m_quitOutcome = std::move(outcome);
    emit quitOutcomeChanged();
}

void ProcessViewModel::requestQuit(const ProcessGroup& group)
{
    // Whatever asks, the quit never ends the system's processes, the session's programs or this product.
    if (!group.canQuit(m_rule) || ProcessScanOptimizer::isProtected(group)) return;
    // A copy, so the polls that follow do not change what the user is asked about. It may be out
    // of date by the time it is acted on; executeQuit() compares it with a fresh reading.
    m_groupToQuit = group;
    emit groupToQuitChanged();
    setShowQuitConfirmation(true);
}

void ProcessViewModel::cancelQuit()
{
    // Withdraws the question only. A quit confirmed earlier, waiting or executing, goes on.
    setShowQuitConfirmation(false);
    m_groupToQuit.reset();
    emit groupToQuitChanged();
}

void ProcessViewModel::cancelQuitTask()
{
    // The id is that of the latest confirmed quit. While that one is still in its window no
    // executing quit matches, and the loop changes nothing.
    if (!m_quitTaskId) return;
    for (ExecutingQuit& quit : m_executingQuits)
        if (quit.id == *m_quitTaskId) {
            quit.isCancelled = true;
            // Without a check time the signals have not been reported back yet; the mark set above
            // then makes applySignalBatch() check at once. What was sent is not recalled, and a
            // quit that is not an application's keeps its full delay.
            if (quit.isApplication && quit.checkAt) quit.checkAt = m_clock.steadyNow();
        }
    m_quitTaskId.reset();
}

void ProcessViewModel::confirmQuit()
{
    if (!m_groupToQuit) return;
    ProcessGroup group = std::move(*m_groupToQuit);
    setShowQuitConfirmation(false);
    m_groupToQuit.reset();
    emit groupToQuitChanged();
    // Cleared so that the same sentence twice in a row is still announced as a change.
    setQuitOutcome(std::nullopt);

    m_pendingQuit = PendingQuit{.id = QUuid::createUuid(), .group = std::move(group), .startedAt = m_clock.wallNow()};
    // The deadline uses the steady clock, so setting the system's time neither shortens nor
    // stretches the window.
    m_pendingQuitDeadline = m_clock.steadyNow() + kQuitWindow;
    emit pendingQuitChanged();
    cancelQuitTask();  // a quit still in its window is replaced above; one executing only has its wait cut short
    // Set only after the previous task was cancelled; the other way round, the new quit would lose
    // its own id.
    m_quitTaskId = m_pendingQuit->id;
    // Arms the timer for the new deadline and settles a check that was just brought forward.
    checkQuits(m_clock.steadyNow());
}

void ProcessViewModel::cancelPendingQuit()
{
    // Inside the window, dropping the pending quit below means nothing is sent. Once it is
    // executing, this only shortens an application's wait.
    cancelQuitTask();
    m_pendingQuit.reset();
    emit pendingQuitChanged();
    checkQuits(m_clock.steadyNow());
}

void ProcessViewModel::armQuitTimer()
{
    // One timer serves all quits and is set for the earliest moment due: a window ending in 4 s
    // and a check due in 1.5 s give 1.5 s. A quit whose worker has not answered has no time yet;
    // applySignalBatch() arms the timer for it.
    std::optional<SteadyTime> next;
    const auto consider = [&](SteadyTime at) { next = next ? std::min(*next, at) : at; };
    if (m_pendingQuit) consider(m_pendingQuitDeadline);
    for (const ExecutingQuit& quit : m_executingQuits)
        if (quit.checkAt) consider(*quit.checkAt);
    if (!next) {
        m_quitTimer.stop();
        return;
    }
    // A moment already past gives a negative wait, raised to zero so that the timer fires on the
    // next turn of the event loop.
    const auto wait = std::max(std::chrono::steady_clock::duration::zero(), *next - m_clock.steadyNow());
    // Rounded up: 0.4 ms left becomes 1 ms, where truncation would give 0 and wake the timer
    // before the moment is due.
    m_quitTimer.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void ProcessViewModel::checkQuits(SteadyTime now)
{
    if (m_isShutDown) return;
    if (m_pendingQuit && now >= m_pendingQuitDeadline) {
        // From here on the quit can no longer be called off.
        PendingQuit quit = std::move(*m_pendingQuit);
        m_pendingQuit.reset();
        emit pendingQuitChanged();
        // Read before the group is moved into the new entry below, which would leave nothing
        // dependable to ask.
        const bool isApplication = quit.group.runningApp.has_value();
        m_executingQuits.push_back(
            ExecutingQuit{.id = quit.id, .group = std::move(quit.group), .isApplication = isApplication});
        QPointer<ProcessViewModel> self(this);
        // Runs behind a poll already queued, so the two do not read at the same time. With
        // ofThisMachine() it is the same scanner, and the next poll measures its shares from this
        // reading on.
        m_samplerQueue->async([self, id = quit.id, read = m_sources.read] {
            std::vector<SystemProcess> current = read ? read().processes : std::vector<SystemProcess>{};
            QMetaObject::invokeMethod(
                qApp,
                [self, id, current = std::move(current)] {
                    if (self) self->executeQuit(id, current);
                },
                Qt::QueuedConnection);
        });
    }
    // Collected first because finishQuit() erases from m_executingQuits, which would invalidate
    // the loop over it.
    std::vector<std::pair<QUuid, QuitOutcome>> finished;
    for (const ExecutingQuit& quit : m_executingQuits) {
        // The check time and the signalled processes are set together in applySignalBatch(), so
        // past this line the pointer used below is set.
        if (!quit.checkAt || now < *quit.checkAt) continue;
        const bool survives = std::any_of(quit.signalled->begin(), quit.signalled->end(),
                                          [](const std::unique_ptr<PinnedProcess>& p) { return !p->hasEnded(); });
        QuitOutcome outcome = QuitOutcome::closed;
        // A refusal counts only if something survived: when every signalled process has ended, the
        // outcome is closed even if one request was refused.
        if (survives) outcome = quit.wasRefused ? QuitOutcome::permissionDenied : QuitOutcome::stillAlive;
        finished.emplace_back(quit.id, outcome);
    }
    for (const auto& [id, outcome] : finished) finishQuit(id, outcome);
    // Armed last, when the quits that started or finished above have changed which moment comes
    // next.
    armQuitTimer();
}

void ProcessViewModel::executeQuit(const QUuid& id, const std::vector<SystemProcess>& current)
{
    if (m_isShutDown) return;
    // Looked up by id, because entries may have been added or erased while the worker was reading,
    // which makes any iterator or reference from before unusable.
    const auto quit = std::find_if(m_executingQuits.begin(), m_executingQuits.end(),
                                   [&](const ExecutingQuit& q) { return q.id == id; });
    if (quit == m_executingQuits.end()) return;
    const RevalidationVerdict verdict = ProcessScanOptimizer::reidentify(quit->group, current);
    if (verdict.isVanished()) return finishQuit(id, QuitOutcome::alreadyGone);
    if (verdict.isIdentityChanged()) return finishQuit(id, QuitOutcome::identityChanged);

    std::vector<CloseTargetIdentity> targets = *verdict.targets();
    QPointer<ProcessViewModel> self(this);
    if (quit->isApplication) {
        // One request to the application, as its windows' close buttons make it (so it asks about unsaved
        // documents itself); its other processes are left to it.
        const std::int32_t mainPid = quit->group.runningApp->processIdentifier;
        const auto main = std::find_if(targets.begin(), targets.end(),
                                       [&](const CloseTargetIdentity& t) { return t.pid == mainPid; });
        // When the main process is gone, its helpers that still run are not signalled, and the
        // application counts as already gone.
        if (main == targets.end()) return finishQuit(id, QuitOutcome::alreadyGone);
        // Built from the targets of the fresh reading and not from the group's children, so pids
        // that ended in the meantime are left out.
        std::unordered_set<std::int32_t> pids;
        for (const CloseTargetIdentity& target : targets) pids.insert(target.pid);
        m_signalQueue->async([self, id, main = *main, pids = std::move(pids), processSignals = m_sources.processSignals,
                              windows = m_sources.windows] {
            SignalBatch batch = sendApplicationRequest(*processSignals, windows.get(), main, pids);
            QMetaObject::invokeMethod(
                qApp,
                [self, id, batch = std::move(batch)]() mutable {
                    if (self) self->applySignalBatch(id, std::move(batch));
                },
                Qt::QueuedConnection);
        });
        return;
    }
    // Every process still there gets its own request, since no main process would pass it on. The
    // task shares ownership of the signal sender and so does not depend on the model's lifetime.
    m_signalQueue->async([self, id, targets = std::move(targets), processSignals = m_sources.processSignals] {
        SignalBatch batch = sendStopRequests(*processSignals, targets);
        QMetaObject::invokeMethod(
            qApp,
            [self, id, batch = std::move(batch)]() mutable {
                if (self) self->applySignalBatch(id, std::move(batch));
            },
            Qt::QueuedConnection);
    });
}

// Runs on the signal worker and uses nothing of the model. A batch with an outcome means that the
// quit is over and nothing was sent; one without holds at least one pinned process for the later
// check.
ProcessViewModel::SignalBatch ProcessViewModel::sendStopRequests(ProcessSignals& processSignals,
                                                                 const std::vector<CloseTargetIdentity>& targets)
{
    // Pin every target before signalling any: a pid that changed hands since the reading stops the whole batch.
    SignalBatch batch{.signalled = std::make_shared<std::vector<std::unique_ptr<PinnedProcess>>>()};
    for (const CloseTargetIdentity& target : targets) {
        Result<std::unique_ptr<PinnedProcess>> pinned =
            processSignals.pin(ProcessIdentity{.pid = target.pid,
                                               .startUnixSeconds = static_cast<std::int64_t>(target.startTime.toUnix()),
                                               .name = target.name,
                                               .path = target.path,
                                               .startTicks = target.startTicks});
        if (pinned) {
            batch.signalled->push_back(*std::move(pinned));
            continue;
        }
        if (pinned.error().code == ErrorCode::refused) return SignalBatch{.outcome = QuitOutcome::identityChanged};
        // Ended since the reading (or pins are not available): nothing to send to it.
    }
    if (batch.signalled->empty()) return SignalBatch{.outcome = QuitOutcome::alreadyGone};
    for (const std::unique_ptr<PinnedProcess>& process : *batch.signalled) {
        const Result<void> sent = process->terminate();
        // The loop goes on after a refusal, so the other processes still get their request. Other
        // errors are not recorded: the check sees for itself whether the process has ended.
        if (!sent && sent.error().code == ErrorCode::permissionDenied) batch.wasRefused = true;
    }
    return batch;
}

ProcessViewModel::SignalBatch ProcessViewModel::sendApplicationRequest(ProcessSignals& processSignals,
                                                                       DesktopWindows* windows,
                                                                       const CloseTargetIdentity& main,
                                                                       const std::unordered_set<std::int32_t>& pids)
{
    // Only the main process is pinned, so it alone decides the outcome; helpers that outlive it do
    // not make the quit a failure.
    Result<std::unique_ptr<PinnedProcess>> pinned =
        processSignals.pin(ProcessIdentity{.pid = main.pid,
                                           .startUnixSeconds = static_cast<std::int64_t>(main.startTime.toUnix()),
                                           .name = main.name,
                                           .path = main.path,
                                           .startTicks = main.startTicks});
    if (!pinned) {
        if (pinned.error().code == ErrorCode::refused) return SignalBatch{.outcome = QuitOutcome::identityChanged};
        return SignalBatch{.outcome = QuitOutcome::alreadyGone};
    }
    SignalBatch batch{.signalled = std::make_shared<std::vector<std::unique_ptr<PinnedProcess>>>()};
    const bool accepted = windows ? DesktopWorkspace::requestTermination(*windows, pids, **pinned)
                                  : static_cast<bool>((*pinned)->terminate());
    // Any request not accepted counts as refused here, whereas sendStopRequests() counts only a
    // lack of permission. The pin is kept all the same, since the process may end anyway and is
    // then reported as closed.
    batch.wasRefused = !accepted;
    batch.signalled->push_back(*std::move(pinned));
    return batch;
}

void ProcessViewModel::applySignalBatch(const QUuid& id, SignalBatch batch)
{
    if (m_isShutDown) return;
    // An outcome fixed by the worker needs no delay and no check; the batch then has no signalled
    // processes to look at.
    if (batch.outcome) return finishQuit(id, *batch.outcome);
    for (ExecutingQuit& quit : m_executingQuits)
        if (quit.id == id) {
            quit.signalled = std::move(batch.signalled);
            quit.wasRefused = batch.wasRefused;
            // The wait was cut short while the worker was still sending, when there was no check
            // time to bring forward. The check is then due at once, and the call to checkQuits()
            // below settles it.
            const bool cutShort = quit.isApplication && quit.isCancelled;
            quit.checkAt = m_clock.steadyNow() + (cutShort ? std::chrono::steady_clock::duration::zero()
                                                           : std::chrono::steady_clock::duration(kQuitCheckDelay));
        }
    checkQuits(m_clock.steadyNow());
}

void ProcessViewModel::finishQuit(const QUuid& id, QuitOutcome outcome)
{
    const auto quit = std::find_if(m_executingQuits.begin(), m_executingQuits.end(),
                                   [&](const ExecutingQuit& q) { return q.id == id; });
    // A quit is finished once: a second call with the same id finds nothing and leaves the
    // sentence as it is.
    if (quit == m_executingQuits.end()) return;
    // Copied before the erase, which destroys the group the name belongs to.
    const QString name = quit->group.displayName;
    m_executingQuits.erase(quit);
    setQuitOutcome(QuitOutcomes::sentence(outcome, name));
}
