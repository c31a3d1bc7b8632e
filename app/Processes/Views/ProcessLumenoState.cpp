/*
 * Holds the state of the process page: a frozen snapshot of groups sorted into families, live
 * figures laid over it by id, and the user's ticks, pins, scan and closes. A tick each second
 * refreshes the figures and recaptures when the set of groups has changed. Captures, scans, closes
 * and relaunches do their system work in the background, then post back to the main thread, where
 * members change. A close travels as one shared `Batch`: applications one after another, then the
 * other candidates, then the report.
 */
#include "ProcessLumenoState.h"

#include "AI/AISurfaceRegistry.h"
#include "Desktop/ApplicationLauncher.h"
#include "Processes/ProcessClassifier.h"
#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "Processes/ShownOrder.h"
#include "Processes/Views/ProcessLumenoRowLook.h"

#include "Defaults/Defaults.h"
#include "System/UserAccounts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <utility>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
double totalCpu(const ProcessGroup& group) { return ProcessViewModel::groupCpu(group); }
std::uint64_t totalRam(const ProcessGroup& group) { return ProcessViewModel::groupRam(group); }

bool byWeight(const ProcessGroup& a, const ProcessGroup& b)
{
    const double wa = a.footprintWeight(), wb = b.footprintWeight();
    // Memory only breaks ties. Equal groups compare false both ways, as a sort's comparison must.
    if (wa != wb) return wa > wb;
    return totalRam(a) > totalRam(b);
}

bool byCpu(const ProcessGroup& a, const ProcessGroup& b)
{
    const double ca = totalCpu(a), cb = totalCpu(b);
    if (ca != cb) return ca > cb;
    return totalRam(a) > totalRam(b);
}

// What a row shows of its figures: its processor share in whole percent and its memory.
bool showsTheSameFigures(const ProcessGroup& a, const ProcessGroup& b)
{
    return ProcessLumenoRowLook::cpuWhole(a) == ProcessLumenoRowLook::cpuWhole(b) &&
           a.formattedRAM() == b.formattedRAM();
}

std::vector<QString> idsOf(const std::vector<ProcessGroup>& groups)
{
    std::vector<QString> ids;
    ids.reserve(groups.size());
    for (const ProcessGroup& group : groups) ids.push_back(group.id);
    return ids;
}

// A family in its order: against the rows shown before, a row passes the one above it only when it is heavier and
// the figures they show differ.
template <class Heavier>
std::vector<ProcessGroup> ordered(const std::vector<ProcessGroup>& family, const std::vector<ProcessGroup>& shown,
                                  Heavier heavier)
{
    return ShownOrder::order(
        family, idsOf(shown), [](const ProcessGroup& group) { return group.id; }, heavier,
        [&](const ProcessGroup& group, const ProcessGroup& above) {
            // When two neighbours both show 12 % and the same memory text, the lower one stays put
            // even if its raw share is higher, so rows do not swap without a visible cause.
            return heavier(group, above) && !showsTheSameFigures(group, above);
        });
}

ProcessIdentity identityOf(const SystemProcess& process)
{
    // The start time and ticks go with the pid, since the system may give a pid to another process
    // once its owner has ended.
    return ProcessIdentity{.pid = process.pid,
                           .startUnixSeconds = static_cast<std::int64_t>(process.startTime.toUnix()),
                           .name = process.name,
                           .path = process.path,
                           .startTicks = process.startTicks};
}

// `familyGroups` returns a reference, so its fallback needs an object that outlives the call.
const std::vector<ProcessGroup> kNoGroups;

template <class T> bool assign(T& member, T value)
{
    // Tells the setters whether anything changed, so they emit only for a real change and a
    // binding that writes its own value back does not loop.
    if (member == value) return false;
    member = std::move(value);
    return true;
}
}  // namespace

ProcessLumenoAnimation ProcessLumenoAnimation::of(Curve curve, double seconds, bool reduceMotion)
{
    // Reduced motion gives the default value, the one the page also uses for changes without
    // animation.
    if (reduceMotion) return {};
    return {curve, seconds};
}

// Later initialisers read `m_setup`, so it must be declared before them. Its model, clock and
// defaults are used without a test and must be set. `newProbes` may be empty, which leaves
// `m_probes` null, but `runScan` needs real probes.
ProcessLumenoState::ProcessLumenoState(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)),
      m_probes(m_setup.sources.newProbes ? m_setup.sources.newProbes() : nullptr), m_learning(*m_setup.defaults),
      m_pinStore(ProcessPinStore::kPageKey, *m_setup.defaults), m_snapshotAt(m_setup.clock->wallNow()),
      m_currentTime(m_setup.clock->wallNow())
{
    if (m_setup.userName.empty()) {
        const auto uid = static_cast<std::uint32_t>(::getuid());
        // An account without a name is shown by its number, such as "1000".
        m_setup.userName = UserAccounts::accountName(uid).value_or(std::to_string(uid));
    }
    // Noted before the signals are connected, so `modelListChanged` can recognise the first change
    // from empty to filled.
    m_listWasEmpty = m_setup.model->processes().empty();
    countShownReading();
    connect(&m_secondTick, &SecondTick::ticked, this, &ProcessLumenoState::tick);
    connect(m_setup.model, &ProcessViewModel::processesChanged, this, &ProcessLumenoState::modelListChanged);
    // Writing either key is what refreshes the page: `setExpertMode` stores its value and emits
    // nothing itself.
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(kExpertModeKey) || key == QLatin1String(kLastScanKey)) emit pageChanged();
    });
}

ProcessLumenoState::~ProcessLumenoState() = default;

// --- pure rules

