/*
 * Drives the lighten flow from scan to report, as a chain of main-thread steps with the slow
 * measures done on pool threads. A scan gathers its data in one ScanPass, shared by the callbacks
 * in flight; m_scanPass names the current pass, and callbacks holding another one drop their work.
 * The network and disk measures run side by side and meet in observationPartDone, which lets
 * crossCheck judge and publish. Closing is handed to a CloseBatch, recognised by m_closeBatch in
 * the same manner. Setters signal after storing, and the phase is set last when results or a
 * report are published, so its listeners find the rest in place.
 */
#include "V5LightenScan.h"

#include "Defaults/Defaults.h"
#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessViewModel.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <utility>

using namespace Qt::StringLiterals;

QString toString(V5LightenPhase::Kind kind)
{
    switch (kind) {
    case V5LightenPhase::Kind::scanning: return u"scanning"_s;
    case V5LightenPhase::Kind::idle: return u"idle"_s;
    case V5LightenPhase::Kind::results: return u"results"_s;
    case V5LightenPhase::Kind::confirming: return u"confirming"_s;
    case V5LightenPhase::Kind::closing: return u"closing"_s;
    case V5LightenPhase::Kind::report: return u"report"_s;
    }
    return {};
}

// What one scan captured at its inventory, and what its observation measured so far.
struct V5LightenScan::ScanPass {
    // The pass can outlast the model, so this is tested again after the waits, before the scan
    // goes on.
    QPointer<ProcessViewModel> model;
    std::vector<ProcessGroup> groups;
    std::vector<RunningApplication> applications;
    std::vector<std::int32_t> pids;
    std::vector<SystemProcess> reading;  // the whole table the groups come from
    PidSet dormant;
    std::set<std::string> knownNormal;
    std::set<std::string> liveNames;
    PidSet orphanParents;
    // Shared with the worker lambdas, which copy the pointer: the probes stay alive until a
    // running measure returns, even if the pass has been dropped meanwhile.
    std::shared_ptr<ActivityProbes> probes;

    std::chrono::steady_clock::time_point observationStart;
    bool isTicking = false;
    std::optional<QString> frontmostBundleID;
    LightenSurroundings surroundings;
    // Unset means still measuring, while an empty set means measured with nothing active.
    // observationPartDone depends on that difference to know when both parts are in.
    std::optional<PidSet> diskActive;
    std::optional<NetworkActivityResult> network;
};

V5LightenScan::V5LightenScan(LightenSources sources, const Clock& clock, const Defaults& defaults, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_clock(clock), m_defaults(defaults)
{}

V5LightenScan::~V5LightenScan() = default;

template <class Work, class Then>
void V5LightenScan::offMainThread(const std::shared_ptr<ScanPass>& pass, Work work, Then then)
{
    QPointer<V5LightenScan> self(this);
    QThreadPool::globalInstance()->start([self, pass, work = std::move(work), then = std::move(then)]() mutable {
        auto value = work();
        // Posted to the application object rather than to the flow, which may be destroyed while
        // the worker runs. The worker only carries the guarded pointer along; it is tested and
        // used on the main thread, where the flow lives. A value arriving for a dropped pass is
        // discarded here, so the then functions need no check of their own.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, pass, then = std::move(then), value = std::move(value)]() mutable {
                if (self && self->isCurrent(pass)) then(*self, pass, std::move(value));
            },
            Qt::QueuedConnection);
    });
}

// ---- Published state

void V5LightenScan::setPhase(V5LightenPhase phase)
{
    if (phase == m_phase) return;
    m_phase = phase;
    emit phaseChanged();
}

void V5LightenScan::setResult(std::optional<ScanResult> result)
{
    // Only empty replacing empty counts as no change. Two full results are not compared, so
    // storing one signals even if its content is the same.
    if (!result && !m_result) return;
    m_result = std::move(result);
    emit resultChanged();
}

void V5LightenScan::setReport(std::optional<CloseReport> report)
{
    if (!report && !m_report) return;
    m_report = std::move(report);
    emit reportChanged();
}

void V5LightenScan::setSelection(std::set<QString> selection)
{
    if (selection == m_selection) return;
    m_selection = std::move(selection);
    emit selectionChanged();
}

void V5LightenScan::setObservationProgress(std::optional<double> progress)
{
    if (progress == m_observationProgress) return;
    m_observationProgress = progress;
    emit observationProgressChanged();
}

void V5LightenScan::setDormancyEstablished(bool established)
{
    if (established == m_dormancyEstablished) return;
    m_dormancyEstablished = established;
    emit dormancyEstablishedChanged();
}