ProcessFamily ProcessLumenoState::familyOf(const ProcessGroup& group, const std::optional<QString>& frontmostID,
                                           const PidSet& dormantPIDs, const SystemProcessRule& rule)
{
    // The order of the tests decides. An application gets its family provisionally; a group
    // without a user process is then the system's, and one that sleeps entirely is dormant, even
    // when it is the frontmost application.
    ProcessFamily provisional = ProcessFamily::background;
    if (const std::optional<RunningApplication>& application = group.runningApp) {
        // Both identifiers must be present: two absent ones would otherwise compare equal and make
        // an unidentified application frontmost.
        const bool isFrontmost =
            application->bundleIdentifier && frontmostID && *application->bundleIdentifier == *frontmostID;
        provisional = isFrontmost || application->isRegular ? ProcessFamily::apps : ProcessFamily::background;
    }
    if (group.children.empty()) return ProcessFamily::system;
    // The page speaks of the user's programs: the system's sleepers (kernel threads, other accounts' daemons) are
    // the system's, never the user's "endormis".
    const bool hasUserProcess = std::any_of(group.children.begin(), group.children.end(),
                                            [&](const SystemProcess& p) { return !p.isSystemProcess(rule); });
    if (!hasUserProcess) return ProcessFamily::system;
    // All processes have to sleep: with three of four dormant the group keeps its provisional
    // family.
    if (!dormantPIDs.empty() && std::all_of(group.children.begin(), group.children.end(),
                                            [&](const SystemProcess& p) { return dormantPIDs.contains(p.pid); }))
        return ProcessFamily::dormant;
    return provisional;
}

ClassifiedSnapshot ProcessLumenoState::classify(const std::vector<ProcessGroup>& groups,
                                                const std::optional<QString>& frontmostID, const PidSet& dormantPIDs,
                                                const SystemProcessRule& rule, const ClassifiedSnapshot& shownBefore)
{
    ClassifiedSnapshot snapshot;
    for (const ProcessGroup& group : groups) {
        const ProcessFamily family = familyOf(group, frontmostID, dormantPIDs, rule);
        // Kept by id beside the lists, because the tally and the watch detector look families up
        // from the ungrouped list.
        snapshot.families.insert(group.id, family);
        switch (family) {
        case ProcessFamily::apps: snapshot.apps.push_back(group); break;
        case ProcessFamily::system: snapshot.system.push_back(group); break;
        case ProcessFamily::background: snapshot.background.push_back(group); break;
        case ProcessFamily::dormant: snapshot.dormant.push_back(group); break;
        }
    }
    // Applications and background programs go by footprint, system and dormant ones by processor
    // share. Each family is ordered against its own rows shown before, so rows hold their places
    // between captures.
    snapshot.apps = ordered(snapshot.apps, shownBefore.apps, byWeight);
    snapshot.background = ordered(snapshot.background, shownBefore.background, byWeight);
    snapshot.system = ordered(snapshot.system, shownBefore.system, byCpu);
    snapshot.dormant = ordered(snapshot.dormant, shownBefore.dormant, byCpu);
    snapshot.tally = ProcessClassifier::processTally(groups, snapshot.families);
    return snapshot;
}

QString ProcessLumenoState::relative(Date date, Date now)
{
    // Whole seconds, with a date in the future counted as zero, as after the clock was set back.
    // The divisions round down: 59 gives "il y a 59 s", 3599 gives "il y a 59 min" and 90000 gives
    // "il y a 1 j".
    const double elapsed = std::trunc(now.secondsSinceReference() - date.secondsSinceReference());
    const auto n = elapsed > 0 ? static_cast<std::int64_t>(elapsed) : std::int64_t{0};
    if (n < 60) return u"il y a %1 s"_s.arg(n);
    if (n < 3600) return u"il y a %1 min"_s.arg(n / 60);
    if (n < 86400) return u"il y a %1 h"_s.arg(n / 3600);
    return u"il y a %1 j"_s.arg(n / 86400);
}

// --- appearance and the clock

void ProcessLumenoState::appear()
{
    ProcessViewModel& model = *m_setup.model;
    model.startPolling();
    if (m_setup.surfaces) m_setup.surfaces->active = &model;
    // Read again at each appearance, so names and pins stored since the last one are picked up.
    m_knownNormal = m_learning.knownNormal();
    emit knownNormalChanged();
    m_pins = m_pinStore.pins();
    emit pinsChanged();
    Defaults& defaults = *m_setup.defaults;
    if (defaults.boolValue(kDebugScanSceneKey).value_or(false)) setScanning(true);
    if (const std::optional<std::string> debugFamily = defaults.stringValue(kDebugFamilyKey)) {
        // A text that names no family is ignored, and so is the applications family.
        // `setExpertMode` writes the stored setting, so expert mode stays on after this key is
        // gone.
        const std::optional<ProcessFamily> family = processFamilyFromString(QString::fromStdString(*debugFamily));
        if (family && *family != ProcessFamily::apps) {
            setFamFilter(*family);
            setExpertMode(true);
        }
    }
    // Coming back to the page keeps the frozen rows; a capture is made here only when no family
    // has any.
    if (m_snapshot.apps.empty() && m_snapshot.system.empty() && m_snapshot.background.empty() &&
        m_snapshot.dormant.empty())
        captureSnapshot();
    // Set anew at each appearance and consumed by the first tick that reaches it.
    m_quietCheckDue = m_setup.clock->steadyNow() + kQuietCheckDelay;
    m_secondTick.start();
}

void ProcessLumenoState::tick()
{
    m_currentTime = m_setup.clock->wallNow();
    // A tick held for a capture that has not landed by the next one shows its figures without it.
    const bool held = std::exchange(m_tickHeld, false);
    // A reading of the model shows at the first tick at least 3 s after the last refresh, with the stamp's reset to
    // its age: its figures, the stamp and any capture it brings make one change, so one frame.
    const auto now = m_setup.clock->steadyNow();
    // The check some seconds after the page appears runs on a tick too, so its capture shares the second's frame.
    const bool quietCheckDue = m_quietCheckDue && now >= *m_quietCheckDue;
    if (quietCheckDue) m_quietCheckDue.reset();
    const bool due = !m_lastLiveRefreshSteady || now - *m_lastLiveRefreshSteady >= kLiveRefreshInterval;
    // An unchanged poll date means there is nothing new to draw. The refresh stays due, so the
    // first tick after the next poll takes it.
    const bool showsReading = due && m_setup.model->lastPollDate() != m_shownReadingAt;
    // `readLive` emits nothing, unlike `refreshLive`: the signals wait for the end of the tick,
    // when the time and a possible capture are ready too.
    if (showsReading) readLive();
    const double age = m_currentTime.secondsSinceReference() - m_snapshotAt.secondsSinceReference();
    // Rows must not move under the pointer, during a close or while another capture is on its way.
    // `captureIsBehind` comes last because it walks all the groups, and it relies on the map
    // `readLive` has just filled.
    const bool behind = showsReading && age >= double(kBehindRecaptureAge.count()) && !m_hoveredID && !m_closing &&
                        !m_captureInFlight && captureIsBehind();
    if (behind || (quietCheckDue && noApplicationWorks())) {
        // Without a window source the capture lands inside this call and leaves nothing in flight,
        // so the signals go out below. Otherwise `applyCapture` sends them when it lands.
        captureSnapshot(ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::standard, 0.2, reduceMotion()));
        // The capture finds the frontmost application off the main thread: the second waits for it.
        if (m_captureInFlight) {
            m_tickHeld = true;
            return;
        }
    }
    emit timeChanged();
    if (showsReading || held) emit liveChanged();
}

Date ProcessLumenoState::measuredAt() const { return m_shownReadingAt; }

bool ProcessLumenoState::captureIsBehind() const
{
    // Before any reading the live map says nothing about what runs, so the snapshot cannot be
    // judged against it.
    if (!m_setup.model->hasReading()) return false;
    std::size_t captured = 0;
    for (const ProcessFamily family :
         {ProcessFamily::apps, ProcessFamily::system, ProcessFamily::background, ProcessFamily::dormant})
        for (const ProcessGroup& group : familyGroups(family)) {
            // One captured group missing from the live map settles it. If none is missing, the
            // counts decide: captured {a, b} against live {a, b, c} gives 2 against 3, so a new
            // group has come.
            if (!m_liveByID.contains(group.id)) return true;
            ++captured;
        }
    return captured != std::size_t(m_liveByID.size());
}

bool ProcessLumenoState::noApplicationWorks() const
{
    // True as well when the snapshot has no applications. The figures are those of the capture,
    // not the live ones.
    return std::none_of(m_snapshot.apps.begin(), m_snapshot.apps.end(),
                        [](const ProcessGroup& group) { return totalCpu(group) >= kQuietApplicationCpu; });
}

void ProcessLumenoState::modelListChanged()
{
    const bool isEmpty = m_setup.model->processes().empty();
    const bool filled = m_listWasEmpty && !isEmpty;
    m_listWasEmpty = isEmpty;
    // Serves a page that appeared before the model's first list: its first capture had nothing to
    // show. Once a family has rows, a refilled list no longer triggers a capture from here.
    if (filled && m_snapshot.apps.empty() && m_snapshot.system.empty() && m_snapshot.background.empty() &&
        m_snapshot.dormant.empty())
        captureSnapshot();
}

// --- the capture

void ProcessLumenoState::runInBackground(std::function<void()> work) const
{
    if (m_setup.background)
        m_setup.background(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

std::vector<ProcessGroup> ProcessLumenoState::regroup() const
{
    // Groups the model's list as it stands at the call, so two calls around a poll can differ.
    return ProcessGrouper::group(m_setup.model->processes(), m_setup.model->runningApplications(),
                                 m_setup.sources.rule.userUid);
}

void ProcessLumenoState::captureSnapshot(ProcessLumenoAnimation animation)
{
    // `m_captureInFlight` is both the flag and the animation to use. Requests made meanwhile join
    // the capture under way, and the last animation asked for wins.
    const bool asked = m_captureInFlight.has_value();
    m_captureInFlight = animation;
    if (asked) return;  // the capture under way reads the list when it lands
    std::shared_ptr<DesktopWindows> windows = m_setup.sources.windows;
    // Nobody can name the frontmost application, so the capture is applied at once and the
    // snapshot is ready when this returns.
    if (!windows) return applyCapture(std::nullopt);
    QPointer<ProcessLumenoState> self(this);
    // The application list and the roots are copied here, on the calling thread, so the worker
    // does not reach into the model.
    runInBackground(
        [self, windows, applications = m_setup.model->runningApplications(), roots = m_setup.sources.roots] {
            std::optional<QString> frontmostID;
            if (const std::optional<RunningApplication> front =
                    DesktopWorkspace::frontmostApplication(*windows, applications, roots))
                frontmostID = front->bundleIdentifier;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, frontmostID] {
                    if (self) self->applyCapture(frontmostID);
                },
                Qt::QueuedConnection);
        });
}

void ProcessLumenoState::applyCapture(std::optional<QString> frontmostID)
{
    const ProcessLumenoAnimation animation = m_captureInFlight.value_or(ProcessLumenoAnimation{});
    // Cleared before any signal goes out: a slot that asks for a capture then starts a new one
    // instead of joining one that has already landed.
    m_captureInFlight.reset();
    const ProcessViewModel& model = *m_setup.model;
    // Grouped when the capture lands, not when it was asked for, so processes that came or went in
    // between are right. Only the frontmost id is slightly older.
    const std::vector<ProcessGroup> groups = regroup();
    // The old snapshot goes in as the rows shown before and is replaced only once the new one is
    // built.
    m_snapshot = classify(groups, frontmostID, model.dormantPIDs(), m_setup.sources.rule, m_snapshot);
    // Before any reading the page waits; after one, applications it could not see are not shown as none.
    m_snapshot.appsKnown = !model.hasReading() || model.applicationsKnown();
    m_snapshotAt = m_setup.clock->wallNow();
    m_lastAnimation = animation;
    // Refills the live map from the same model list, so snapshot and live figures agree when the
    // signals below go out.
    refreshLive();
    // The watch is a background program; one that may be an unseen application's is not called so.
    m_watchCandidate = m_snapshot.appsKnown
                           ? ProcessWatchDetector::candidate(groups, m_snapshot.families, model.cpuHistory(),
                                                             m_knownNormal, m_setup.sources.rule)
                           : std::nullopt;
    emit snapshotChanged();
    emit watchChanged();
    // A tick that waited for this capture shows its time here. Its figures have already been
    // announced by `refreshLive`.
    if (std::exchange(m_tickHeld, false)) emit timeChanged();
}