QVariant V5LightenScan::observationProgressValue() const
{
    return m_observationProgress ? QVariant(*m_observationProgress) : QVariant();
}

QStringList V5LightenScan::selectionList() const { return QStringList(m_selection.begin(), m_selection.end()); }

std::vector<SafeToCloseCandidate> V5LightenScan::selectedCandidates() const
{
    std::vector<SafeToCloseCandidate> selected;
    if (!m_result) return selected;
    // Walks the result instead of the set, which gives the result's order and leaves out ids that
    // match no candidate.
    for (const SafeToCloseCandidate& candidate : m_result->candidates)
        if (m_selection.contains(candidate.group.id)) selected.push_back(candidate);
    return selected;
}

std::uint64_t V5LightenScan::selectedBytes() const
{
    std::uint64_t bytes = 0;
    for (const SafeToCloseCandidate& candidate : selectedCandidates()) bytes += candidate.ramBytes;
    return bytes;
}

std::set<QString> V5LightenScan::defaultSelection(const std::vector<SafeToCloseCandidate>& candidates)
{
    std::set<QString> ids;
    // Two conditions must hold: the candidate's own preChecked flag and one of these two families.
    // A dormant program or an updater starts unticked even when it is flagged.
    for (const SafeToCloseCandidate& candidate : candidates)
        if (candidate.preChecked &&
            (candidate.category == SafeToCloseCategory::orphan || candidate.category == SafeToCloseCategory::leftover))
            ids.insert(candidate.group.id);
    return ids;
}

std::set<std::string> V5LightenScan::knownNormalNames(const Defaults& defaults)
{
    std::set<std::string> names;
    const std::optional<nlohmann::json> stored = defaults.value(kKnownNormalKey);
    if (!stored || !stored->is_array()) return names;
    // Lower-casing goes through QString so that accented letters are folded too, which a byte-wise
    // conversion would miss. Entries differing only by case become one name in the set.
    for (const nlohmann::json& entry : *stored)
        if (entry.is_string()) names.insert(QString::fromStdString(entry.get<std::string>()).toLower().toStdString());
    return names;
}

// The bar speaks only of what a scan judged with the session's facts read (windows, selections, players, sockets):
// a plain reading knows none of them, and a fact not read is no proof that nothing holds a program.
int V5LightenScan::safeGestureCount() const
{
    const bool showsResult = m_phase.is(V5LightenPhase::Kind::results) || m_phase.is(V5LightenPhase::Kind::confirming);
    return m_result && showsResult ? static_cast<int>(m_result->candidates.size()) : 0;
}

// ---- Gestures

void V5LightenScan::toggle(const QString& id)
{
    // Works on a copy because setSelection compares with the stored set: edited in place, the two
    // would be equal and selectionChanged would not be emitted. erase returns 0 when the id was
    // not ticked, and that is the case to insert it.
    std::set<QString> selection = m_selection;
    if (!selection.erase(id)) selection.insert(id);
    setSelection(std::move(selection));
}

void V5LightenScan::selectAll()
{
    // Without a result the set stays empty, so the call clears the selection.
    std::set<QString> ids;
    if (m_result)
        for (const SafeToCloseCandidate& candidate : m_result->candidates) ids.insert(candidate.group.id);
    setSelection(std::move(ids));
}

void V5LightenScan::askConfirmation()
{
    if (!m_selection.empty()) setPhase(V5LightenPhase::of(V5LightenPhase::Kind::confirming));
}

void V5LightenScan::dismiss()
{
    // Dropping the pass first makes isCurrent false for pending ticks and worker results, so none
    // of them can publish over the cleared state. The phase changes last, once result, report and
    // selection are empty.
    m_scanPass.reset();
    endCloseBatch();
    setResult(std::nullopt);
    setReport(std::nullopt);
    setSelection({});
    setObservationProgress(std::nullopt);
    setPhase(V5LightenPhase::of(V5LightenPhase::Kind::idle));
}

void V5LightenScan::endCloseBatch()
{
    if (!m_closeBatch) return;
    m_closeBatch->stop();
    // Deletion is deferred because this also runs inside the batch's own completion callback,
    // where deleting it at once would destroy the object still making the call. Clearing the
    // pointer is what makes a late report from this batch unrecognised.
    m_closeBatch->deleteLater();
    m_closeBatch = nullptr;
}

// ---- Scan

void V5LightenScan::scan(ProcessViewModel& model)
{
    if (m_phase.is(V5LightenPhase::Kind::scanning) || m_phase.is(V5LightenPhase::Kind::closing)) return;
    setReport(std::nullopt);
    setSelection({});
    setResult(std::nullopt);
    setPhase(V5LightenPhase::scanning(V5LightenStep::inventory));

    // The inventory works on what the model already holds: nothing is read here.
    auto pass = std::make_shared<ScanPass>();
    pass->model = &model;
    pass->applications = model.runningApplications();
    pass->groups = ProcessGrouper::group(model.processes(), pass->applications, m_sources.rule.userUid);
    // Flattens the groups into one pid list, which the disk probe receives both at its start and
    // at its end.
    for (const ProcessGroup& group : pass->groups)
        for (const SystemProcess& child : group.children) pass->pids.push_back(child.pid);
    pass->reading = model.processes();
    pass->dormant = model.dormantPIDs();
    // An empty dormant set is read as dormancy not yet established, not as proof that nothing is
    // dormant.
    setDormancyEstablished(!pass->dormant.empty());
    pass->knownNormal = knownNormalNames(m_defaults);
    pass->orphanParents = ProcessScanOptimizer::orphanParentsIn(model.processes(), m_sources.sessionUid);
    pass->liveNames = CloseBatch::liveRelativeNames(model.processes(), pass->applications, pass->orphanParents);
    pass->probes = m_sources.newProbes();
    // From here isCurrent accepts this pass alone. It has to be set before observe is queued,
    // since observe begins with that check.
    m_scanPass = pass;
    // Queued so that the inventory step stays published for a turn of the event loop; called
    // directly, observe would replace it before this method returned.
    QMetaObject::invokeMethod(
        this, [this, pass] { observe(pass); }, Qt::QueuedConnection);
}

void V5LightenScan::observe(const std::shared_ptr<ScanPass>& pass)
{
    if (!isCurrent(pass)) return;
    if (!pass->model) return dismiss();  // the process list is gone: nothing to publish
    setPhase(V5LightenPhase::scanning(V5LightenStep::observation));
    setObservationProgress(0.0);
    pass->observationStart = m_clock.steadyNow();
    pass->isTicking = true;
    m_clock.callAfter(kTickInterval, this, [this, pass] { tick(pass); });

    // The network probe takes whole seconds: 3000 ms gives 3, and a window of 3500 ms would also
    // give 3.
    const int seconds = static_cast<int>(kObservationWindow.count() / 1000);
    // A probe that cannot begin still yields a value, marked as unavailable. Without it
    // pass->network would stay unset and the scan would never leave the observation step.
    offMainThread(
        pass,
        [probes = pass->probes, seconds] {
            return probes->beginNetwork(seconds) ? probes->finishNetwork(CloseBatch::kNetworkThreshold)
                                                 : NetworkActivityResult::unavailable();
        },
        [](V5LightenScan& self, const std::shared_ptr<ScanPass>& current, NetworkActivityResult network) {
            current->network = std::move(network);
            self.observationPartDone(current);
        });
    // The disk measure has two halves: beginDisk here, finishDisk after the window. The frontmost
    // application and the surroundings are read between them, on the same worker, so the main
    // thread does not wait for those readings.
    offMainThread(
        pass,
        [probes = pass->probes, pids = pass->pids, sources = m_sources, applications = pass->applications,
         judged = LightenSurroundings::judgedIn(pass->groups)] {
            probes->beginDisk(pids);
            std::optional<QString> frontmost;
            if (sources.windows)
                if (const auto front =
                        DesktopWorkspace::frontmostApplication(*sources.windows, applications, sources.roots))
                    frontmost = front->bundleIdentifier;
            return std::make_pair(frontmost, LightenSurroundings::read(sources, judged));
        },
        [](V5LightenScan& self, const std::shared_ptr<ScanPass>& current,
           std::pair<std::optional<QString>, LightenSurroundings> found) {
            current->frontmostBundleID = std::move(found.first);
            current->surroundings = std::move(found.second);
            // The window is counted from this callback, after the readings, not from
            // observationStart. If the readings took 1 s, the disk measure would end about 4 s
            // after the start, with the progress already withdrawn. The wait is left to the clock,
            // so it occupies no pool thread, and the pass is checked again since dismiss may have
            // run meanwhile.
            self.m_clock.callAfter(kObservationWindow, &self, [&self, current] {
                if (!self.isCurrent(current)) return;
                self.offMainThread(
                    current,
                    [probes = current->probes, pids = current->pids] {
                        return probes->finishDisk(pids, CloseBatch::kDiskThreshold);
                    },
                    [](V5LightenScan& scan, const std::shared_ptr<ScanPass>& latest, PidSet disk) {
                        latest->diskActive = std::move(disk);
                        scan.observationPartDone(latest);
                    });
            });
        });
}