void ProcessLumenoState::refreshLive()
{
    readLive();
    emit liveChanged();
}

void ProcessLumenoState::readLive()
{
    m_lastLiveRefresh = m_setup.clock->wallNow();
    // The interval between refreshes is measured on the steady clock, which a change of the system
    // time does not disturb.
    m_lastLiveRefreshSteady = m_setup.clock->steadyNow();
    m_shownReadingAt = m_setup.model->lastPollDate();
    // Counted with the reading, so the footer's active and zombie figures belong to the date it
    // shows.
    countShownReading();
    m_liveByID.clear();
    // The first group with an id wins; a later one with the same id is passed over.
    for (ProcessGroup& group : regroup())
        if (!m_liveByID.contains(group.id)) m_liveByID.insert(group.id, std::move(group));
}

void ProcessLumenoState::refreeze()
{
    captureSnapshot(ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::standard, 0.2, reduceMotion()));
}

const ProcessGroup& ProcessLumenoState::live(const ProcessGroup& group) const
{
    // The result refers either into the live map or to the argument itself. It is valid until the
    // next `readLive` clears the map, and no longer than the argument lives, so anything that
    // waits should copy it.
    const auto found = m_liveByID.constFind(group.id);
    return found == m_liveByID.constEnd() ? group : *found;
}

std::set<std::string> ProcessLumenoState::liveRelativeNames() const
{
    const std::vector<SystemProcess>& processes = m_setup.model->processes();
    return CloseBatch::liveRelativeNames(processes, m_setup.model->runningApplications(),
                                         ProcessScanOptimizer::orphanParentsIn(processes, m_setup.sources.sessionUid));
}

const std::vector<ProcessGroup>& ProcessLumenoState::familyGroups(ProcessFamily family) const
{
    switch (family) {
    case ProcessFamily::apps: return m_snapshot.apps;
    case ProcessFamily::system: return m_snapshot.system;
    case ProcessFamily::background: return m_snapshot.background;
    case ProcessFamily::dormant: return m_snapshot.dormant;
    }
    return kNoGroups;
}

// --- figures

double ProcessLumenoState::weightFraction(const ProcessGroup& group) const
{
    std::vector<ProcessGroup> applications;
    applications.reserve(m_snapshot.apps.size());
    // The applications are those of the snapshot, with the figures of the latest reading, so the
    // bar follows the live numbers without the list changing.
    for (const ProcessGroup& application : m_snapshot.apps) applications.push_back(live(application));
    return ProcessLumenoFigures::weightFraction(group, applications);
}

ProcessLumenoVerdict::Trend ProcessLumenoState::trend(const ProcessGroup& group) const
{
    return ProcessLumenoFigures::trend(group, m_setup.model->cpuHistory());
}

Date ProcessLumenoState::earliestStart(const ProcessGroup& group) const
{
    return ProcessLumenoFigures::earliestStart(group, m_snapshotAt);
}

std::vector<ProcessAnomaly> ProcessLumenoState::anomalies(const ProcessGroup& group) const
{
    return ProcessLumenoFigures::anomalies(group, m_setup.model->crashLoopNames(), m_setup.model->ramLeakPIDs());
}

QString ProcessLumenoState::ownerLabel(const ProcessGroup& group) const
{
    return ProcessLumenoFigures::ownerLabel(group, m_setup.userName);
}

// --- pins, names marked normal, relaunch

void ProcessLumenoState::togglePin(const ProcessGroup& group)
{
    m_pins = m_pinStore.toggle(group.id);
    // Clears what an earlier change left behind, which would otherwise animate the pin.
    m_lastAnimation = {};
    emit pinsChanged();
}

void ProcessLumenoState::markNormal(const ProcessGroup& group)
{
    // The name is what is remembered, so the mark holds for later groups with the same display
    // name. The watch below is matched by id, the group actually shown.
    m_knownNormal = m_learning.markNormal(group.displayName);
    emit knownNormalChanged();
    if (m_watchCandidate && m_watchCandidate->group.id == group.id) {
        m_watchCandidate.reset();
        m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::standard, 0.2, reduceMotion());
        emit watchChanged();
    }
}

void ProcessLumenoState::noteNormal(const ProcessGroup& group)
{
    markNormal(group);
    m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::standard, 0.16, reduceMotion());
    setNotedID(group.id);
    m_setup.clock->callAfter(std::chrono::milliseconds(1600), this, [this, id = group.id] {
        // Another group may have been noted within these 1.6 s. If A was noted and then B, the
        // timer of A finds B and leaves it alone.
        if (m_notedID != id) return;
        m_lastAnimation = {};
        setNotedID(std::nullopt);
    });
}

void ProcessLumenoState::relaunch(const ProcessGroup& group)
{
    // Without an identifier there is nothing to launch again, so the program is not asked to quit
    // either.
    if (!group.runningApp || !group.runningApp->bundleURL || !group.runningApp->bundleIdentifier) return;
    const RunningApplication& application = *group.runningApp;
    // The main process's identity, from the group or else the model's latest list.
    std::optional<SystemProcess> main;
    for (const SystemProcess& child : group.children)
        if (child.pid == application.processIdentifier) main = child;
    if (!main)
        for (const SystemProcess& process : m_setup.model->processes())
            if (process.pid == application.processIdentifier) main = process;
    std::unordered_set<std::int32_t> pids;
    for (const SystemProcess& child : group.children) pids.insert(child.pid);
    // Added even when the group does not list it, so that windows owned by the main process are
    // found too.
    pids.insert(application.processIdentifier);

    struct Request {
        std::shared_ptr<PinnedProcess> main;  // none: it had already ended
    };
    QPointer<ProcessLumenoState> self(this);
    const QString applicationID = *application.bundleIdentifier;
    runInBackground([self, signals_ = m_setup.sources.processSignals, windows = m_setup.sources.windows,
                     identity = main ? std::optional(identityOf(*main)) : std::nullopt, pids, applicationID] {
        Request request;
        // The pin is taken before anything is asked, so the later test of `hasEnded` is about this
        // very process. A pin that fails leaves `main` empty, which counts as already ended.
        if (identity && signals_) {
            Result<std::unique_ptr<PinnedProcess>> pinned = signals_->pin(*identity);
            if (pinned) {
                request.main = std::shared_ptr<PinnedProcess>(*std::move(pinned));
                if (windows)
                    DesktopWorkspace::requestTermination(*windows, pids, *request.main);
                else
                    (void)request.main->terminate();
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, request, windows, pids, applicationID] {
                if (!self) return;
                // The wait runs on the page's clock, from the main thread. The inner step uses
                // `self` without a test, so it relies on the clock dropping the call once its
                // context object is gone.
                self->m_setup.clock->callAfter(
                    kRelaunchDelay, self.data(), [self, request, windows, pids, applicationID] {
                        // Launched again only when the old process is gone. One still there after
                        // the delay is not started a second time; its window is brought forward
                        // instead.
                        if (!request.main || request.main->hasEnded()) {
                            ApplicationLauncher& launcher =
                                self->m_setup.launcher ? *self->m_setup.launcher : GioApplicationLauncher::system();
                            launcher.launch(applicationID, {});
                        } else if (windows) {
                            self->runInBackground([windows, pids] { windows->requestActivationOfWindow(pids); });
                        }
                    });
            },
            Qt::QueuedConnection);
    });
}

// --- the rest of the page's state

bool ProcessLumenoState::expertMode() const { return m_setup.defaults->boolValue(kExpertModeKey).value_or(false); }

void ProcessLumenoState::setExpertMode(bool expert)
{
    // An equal value is still written when the key was never stored, so choosing the default once
    // is recorded as a choice.
    if (expertMode() == expert && m_setup.defaults->contains(kExpertModeKey)) return;
    m_setup.defaults->setBool(kExpertModeKey, expert);
}

QString ProcessLumenoState::lastScanRaw() const
{
    return QString::fromStdString(m_setup.defaults->stringValue(kLastScanKey).value_or(std::string()));
}

void ProcessLumenoState::setFamFilter(ProcessFamily family)
{
    if (assign(m_famFilter, std::move(family))) emit pageChanged();
}

void ProcessLumenoState::setSelectedID(std::optional<QString> id)
{
    if (assign(m_selectedID, std::move(id))) emit pageChanged();
}

void ProcessLumenoState::setHoveredID(std::optional<QString> id)
{
    if (assign(m_hoveredID, std::move(id))) emit pageChanged();
}

void ProcessLumenoState::setExpandedID(std::optional<QString> id)
{
    if (assign(m_expandedID, std::move(id))) emit pageChanged();
}

void ProcessLumenoState::setChecked(QSet<QString> checked)
{
    if (assign(m_checked, std::move(checked))) emit pageChanged();
}

void ProcessLumenoState::setPageWidth(double width)
{
    if (assign(m_pageWidth, std::move(width))) emit pageChanged();
}

void ProcessLumenoState::setHoveredTile(std::optional<ProcessFamily> family)
{
    if (assign(m_hoveredTile, std::move(family))) emit pageChanged();
}

void ProcessLumenoState::setNotedID(std::optional<QString> id)
{
    if (assign(m_notedID, std::move(id))) emit pageChanged();
}

void ProcessLumenoState::setQuery(const QString& query)
{
    if (m_query == query) return;
    m_query = query;
    emit pageChanged();
}

void ProcessLumenoState::setScanning(bool scanning)
{
    if (m_scanning == scanning) return;
    m_scanning = scanning;
    // Set before the signal, so a slot that redraws on it reads the animation meant for this
    // change.
    m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::easeOut, 0.18, reduceMotion());
    emit pageChanged();
}

void ProcessLumenoState::setClosing(bool closing)
{
    if (m_closing == closing) return;
    m_closing = closing;
    m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::easeOut, 0.18, reduceMotion());
    emit pageChanged();
}

// --- closes

std::vector<ProcessGroup> ProcessLumenoState::bulkSelection() const
{
    std::vector<ProcessGroup> selection;
    // Walks the snapshot, so a ticked id whose group has left it is ignored. The groups returned
    // carry live figures, which `bulkMemoryText` adds up.
    for (const ProcessFamily family : kAllProcessFamilies)
        for (const ProcessGroup& group : familyGroups(family))
            if (m_checked.contains(group.id)) selection.push_back(live(group));
    return selection;
}

QString ProcessLumenoState::bulkCountText() const
{
    return ProcessLumenoClosing::selectedCount(static_cast<std::int64_t>(bulkSelection().size()));
}

QString ProcessLumenoState::bulkMemoryText() const
{
    std::uint64_t bytes = 0;
    for (const ProcessGroup& group : bulkSelection()) bytes += totalRam(group);
    return ProcessLumenoClosing::wouldFree(bytes);
}

void ProcessLumenoState::setBulkToClose(std::optional<std::vector<ProcessGroup>> groups)
{
    m_bulkToClose = std::move(groups);
    emit closeChanged();
}

void ProcessLumenoState::confirmBulkClose()
{
    if (!m_bulkToClose) return;
    // The batch works on its own copy, because the stored groups are cleared as soon as it has
    // started.
    std::vector<ProcessGroup> groups = *m_bulkToClose;
    runBulkClose(std::move(groups));
    setBulkToClose(std::nullopt);
}

void ProcessLumenoState::setScanResult(std::optional<ScanResult> result)
{
    m_scanResult = std::move(result);
    emit closeChanged();
}

std::vector<ProcessGroup> ProcessLumenoState::forceableGroups() const
{
    std::vector<ProcessGroup> groups;
    for (const Forceable& forceable : m_forceable) groups.push_back(forceable.group);
    return groups;
}

QStringList ProcessLumenoState::forceableNames() const
{
    QStringList names;
    for (const Forceable& forceable : m_forceable) names << forceable.group.displayName;
    return names;
}