void V5LightenScan::tick(const std::shared_ptr<ScanPass>& pass)
{
    if (!isCurrent(pass) || !pass->isTicking) return;
    const std::chrono::duration<double> elapsed = m_clock.steadyNow() - pass->observationStart;
    const std::chrono::duration<double> window = kObservationWindow;
    // At the end of the window the progress is withdrawn rather than held at 1, and no further
    // tick is scheduled. Before that the fraction is elapsed over window: 1.5 s of 3 s publishes
    // 0.5.
    if (elapsed >= window) {
        pass->isTicking = false;
        return setObservationProgress(std::nullopt);
    }
    setObservationProgress(elapsed / window);
    m_clock.callAfter(kTickInterval, this, [this, pass] { tick(pass); });
}

void V5LightenScan::observationPartDone(const std::shared_ptr<ScanPass>& pass)
{
    // Called once by each measure, in either order: the first call returns here and the second
    // carries on. Both arrive on the main thread, so the two fields need no lock.
    if (!pass->network || !pass->diskActive) return;
    // Both measures may be in before the window has run out on the ticking side. A tick already
    // scheduled then finds the flag cleared and cannot bring the progress back.
    pass->isTicking = false;
    setObservationProgress(std::nullopt);
    if (!pass->model) return dismiss();
    crossCheck(pass);
}

void V5LightenScan::crossCheck(const std::shared_ptr<ScanPass>& pass)
{
    setPhase(V5LightenPhase::scanning(V5LightenStep::crosscheck));
    ProcessScanOptimizer::ScanInputs inputs{
        .groups = pass->groups,
        .frontmostBundleID = pass->frontmostBundleID,
        .knownNormal = pass->knownNormal,
        .dormantPIDs = pass->dormant,
        .networkActivePIDs = pass->network->activePIDs,
        .diskActivePIDs = *pass->diskActive,
        .networkMeasured = pass->network->measured,
        .liveProcessNames = pass->liveNames,
        .orphanParents = pass->orphanParents,
        .rule = m_sources.rule,
    };
    // The surroundings have to be applied before the scan, which judges the inputs as they stand
    // at that moment. They are given the whole process table, not just the grouped programs.
    pass->surroundings.applyTo(inputs, pass->reading);
    ScanResult result = ProcessScanOptimizer::scan(inputs);
    m_scanPass.reset();
    // Computed before the result is moved into the member, because the local candidates must not
    // be read after that.
    std::set<QString> selection = defaultSelection(result.candidates);
    setResult(std::move(result));
    setSelection(std::move(selection));
    setPhase(V5LightenPhase::of(V5LightenPhase::Kind::results));
    // The guard asks for confirmation straight away, but only with something ticked by default. It
    // is off when the setting is absent. Listeners still see the results phase first, then
    // confirming.
    if (m_defaults.boolValue(kGuardKey).value_or(false) && !m_selection.empty())
        setPhase(V5LightenPhase::of(V5LightenPhase::Kind::confirming));
}

// ---- Close

void V5LightenScan::closeSelected(ProcessViewModel& model)
{
    // The batch gets its own list of candidates, so later changes to the selection or the result
    // do not alter what it closes.
    std::vector<SafeToCloseCandidate> candidates = selectedCandidates();
    if (candidates.empty()) return;
    setPhase(V5LightenPhase::of(V5LightenPhase::Kind::closing));
    endCloseBatch();
    auto* batch =
        new CloseBatch(std::move(candidates), knownNormalNames(m_defaults), m_sources, m_clock, kApplicationWait, this);
    // Stored before start, because the completion callback recognises its batch by this pointer.
    m_closeBatch = batch;
    QPointer<ProcessViewModel> list(&model);
    batch->start([this, batch, list](CloseReport report) {
        // A batch that was dismissed or replaced no longer matches, and its report is dropped.
        if (m_closeBatch != batch) return;
        endCloseBatch();
        if (!list) return dismiss();  // the process list is gone: nothing to publish
        // The report is stored before the phase announces it. Result and selection are kept
        // through the report and cleared by the next scan or by dismiss.
        setReport(std::move(report));
        setPhase(V5LightenPhase::of(V5LightenPhase::Kind::report));
    });
}