void ProcessLumenoState::setConfirmForce(bool shown)
{
    if (m_confirmForce == shown) return;
    m_confirmForce = shown;
    emit closeChanged();
}

void ProcessLumenoState::dismissReport()
{
    m_closeReport.reset();
    // The pins of the survivors go with this list, so after a dismissal they can no longer be
    // forced from here.
    m_forceable.clear();
    emit closeChanged();
}

void ProcessLumenoState::countShownReading()
{
    const std::vector<SystemProcess>& processes = m_setup.model->processes();
    // Strictly above half a percent: 0.5 is not counted, 0.6 is.
    m_shownActive = std::count_if(processes.begin(), processes.end(),
                                  [](const SystemProcess& process) { return process.cpuPercent > 0.5; });
    m_shownZombies = std::count_if(processes.begin(), processes.end(),
                                   [](const SystemProcess& process) { return process.isZombie; });
}

ProcessLumenoClosing::Footer ProcessLumenoState::footer() const
{
    return ProcessLumenoClosing::footer(m_snapshot.totalProcess(), m_shownActive, m_snapshot.openApplications(),
                                        static_cast<std::int64_t>(m_setup.model->crashLoopNames().size()),
                                        m_shownZombies, m_pins.size(), relative(measuredAt()));
}

LightenSources ProcessLumenoState::batchSources() const
{
    // The page's own samplers and scanner: the re-check's first reading is the baseline of its processor shares.
    LightenSources sources = m_setup.sources;
    sources.newProbes = [probes = m_probes] { return probes; };
    return sources;
}

void ProcessLumenoState::runBulkClose(std::vector<ProcessGroup> groups)
{
    // The ticks go as the batch starts; `groups` is a separate copy and is not affected.
    setChecked({});
    auto batch = std::make_shared<Batch>();
    for (ProcessGroup& group : groups) {
        // A group that may not be quit is dropped without a line in the report.
        if (!group.canQuit(m_setup.sources.rule)) continue;
        // Applications are asked to quit one by one in `closeNextApplication`; the rest becomes
        // candidates for the re-check in `revalidate`.
        if (group.runningApp) {
            batch->applications.push_back(std::move(group));
            continue;
        }
        // Read before the group is moved into the candidate on the next statement. The live figure
        // is taken, since the group may have been picked some time ago.
        const std::uint64_t ram = totalRam(live(group));
        batch->candidates.push_back(SafeToCloseCandidate{.group = std::move(group),
                                                         .reason = u"sélection manuelle"_s,
                                                         .ramBytes = ram,
                                                         .category = SafeToCloseCategory::dormant,
                                                         .preChecked = false});
    }
    startBatch(std::move(batch));
}

void ProcessLumenoState::closeSelected(const QSet<QString>& ids)
{
    if (!m_scanResult) return;
    auto batch = std::make_shared<Batch>();
    // The candidates come from the kept result, with their full groups. Ids that match none are
    // ignored, and if none match at all the result stays where it is.
    for (const SafeToCloseCandidate& candidate : m_scanResult->candidates)
        if (ids.contains(candidate.group.id)) batch->candidates.push_back(candidate);
    if (batch->candidates.empty()) return;
    // Makes `revalidate` apply the scan's holds again and `finishBatch` store the date and the
    // memory freed.
    batch->remembersScan = true;
    m_scanResult.reset();
    emit closeChanged();
    startBatch(std::move(batch));
}

void ProcessLumenoState::startBatch(std::shared_ptr<Batch> batch)
{
    // Stays on until `finishBatch`, and keeps `tick` from recapturing for a changed list in the
    // meantime.
    setClosing(true);
    closeNextApplication(std::move(batch));
}

void ProcessLumenoState::closeNextApplication(std::shared_ptr<Batch> batch)
{
    // One application per step: each path below advances `next` exactly once before calling this
    // again, and the end of the list leads on to the candidates.
    if (batch->next == batch->applications.size()) return revalidate(std::move(batch));
    const ProcessGroup& group = batch->applications[batch->next];
    const ProcessGroup& current = live(group);
    std::optional<SystemProcess> main;
    // The main process is looked for in the live group, because the snapshot may still list one
    // that has ended. If it is not there, the application counts as already gone.
    for (const SystemProcess& child : current.children)
        if (child.pid == group.runningApp->processIdentifier) main = child;
    if (!main) {
        batch->report.alreadyGone.push_back(group.displayName);
        ++batch->next;
        return closeNextApplication(std::move(batch));
    }
    std::unordered_set<std::int32_t> pids;
    for (const SystemProcess& child : current.children) pids.insert(child.pid);

    struct Sent {
        std::shared_ptr<PinnedProcess> main;  // none: it had ended already
        bool accepted = false;
    };
    QPointer<ProcessLumenoState> self(this);
    runInBackground([self, batch, signals_ = m_setup.sources.processSignals, windows = m_setup.sources.windows,
                     identity = identityOf(*main), pids] {
        Sent sent;
        // A setup without signals yields an error here, so it takes the same path as a pin that
        // failed.
        if (Result<std::unique_ptr<PinnedProcess>> pinned =
                signals_ ? signals_->pin(identity)
                         : Result<std::unique_ptr<PinnedProcess>>(Error{ErrorCode::notFound, 0, "no signals"})) {
            sent.main = std::shared_ptr<PinnedProcess>(*std::move(pinned));
            sent.accepted = windows ? DesktopWorkspace::requestTermination(*windows, pids, *sent.main)
                                    : static_cast<bool>(sent.main->terminate());
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, batch, sent] {
                if (!self) return;
                // Looked up again through the shared batch, which keeps the group alive across
                // threads; `next` does not move while an application is awaited.
                const ProcessGroup& group = batch->applications[batch->next];
                if (!sent.main) {
                    batch->report.alreadyGone.push_back(group.displayName);
                    ++batch->next;
                    return self->closeNextApplication(batch);
                }
                // The application gets `kApplicationWait` to end by itself before it is judged.
                self->m_setup.clock->callAfter(kApplicationWait, self.data(), [self, batch, sent] {
                    const ProcessGroup& group = batch->applications[batch->next];
                    // Whether it ended is asked first, so one that is gone counts as closed even
                    // if the request was refused. Alive after an accepted request, it becomes a
                    // survivor with its pin and can be forced. Alive after a refusal, it is
                    // reported without a force offer.
                    if (sent.main->hasEnded()) {
                        batch->report.closed.push_back({group.displayName, totalRam(self->live(group))});
                    } else if (sent.accepted) {
                        batch->report.failed.push_back({group.displayName, CloseFailureReason::stillAlive});
                        batch->survivors.push_back({group, sent.main});
                    } else {
                        batch->report.failed.push_back({group.displayName, CloseFailureReason::permissionDenied});
                    }
                    ++batch->next;
                    self->closeNextApplication(batch);
                });
            },
            Qt::QueuedConnection);
    });
}

void ProcessLumenoState::revalidate(std::shared_ptr<Batch> batch)
{
    if (batch->candidates.empty()) return finishBatch(std::move(batch));
    std::set<std::string> knownNormal;
    for (const QString& name : std::as_const(m_knownNormal)) knownNormal.insert(name.toStdString());
    // The scan's own offers are held back by what holds them now; what the user picked by hand is the user's call.
    auto* closeBatch =
        new CloseBatch(batch->candidates, std::move(knownNormal), batchSources(), *m_setup.clock, kApplicationWait,
                       this, batch->remembersScan ? CloseBatch::Holds::recheck : CloseBatch::Holds::leftToTheUser);
    QPointer<CloseBatch> guard(closeBatch);
    // These results are added after those of the applications, so one report covers both stages.
    closeBatch->start([this, batch, guard](CloseReport report) {
        for (CloseReport::Closed& closed : report.closed) batch->report.closed.push_back(std::move(closed));
        for (CloseReport::Failed& failed : report.failed) batch->report.failed.push_back(std::move(failed));
        for (QString& gone : report.alreadyGone) batch->report.alreadyGone.push_back(std::move(gone));
        if (guard) {
            // The survivors are taken out before the batch object goes. `deleteLater` rather than
            // `delete`, because this code runs inside a call made by that object.
            for (CloseBatch::Survivor& survivor : guard->takeSurvivors())
                batch->survivors.push_back({std::move(survivor.group), std::move(survivor.mainProcess)});
            guard->deleteLater();
        }
        finishBatch(batch);
    });
}

void ProcessLumenoState::finishBatch(std::shared_ptr<Batch> batch)
{
    for (Forceable& survivor : batch->survivors) m_forceable.push_back(std::move(survivor));
    // Set directly instead of through `setClosing`, which would emit before the report is in
    // place. The signals below then show the end of the close and its report together.
    m_closing = false;
    m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::easeOut, 0.2, reduceMotion());
    m_closeReport = batch->report;
    if (batch->remembersScan) {
        // Only closed programs count: two of 200 and 300 bytes store 500, whatever failed beside
        // them. A scan that freed nothing still stores its date with 0.
        std::uint64_t freed = 0;
        for (const CloseReport::Closed& closed : batch->report.closed) freed += closed.ramBytes;
        m_setup.defaults->setString(kLastScanKey,
                                    ProcessLumenoClosing::lastScanValue(m_setup.clock->wallNow(), freed).toStdString());
    }
    emit pageChanged();
    emit closeChanged();
    recaptureLater();
}

void ProcessLumenoState::recaptureLater()
{
    // A capture made at once could still find the closed programs in the model's list, so it
    // waits.
    m_setup.clock->callAfter(kRecaptureDelay, this, [this] {
        captureSnapshot(ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::easeInOut, 0.25, reduceMotion()));
    });
}

void ProcessLumenoState::forceClose()
{
    // Taking the list out empties it, so a second call finds nothing to force and the offer
    // disappears while this one runs.
    auto groups = std::make_shared<std::vector<Forceable>>(std::exchange(m_forceable, {}));
    emit closeChanged();
    if (groups->empty() || !m_closeReport) return;
    // The report is passed on as a copy, the base on which the final one is built.
    forceNext(std::move(groups), 0, *m_closeReport, std::make_shared<CloseReport>());
}

void ProcessLumenoState::forceNext(std::shared_ptr<std::vector<Forceable>> groups, std::size_t index, CloseReport old,
                                   std::shared_ptr<CloseReport> fresh)
{
    // Builds the final report once all groups are through. If A was still alive, B was refused and
    // A is now forced, A moves to the closed lines while B keeps its failure. Names are compared
    // because a failure carries no id.
    if (index == groups->size()) {
        CloseReport report;
        report.closed = old.closed;
        for (const CloseReport::Closed& closed : fresh->closed) report.closed.push_back(closed);
        for (const CloseReport::Failed& failed : old.failed) {
            const bool forced = std::any_of(groups->begin(), groups->end(), [&](const Forceable& forceable) {
                return forceable.group.displayName == failed.name;
            });
            if (!forced) report.failed.push_back(failed);
        }
        for (const CloseReport::Failed& failed : fresh->failed) report.failed.push_back(failed);
        report.alreadyGone = old.alreadyGone;
        m_closeReport = std::move(report);
        m_lastAnimation = ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::standard, 0.2, reduceMotion());
        emit closeChanged();
        return recaptureLater();
    }
    const Forceable& forceable = (*groups)[index];
    if (!forceable.group.runningApp || !forceable.mainProcess) return forceNext(groups, index + 1, old, fresh);
    QPointer<ProcessLumenoState> self(this);
    // The pin of the batch: an application that ended since is recorded closed, and a reused pid is never hit.
    runInBackground([self, groups, index, old, fresh, main = forceable.mainProcess] {
        // The outcome of the kill is not read here: whether the process has ended after
        // `kForceWait` decides the line.
        if (!main->hasEnded()) (void)main->kill();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, groups, index, old, fresh, main] {
                if (!self) return;
                self->m_setup.clock->callAfter(kForceWait, self.data(), [self, groups, index, old, fresh, main] {
                    const ProcessGroup& group = (*groups)[index].group;
                    if (main->hasEnded())
                        fresh->closed.push_back({group.displayName, totalRam(self->live(group))});
                    else
                        fresh->failed.push_back({group.displayName, CloseFailureReason::stillAlive});
                    // The next group starts only after this one has been judged, so `fresh` has a
                    // single writer at a time.
                    self->forceNext(groups, index + 1, old, fresh);
                });
            },
            Qt::QueuedConnection);
    });
}

// --- the safe-to-close scan

void ProcessLumenoState::runScan()
{
    ProcessScanOptimizer::ScanInputs inputs;
    // The system family is left out, so its groups do not reach the judgement as candidates.
    for (const ProcessFamily family : {ProcessFamily::apps, ProcessFamily::background, ProcessFamily::dormant})
        // The groups as the model's latest reading has them: the one the surroundings are read against.
        for (const ProcessGroup& group : familyGroups(family)) inputs.groups.push_back(live(group));
    std::vector<std::int32_t> pids;
    for (const ProcessGroup& group : inputs.groups)
        for (const SystemProcess& child : group.children) pids.push_back(child.pid);
    for (const QString& name : std::as_const(m_knownNormal)) inputs.knownNormal.insert(name.toStdString());
    // All that comes from the model is read here, on the main thread and in one go, so it belongs
    // to the same reading as the groups.
    inputs.dormantPIDs = m_setup.model->dormantPIDs();
    inputs.liveProcessNames = liveRelativeNames();
    inputs.orphanParents =
        ProcessScanOptimizer::orphanParentsIn(m_setup.model->processes(), m_setup.sources.sessionUid);
    inputs.rule = m_setup.sources.rule;
    setScanning(true);

    // Two windows side by side; the last to end hands the inputs to the judgement on the main thread.
    struct Run {
        ProcessScanOptimizer::ScanInputs inputs;
        // One arrival per job started below. A further job must raise this number, or the
        // judgement would run without its answer.
        int pending = 3;  // network, disk, frontmost
    };
    auto run = std::make_shared<Run>();
    run->inputs = std::move(inputs);
    QPointer<ProcessLumenoState> self(this);
    const auto arrive = [self, run] {
        // Plain arithmetic is enough because arrivals run one after another on the main thread: 3
        // goes to 2, then 1, and the third arrival reaches 0 and judges. If the page is gone,
        // nothing is judged.
        if (--run->pending > 0 || !self) return;
        ScanResult result = ProcessScanOptimizer::scan(run->inputs);
        self->m_scanResult = std::move(result);
        // Set directly rather than through `setScanning`, so the end of the scan and its result
        // are both in place before either signal.
        self->m_scanning = false;
        self->m_lastAnimation =
            ProcessLumenoAnimation::of(ProcessLumenoAnimation::Curve::easeOut, 0.18, self->reduceMotion());
        emit self->closeChanged();
        emit self->pageChanged();
    };
    const auto onMain = [](std::function<void()> work) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    };
    std::shared_ptr<ActivityProbes> probes = m_probes;
    runInBackground([probes, run, arrive, onMain] {
        // The window is in milliseconds and handed over in whole seconds, rounded down: 2500 would
        // be passed as 2.
        const bool measurable = probes->beginNetwork(static_cast<int>(kScanWindow.count() / 1000));
        NetworkActivityResult network =
            measurable ? probes->finishNetwork(kScanNetworkThreshold) : NetworkActivityResult::unavailable();
        onMain([run, arrive, network = std::move(network)] {
            run->inputs.networkMeasured = network.measured;
            // Pids are taken only from a successful measure. Without one the set is empty and the
            // flag above says why, so an empty set is not mistaken for a quiet network.
            run->inputs.networkActivePIDs = network.measured ? network.activePIDs : PidSet{};
            arrive();
        });
    });
    runInBackground([self, probes, pids, run, arrive, onMain] {
        // The first reading is the baseline; the second, after the window, tells what was active
        // in between. Both use the same pids.
        probes->beginDisk(pids);
        onMain([self, probes, pids, run, arrive, onMain] {
            if (!self) return;
            // The window is waited out on the clock, which holds no worker thread, and the second
            // reading then goes back to the background.
            self->m_setup.clock->callAfter(kScanWindow, self.data(), [self, probes, pids, run, arrive, onMain] {
                self->runInBackground([probes, pids, run, arrive, onMain] {
                    PidSet active = probes->finishDisk(pids, kScanDiskThreshold);
                    onMain([run, arrive, active = std::move(active)] {
                        run->inputs.diskActivePIDs = active;
                        arrive();
                    });
                });
            });
        });
    });
    // Copies of the applications and of the process list go with the job, so a poll during the
    // scan cannot change them under the worker. `judged` is computed here too, before the other
    // jobs can write to `run->inputs`.
    runInBackground([sources = m_setup.sources, applications = m_setup.model->runningApplications(),
                     reading = m_setup.model->processes(), judged = LightenSurroundings::judgedIn(run->inputs.groups),
                     run, arrive, onMain] {
        std::optional<QString> frontmostID;
        if (sources.windows)
            if (const auto front =
                    DesktopWorkspace::frontmostApplication(*sources.windows, applications, sources.roots))
                frontmostID = front->bundleIdentifier;
        LightenSurroundings surroundings = LightenSurroundings::read(sources, judged);
        onMain([run, arrive, frontmostID, reading, surroundings = std::move(surroundings)] {
            run->inputs.frontmostBundleID = frontmostID;
            // The surroundings are applied against the list copied at the start, the one the
            // groups were taken from, even if the model has polled since.
            surroundings.applyTo(run->inputs, reading);
            arrive();
        });
    });
}

QString ProcessLumenoState::quitMessage() const
{
    const std::optional<ProcessGroup>& group = model().groupToQuit();
    // Without a group there is nothing to leave behind, so the message gets an empty list and
    // `*group` is not touched.
    return ProcessLumenoClosing::quitMessage(
        group, group ? ProcessScanOptimizer::leftBehind(*group, model().processes()) : std::vector<SystemProcess>{});
}
