/*
 * Joins the process model, the lighten flow and the agent's memory figures into one QObject and
 * hands its state to the view as QVariantMaps. Changes of the list, of the memory facts or of the
 * lighten phase, and a five-second clock, lead to rebuild(), which emits presentationChanged only
 * when something shown differs. User actions go the other way, to ProcessViewModel or
 * V5LightenScan, whose signals bring the result back. Queued timers are not cancelled: each
 * captures a generation number and does nothing once that counter has moved on.
 */
#include "V5ProcessPage.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/State/V5ShellState.h"
#include "Notifications/UiNotificationCenter.h"

#include "V5LightenPresentation.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QThreadPool>
#include <QVariantList>

#include <cmath>

using namespace Qt::StringLiterals;

// Setup must carry a model, a clock and defaults, which are used without a check. The connection,
// the notifications, the origin facts and the background runner may be empty, and the methods that
// use them have a fallback. The last step builds a first presentation, so the view has something
// to read before the page appears.
V5ProcessPage::V5ProcessPage(const Setup& setup, QObject* parent)
    : QObject(parent), m_model(setup.model), m_clock(*setup.clock), m_defaults(*setup.defaults),
      m_connection(setup.connection), m_notifications(setup.notifications), m_originFacts(setup.originFacts),
      m_background(setup.background),
      m_lighten(std::make_unique<V5LightenScan>(setup.lightenSources, *setup.clock, *setup.defaults)),
      m_now(setup.clock->wallNow())
{
    // The page owns the flow through a unique_ptr. Without this call the QML engine could claim a
    // parentless object that an invokable returns to it, and delete it a second time.
    QQmlEngine::setObjectOwnership(m_lighten.get(), QQmlEngine::CppOwnership);
    // A reading's processes, poll date, paused set and processors are signalled before its list, which closes
    // every reading (an empty one too, so the first completes the page) and every other change of the list: the
    // page is built once, from the whole reading, never from half of it.
    connect(m_model, &ProcessViewModel::displayedGroupsChanged, this, [this] { rebuild(true); });
    // The agent's sample is read for its memory pressure and size only.
    if (m_connection)
        connect(m_connection, &AgentConnection::metricsChanged, this, [this] {
            // A sample with the same pressure and total memory stops here, so it costs one
            // comparison and no rebuild.
            if (memoryFacts() != m_memoryFacts) rebuild();
        });

    connect(m_model, &ProcessViewModel::showQuitConfirmationChanged, this, &V5ProcessPage::quitChanged);
    connect(m_model, &ProcessViewModel::groupToQuitChanged, this, &V5ProcessPage::quitChanged);
    connect(m_model, &ProcessViewModel::pendingQuitChanged, this, &V5ProcessPage::pendingChanged);
    connect(m_model, &ProcessViewModel::quitOutcomeChanged, this, &V5ProcessPage::outcomeChanged);
    connect(this, &V5ProcessPage::quitChanged, this, &V5ProcessPage::noteSheetOpen);
    // The signals cascade: a new presentation or selection refreshes the essential view, and that
    // refreshes the complete view, while a search reaches the complete view alone. Emit the
    // highest signal that applies; adding a lower one would make the view read its map twice.
    connect(this, &V5ProcessPage::presentationChanged, this, &V5ProcessPage::essentialChanged);
    connect(this, &V5ProcessPage::selectedGroupIDChanged, this, &V5ProcessPage::essentialChanged);
    connect(this, &V5ProcessPage::essentialChanged, this, &V5ProcessPage::completeChanged);
    connect(this, &V5ProcessPage::searchChanged, this, &V5ProcessPage::completeChanged);
    connect(m_model, &ProcessViewModel::sortModeChanged, this, &V5ProcessPage::sortModeChanged);
    connect(m_model, &ProcessViewModel::showSystemProcessesChanged, this, &V5ProcessPage::showSystemProcessesChanged);
    // The signals share one pointer-to-member type, which lets a single loop connect them.
    // phaseChanged is connected again below for work the others do not need.
    for (auto signal : {&V5LightenScan::phaseChanged, &V5LightenScan::resultChanged, &V5LightenScan::selectionChanged,
                        &V5LightenScan::reportChanged, &V5LightenScan::dormancyEstablishedChanged})
        connect(m_lighten.get(), signal, this, &V5ProcessPage::lightenViewChanged);
    // A phase change can open or close the lighten sheet and change safeGestureCount(), which
    // rebuild() copies into the presentation.
    connect(m_lighten.get(), &V5LightenScan::phaseChanged, this, [this] {
        emit lightenChanged();
        noteSheetOpen();
        rebuild();
    });
    rebuild();
}

// The order matters. Clearing the flag keeps disappear() from starting the waiting debug scan.
// disappear() may then raise signals whose listeners read the lighten flow, so it runs while
// m_lighten still exists.
V5ProcessPage::~V5ProcessPage()
{
    m_debugScanWaiting = false;  // no flow is left to run it
    disappear();
    // The flow goes first: a close pass it started publishes into nothing.
    m_lighten.reset();
}

// The search only filters the rows of completeForView(), so the presentation is not rebuilt.
void V5ProcessPage::setSearch(const QString& search)
{
    if (search == m_search) return;
    m_search = search;
    emit searchChanged();
}

// The id is not checked against the list. The view getters work out what the selection means each
// time they read, so an id whose program has gone can stay here.
void V5ProcessPage::setSelectedGroupID(std::optional<QString> id)
{
    if (id == m_selectedGroupID) return;
    m_selectedGroupID = std::move(id);
    emit selectedGroupIDChanged();
}

// An empty text stands for no selection, which a plain QString could not express otherwise.
void V5ProcessPage::setSelectedGroupIDText(const QString& id)
{
    setSelectedGroupID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

// Starts polling, the page clock and the outcome's wait for one showing. A repeated call does
// nothing until disappear() has run.
void V5ProcessPage::appear()
{
    if (m_isShown) return;
    m_isShown = true;
    m_model->startPolling();
    // No tick moves m_now while the page is hidden, so it is refreshed before the rebuild;
    // otherwise the first age shown would be counted from an old time.
    m_now = m_clock.wallNow();
    rebuild();
    // Keeps a single clock running. If the page is hidden and shown again within 5 s, the first
    // tick is still queued: had it captured 1, disappear() made the counter 2 and this line makes
    // it 3, so only the new tick goes on.
    const std::uint64_t generation = ++m_clockGeneration;
    m_clock.callAfter(V5ProcessFrame::kClockInterval, this, [this, generation] { tickClock(generation); });
    armOutcomeWait();
    // A key that was never set counts as false.
    if (m_defaults.boolValue(V5ProcessFrame::kDebugLightenKey).value_or(false)) {
        m_debugScanWaiting = true;
        const std::uint64_t debug = ++m_debugGeneration;
        // The generation rejects a wait left from an earlier showing, and the flag rejects one
        // whose scan has already been started.
        m_clock.callAfter(V5ProcessFrame::kDebugLightenDelay, this, [this, debug] {
            if (debug == m_debugGeneration && m_debugScanWaiting) runDebugScan();
        });
    }
}

// m_isShown goes false first, so a signal raised by the steps below finds a hidden page and arms
// no new wait. Raising the two generations retires the clock tick and the outcome timer still
// queued.
void V5ProcessPage::disappear()
{
    if (!m_isShown) return;
    m_isShown = false;
    ++m_clockGeneration;
    m_model->stopPolling();
    ++m_outcomeGeneration;
    if (m_model->quitOutcome()) m_model->setQuitOutcome(std::nullopt);
    // The wait for the debug scan ends early, not its scan.
    if (m_debugScanWaiting) runDebugScan();
}

// Reached from the timer or early from disappear(). The flag and the generation change before the
// scan starts, so a timer still queued cannot start a second one.
void V5ProcessPage::runDebugScan()
{
    m_debugScanWaiting = false;
    ++m_debugGeneration;
    if (m_lighten) m_lighten->scan(*m_model);
}

// Each tick queues the next one, so returning early ends the chain until appear() starts another.
void V5ProcessPage::tickClock(std::uint64_t generation)
{
    if (generation != m_clockGeneration || !m_isShown) return;
    // Read before m_now moves, so the comparison below has the rows as last shown. When rebuild()
    // returns true, its presentationChanged has already led to completeChanged, and a second
    // signal is not needed.
    const std::vector<V5ProcessComplete::IdentityRow> identity = clockedIdentity();
    m_now = m_clock.wallNow();
    // The inspector's start time is the other text the clock moves; it alone is shown again when only it changed.
    if (!rebuild() && clockedIdentity() != identity) emit completeChanged();
    m_clock.callAfter(V5ProcessFrame::kClockInterval, this, [this, generation] { tickClock(generation); });
}

// Without a connection, or before its first sample, default facts are returned and the page is
// built all the same.
V5ProcessPage::MemoryFacts V5ProcessPage::memoryFacts() const
{
    if (!m_connection || !m_connection->metrics()) return {};
    return {m_connection->metrics()->memory.pressureLevel, m_connection->metrics()->memory.totalBytes};
}

// Builds a complete presentation from the model, the memory facts and m_now, and replaces the
// shown one only if they differ. Returns true when presentationChanged was emitted. Pass
// listChanged when the model's list has signalled: essentialChanged then goes out even if the
// presentations compare equal.
bool V5ProcessPage::rebuild(bool listChanged)
{
    // Stored before the build, so the metrics handler compares the next sample with the facts used
    // here.
    m_memoryFacts = memoryFacts();
    // "En pause" is for stopped processes: an idle one only sleeps.
    V5ProcessPresentation next = V5ProcessPresentation::build(
        m_model->displayedGroups(), V5ProcessPresentation::stoppedPIDs(m_model->processes()),
        m_model->hasReading() ? std::optional(m_model->lastPollDate()) : std::nullopt, m_memoryFacts.pressure, m_now,
        m_model->activeProcessorCount(), m_model->rule(), m_memoryFacts.physicalBytes);
    // The bar counts what the lighten sheet offers, never a program the sheet would keep.
    next.safeGestures = m_lighten ? m_lighten->safeGestureCount() : 0;
    // Plates and rows keep their places and cells against shares that only trade by a hair.
    next.holdAgainst(m_presentation);
    // The clock moves `now` at each tick; when it is all that moved and the age it shows reads the same, nothing
    // shown changed.
    const QString shownAge = m_presentation.freshness();
    // shownAge was taken above with the old time. Copying the new time in makes the times equal,
    // so the test below is decided by the content and the age text alone. It also keeps the stored
    // time current when the method returns early.
    m_presentation.now = next.now;
    if (next == m_presentation && next.freshness() == shownAge) {
        // A row's origin follows every change of the list, even one the presentation does not show.
        if (listChanged) emit essentialChanged();
        return false;
    }
    m_presentation = std::move(next);
    emit presentationChanged();
    return true;
}

// The inspector's identity rows as of m_now, or none when nothing is selected or inspected() finds
// no program. Two empty results compare equal, so without an inspected program a tick emits
// nothing for these rows.
std::vector<V5ProcessComplete::IdentityRow> V5ProcessPage::clockedIdentity() const
{
    if (!m_selectedGroupID) return {};
    const std::optional<V5ProcessComplete::Inspected> inspected =
        V5ProcessComplete::inspected(m_presentation, m_model->displayedGroups(), m_selectedGroupID);
    return inspected ? V5ProcessComplete::identityRows(inspected->group, m_now)
                     : std::vector<V5ProcessComplete::IdentityRow>{};
}

void V5ProcessPage::outcomeChanged()
{
    emit quitChanged();
    armOutcomeWait();
}

// A sentence lives 6 s from when it is set or from when the page shows it; a newer sentence starts its own wait.
void V5ProcessPage::armOutcomeWait()
{
    // Raised even when no wait follows, so hiding the page or clearing the outcome also retires
    // the timer of the previous sentence.
    const std::uint64_t generation = ++m_outcomeGeneration;
    if (!m_isShown || !m_model->quitOutcome()) return;
    m_clock.callAfter(V5ProcessFrame::kOutcomeLifetime, this, [this, generation] {
        if (generation == m_outcomeGeneration) m_model->setQuitOutcome(std::nullopt);
    });
}

// Each change of the pending quit starts a new generation, so a tick left from a cancelled quit
// cannot drive the countdown of the next one. undoSecondsChanged goes out at once because the
// first tick may be a whole second away.
void V5ProcessPage::pendingChanged()
{
    const std::uint64_t generation = ++m_undoGeneration;
    emit quitChanged();
    emit undoSecondsChanged();
    if (m_model->pendingQuit()) scheduleUndoTick(generation);
}

// The banner is redrawn at each whole second since the quit's start, until the window has ended.
void V5ProcessPage::scheduleUndoTick(std::uint64_t generation)
{
    // The chain ends by itself: no tick is queued once the quit is gone, a newer change has taken
    // over or the countdown reads 0.
    const auto& pending = m_model->pendingQuit();
    if (!pending || generation != m_undoGeneration || undoSeconds() == 0) return;
    const double elapsed =
        std::max(0.0, m_clock.wallNow().secondsSinceReference() - pending->startedAt.secondsSinceReference());
    // Aims at the next whole second of elapsed time instead of waiting a flat second, so late
    // timers do not add up. With 2.3 s elapsed, floor gives 2 and the wait is 0.7 s; at exactly
    // 2.0 s it is 1 s.
    const double toNext = std::floor(elapsed) + 1 - elapsed;
    // A remainder under half a millisecond would round to 0; waiting at least 1 ms lets the clock
    // move past the boundary.
    const auto delay = std::chrono::milliseconds(std::max<std::int64_t>(1, std::llround(toNext * 1000)));
    m_clock.callAfter(delay, this, [this, generation] {
        if (generation != m_undoGeneration) return;
        emit undoSecondsChanged();
        scheduleUndoTick(generation);
    });
}

// Several signals lead here for the same state, so the last one is remembered and sheetOpenChanged
// goes out only when it flips.
void V5ProcessPage::noteSheetOpen()
{
    const bool open = isSheetOpen();
    if (open == m_wasSheetOpen) return;
    m_wasSheetOpen = open;
    emit sheetOpenChanged();
}

void V5ProcessPage::startLighten()
{
    // Tested again here because a click can arrive after the flow has become busy.
    if (!lightenEnabled()) return;
    m_lighten->scan(*m_model);
}

void V5ProcessPage::dismissLighten() { m_lighten->dismiss(); }

void V5ProcessPage::confirmQuit() { m_model->confirmQuit(); }
void V5ProcessPage::cancelQuit() { m_model->cancelQuit(); }
void V5ProcessPage::cancelPendingQuit() { m_model->cancelPendingQuit(); }

// QML reads these keys by name, here and in the other maps of this class: renaming one compiles
// but breaks the view.
QVariantMap V5ProcessPage::quitSheetForView() const
{
    const V5ConfirmationSheet sheet = quitSheet();
    return {{u"title"_s, sheet.title},
            {u"subject"_s, sheet.subject},
            {u"consequence"_s, sheet.consequence},
            {u"confirmLabel"_s, sheet.confirmLabel},
            {u"isDestructive"_s, sheet.isDestructive}};
}

V5ProcessFrame::Banner V5ProcessPage::banner() const
{
    return V5ProcessFrame::banner(m_model->pendingQuit().has_value(), m_model->quitOutcome().has_value());
}

QString V5ProcessPage::bannerKind() const
{
    // There is no default case, so the compiler can warn when a Banner value is added.
    switch (banner()) {
    case V5ProcessFrame::Banner::undo: return u"undo"_s;
    case V5ProcessFrame::Banner::outcome: return u"outcome"_s;
    case V5ProcessFrame::Banner::none: break;
    }
    return u"none"_s;
}

QString V5ProcessPage::undoMessage() const
{
    const auto& pending = m_model->pendingQuit();
    return pending ? V5ProcessFrame::undoMessage(pending->group) : QString();
}

// Reads the clock itself and not m_now, which moves only every 5 s and would freeze the countdown.
// The result lies between 0 and 5, so the cast to int loses nothing. It is 0 both without a
// pending quit and once the window has ended.
int V5ProcessPage::undoSeconds() const
{
    const auto& pending = m_model->pendingQuit();
    if (!pending) return 0;
    return static_cast<int>(V5ProcessFrame::undoSecondsRemaining(pending->startedAt, m_clock.wallNow()));
}

QString V5ProcessPage::pendingQuitID() const
{
    const auto& pending = m_model->pendingQuit();
    return pending ? pending->id.toString(QUuid::WithoutBraces) : QString();
}

namespace {
// Common keys of a program for the signature, the focus and the shortlist. A missing reason
// becomes an invalid QVariant, which QML reads as undefined; shortlist rows add reasonText, where
// it is an empty string.
QVariantMap rankMap(const V5ProcessRank& rank)
{
    return {{u"id"_s, rank.id},
            {u"name"_s, rank.name},
            {u"cpuShare"_s, rank.cpuShare},
            {u"memoryShare"_s, rank.memoryShare},
            {u"cpuPercent"_s, rank.cpuPercent},
            {u"ramBytes"_s, QVariant::fromValue<qulonglong>(rank.ramBytes)},
            {u"cost"_s, rank.cost},
            {u"reason"_s, rank.reason ? QVariant(*rank.reason) : QVariant()},
            {u"isSystem"_s, rank.isSystem},
            {u"isDormant"_s, rank.isDormant},
            {u"cells"_s, rank.cells},
            {u"leading"_s, rank.leads()}};
}

// A role other than secondary is passed on as "quiet".
QVariantMap actionMap(const V5ProcessRank& rank)
{
    const V5ProcessEssential::Action action = V5ProcessEssential::action(rank);
    return {{u"isQuit"_s, action.isQuit},
            {u"title"_s, action.title},
            {u"role"_s, action.role == V5ProcessEssential::Action::Role::secondary ? u"secondary"_s : u"quiet"_s},
            {u"accessibilityLabel"_s, action.accessibilityLabel}};
}

QString emphasisName(V5ProcessEmphasis emphasis) { return toString(emphasis); }
}  // namespace

QVariantMap V5ProcessPage::essentialLayout(double width) const
{
    const V5ProcessEssential::Layout layout = V5ProcessEssential::layout(width);
    return {{u"isWide"_s, layout.isWide},
            {u"contentWidth"_s, layout.contentWidth},
            {u"columnWidth"_s, layout.columnWidth},
            {u"signatureWidth"_s, layout.signatureWidth},
            {u"sideWidth"_s, layout.sideWidth}};
}

// Built afresh at each read from m_presentation, the selection and the model's current groups.
// Nothing is cached, so essentialChanged must be emitted whenever one of these inputs changes what
// is shown.
QVariantMap V5ProcessPage::essentialForView() const
{
    const V5ProcessPresentation& p = m_presentation;
    const V5ProcessState state = p.state();
    QVariantMap view{{u"stateTitle"_s, V5ProcessEssential::stateTitle(state)},
                     {u"badgeStatus"_s, static_cast<int>(V5ProcessEssential::stateBadge(state))},
                     {u"freshness"_s, p.freshness()},
                     {u"detail"_s, p.detail()},
                     {u"scope"_s, p.scopeOrEmpty()}};
    QVariantList signature;
    for (const V5ProcessRank& rank : p.signature()) signature.append(rankMap(rank));
    view.insert(u"signature"_s, signature);
    view.insert(u"isLoading"_s, !p.scanIsComplete);
    view.insert(u"isEmpty"_s, p.scanIsComplete && signature.isEmpty());
    // An empty signature counts as empty only once the scan is complete; before that the view is
    // loading. The "empty" key exists in this case alone, so QML has to check isEmpty first.
    if (p.scanIsComplete && signature.isEmpty()) {
        const V5ProcessComplete::EmptyState empty = V5ProcessComplete::emptyState({});
        view.insert(u"empty"_s, QVariantMap{{u"title"_s, empty.title}, {u"message"_s, empty.message}});
    }
    // The key is inserted in both branches: without a focus QML finds an empty map and not
    // undefined.
    if (const std::optional<V5ProcessRank> focus = V5ProcessEssential::focusRank(p, m_selectedGroupID)) {
        QVariantMap map = rankMap(*focus);
        map.insert(u"costLine"_s, V5ProcessEssential::costLine(*focus));
        map.insert(u"action"_s, actionMap(*focus));
        view.insert(u"focus"_s, map);
    } else {
        view.insert(u"focus"_s, QVariantMap());
    }
    QVariantList legend;
    for (const V5ProcessEssential::LegendEntry& entry : V5ProcessEssential::legend())
        legend.append(QVariantMap{{u"label"_s, entry.label}, {u"emphasis"_s, emphasisName(entry.emphasis)}});
    view.insert(u"legend"_s, legend);

    switch (V5ProcessEssential::watchContent(p)) {
    case V5ProcessEssential::WatchContent::loading: view.insert(u"watch"_s, u"loading"_s); break;
    case V5ProcessEssential::WatchContent::nothingToWatch: view.insert(u"watch"_s, u"nothing"_s); break;
    case V5ProcessEssential::WatchContent::signalRows: view.insert(u"watch"_s, u"rows"_s); break;
    }
    QVariantList signalRows;
    for (const V5ProcessSignal& signal : p.pageSignals())
        signalRows.append(QVariantMap{
            {u"title"_s, signal.title}, {u"detail"_s, signal.detail}, {u"status"_s, static_cast<int>(signal.status)}});
    view.insert(u"signals"_s, signalRows);

    const std::optional<QString> unfolded = V5ProcessEssential::unfoldedRow(p, m_selectedGroupID);
    QVariantList shortlist;
    for (const V5ProcessRank& rank : p.essential()) {
        QVariantMap row = rankMap(rank);
        // An empty optional never equals an id, so without an unfolded row they all stay folded.
        const bool isUnfolded = unfolded == rank.id;
        row.insert(u"reasonText"_s, rank.reason.value_or(QString()));
        row.insert(u"action"_s, actionMap(rank));
        row.insert(u"isUnfolded"_s, isUnfolded);
        row.insert(u"hint"_s, V5ProcessEssential::rowHint(isUnfolded));
        // Explanation, origin and question are added to an unfolded row only, which spares the
        // group and package lookups for the folded ones.
        if (isUnfolded) {
            row.insert(u"explanation"_s, rank.isOwn ? V5ProcessComplete::explanation(rank).text
                                                    : V5ProcessEssential::explanation(rank.name));
            // Stays empty when the group has left the list or the origin has no answer yet. When a
            // package lookup lands, essentialChanged makes the view read this map again.
            QString origin;
            if (const std::optional<ProcessGroup> group =
                    V5ProcessEssential::quitTarget(rank, m_model->displayedGroups()))
                origin = V5ProcessEssential::origin(*group, originFacts()).value_or(QString());
            row.insert(u"origin"_s, origin);
            // front() requires that questions() returns at least one entry for any name.
            row.insert(u"question"_s, V5ProcessEssential::questions(rank.name).front());
        }
        shortlist.append(row);
    }
    view.insert(u"shortlist"_s, shortlist);
    return view;
}

// Gathers the facts about this system on the first call unless Setup supplied them, and keeps them
// for later calls.
V5ProcessEssential::OriginFacts V5ProcessPage::originFacts() const
{
    if (!m_originFacts)
        m_originFacts =
            std::make_shared<const V5ProcessEssential::OriginFacts>(V5ProcessEssential::OriginFacts::ofThisSystem());
    // Only a copy is changed. packagedAnswer() needs the original isPackaged for its background
    // job; replacing it in the shared facts would make the lookup call itself. The replacement
    // captures this, so the returned facts must not outlive the page.
    V5ProcessEssential::OriginFacts facts = *m_originFacts;
    if (facts.isPackaged) facts.isPackaged = [this](const std::string& path) { return packagedAnswer(path); };
    return facts;
}

// Never waits for a lookup: nullopt means not known yet. The first call for a path records it in
// m_packagedAsked and starts a job, and calls made while it runs return nullopt without starting
// another. When the answer lands, essentialChanged makes the view ask again, and the path is then
// found in m_packaged.
std::optional<bool> V5ProcessPage::packagedAnswer(const std::string& path) const
{
    if (const auto found = m_packaged.find(path); found != m_packaged.end()) return found->second;
    if (!m_packagedAsked.insert(path).second) return std::nullopt;
    // The index reads every package's file list the first time: never on the main thread.
    const auto background = m_background ? m_background : [](std::function<void()> job) {
        QThreadPool::globalInstance()->start(std::move(job));
    };
    // The answers are a cache the view getters fill as they read: the page itself changes only when one lands.
    const QPointer<V5ProcessPage> self(const_cast<V5ProcessPage*>(this));
    // The job works on its own copy of the path and a shared hold on the facts, so both survive
    // the page. It carries the QPointer along but does not test it, since the page could be
    // destroyed on its own thread in between.
    background([self, facts = m_originFacts, path] {
        // A lookup without an answer is stored as not packaged, so the path is not asked about
        // again at each redraw.
        const bool packaged = facts->isPackaged(path).value_or(false);
        // Posted to qApp because the page may be gone by then. The queued call runs on the
        // application's thread, where the page is tested and both caches are changed, so they need
        // no lock.
        QMetaObject::invokeMethod(
            qApp,
            [self, path, packaged] {
                if (!self) return;
                self->m_packagedAsked.erase(path);
                self->m_packaged[path] = packaged;
                emit self->essentialChanged();
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}

// Runs the action shown on a program's row: a quit is requested from the model, and anything else
// selects the program. An id that is no longer ranked is ignored.
void V5ProcessPage::actOn(const QString& id)
{
    // Works on a copy, so rank stays valid even if the calls below lead to a new m_presentation.
    const std::vector<V5ProcessRank> ranks = m_presentation.ranks;
    const auto rank = std::find_if(ranks.begin(), ranks.end(), [&](const V5ProcessRank& r) { return r.id == id; });
    if (rank == ranks.end()) return;
    if (!V5ProcessEssential::action(*rank).isQuit) {
        setSelectedGroupID(rank->id);
        return;
    }
    // The group is looked up in the model's current list, so a program that has gone since the
    // last presentation gets no request.
    if (const std::optional<ProcessGroup> group = V5ProcessEssential::quitTarget(*rank, m_model->displayedGroups()))
        m_model->requestQuit(*group);
}

void V5ProcessPage::toggleRow(const QString& id)
{
    setSelectedGroupID(V5ProcessEssential::toggledSelection(id, m_selectedGroupID));
}

void V5ProcessPage::setShell(V5ShellState* shell) { m_shell = shell; }

// The assistant is opened before the question is posted, so a listener set up by the opening can
// already receive it. Without a shell the question is posted all the same.
void V5ProcessPage::ask(const QString& question)
{
    if (question.isEmpty()) return;
    if (m_shell) m_shell->openAssistant();
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    center.post(V5DashboardNotifications::aiQuery, question);
}

namespace {
QString roleName(V5LightenFooter::Role role)
{
    switch (role) {
    case V5LightenFooter::Role::primary: return u"primary"_s;
    case V5LightenFooter::Role::secondary: return u"secondary"_s;
    case V5LightenFooter::Role::destructive: return u"destructive"_s;
    }
    return u"secondary"_s;
}

// lightenAct() compares these same words, and lightenKey() passes them straight to it. A new Act
// needs a word here and a branch there, or its button does nothing.
QString actName(V5LightenFooter::Act act)
{
    switch (act) {
    case V5LightenFooter::Act::close: return u"close"_s;
    case V5LightenFooter::Act::askConfirmation: return u"askConfirmation"_s;
    case V5LightenFooter::Act::back: return u"back"_s;
    case V5LightenFooter::Act::closeNow: return u"closeNow"_s;
    }
    return u"close"_s;
}
}  // namespace

// Collects all the lighten sheet can show, whatever the phase: sections, tally, empty state,
// confirmation and footer. Only the report depends on the flow having one.
QVariantMap V5ProcessPage::lightenViewForView() const
{
    const V5LightenScan& flow = *m_lighten;
    const std::set<QString>& selection = flow.selection();
    QVariantList sections;
    // The view's list keeps the order of groupedCandidates(), which is what the index given to
    // toggleFamily() counts.
    for (const V5LightenResults::Section& section : V5LightenResults::groupedCandidates(flow.result())) {
        QVariantList items;
        for (const SafeToCloseCandidate& candidate : section.items)
            items.append(QVariantMap{{u"id"_s, candidate.group.id},
                                     {u"name"_s, candidate.group.displayName},
                                     {u"reason"_s, candidate.reason},
                                     {u"memory"_s, V5LightenResults::memoryText(candidate.ramBytes)},
                                     {u"isSelected"_s, V5LightenResults::isSelected(candidate, selection)},
                                     {u"accessibilityLabel"_s, V5LightenResults::rowAccessibilityLabel(candidate)}});
        sections.append(QVariantMap{{u"heading"_s, V5LightenPresentation::categoryHeading(
                                                       section.category, static_cast<int>(section.items.size()))},
                                    {u"buttonLabel"_s, V5LightenResults::familyButtonLabel(section, selection)},
                                    {u"items"_s, items}});
    }
    const V5LightenResults::Tally tally = V5LightenResults::tally(flow.result(), selection, flow.selectedBytes());
    const V5LightenResults::EmptyState empty = V5LightenResults::emptyState(flow.dormancyEstablished());
    QVariantMap view{{u"sections"_s, sections},
                     {u"hasCandidates"_s, V5LightenResults::hasCandidates(flow.result())},
                     {u"networkMeasured"_s, flow.result() && flow.result()->networkMeasured},
                     {u"showsNote"_s, V5LightenResults::cautionNote(flow.result()).has_value()},
                     {u"networkNote"_s, V5LightenResults::cautionNote(flow.result()).value_or(QString())},
                     {u"tally"_s, QVariantMap{{u"figure"_s, tally.figure},
                                              {u"isLit"_s, tally.isLit},
                                              {u"summary"_s, tally.summary},
                                              {u"selectAllEnabled"_s, tally.selectAllEnabled},
                                              {u"deselectAllEnabled"_s, tally.deselectAllEnabled}}},
                     {u"empty"_s, QVariantMap{{u"isSettled"_s, empty.isSettled},
                                              {u"title"_s, empty.title},
                                              {u"message"_s, empty.message},
                                              {u"actionLabel"_s, empty.actionLabel}}}};

    QVariantList chosen;
    int restarting = 0;
    // One pass fills the confirmation's list and counts the candidates marked as restarting, which
    // the consequence sentence needs as a number.
    for (const SafeToCloseCandidate& candidate : flow.selectedCandidates()) {
        restarting += candidate.restarts ? 1 : 0;
        chosen.append(QVariantMap{{u"id"_s, candidate.group.id},
                                  {u"name"_s, candidate.group.displayName},
                                  {u"memory"_s, V5LightenResults::memoryText(candidate.ramBytes)}});
    }
    const int count = static_cast<int>(selection.size());
    view.insert(u"confirmation"_s,
                QVariantMap{{u"summary"_s, V5LightenPresentation::selectionSummary(count, flow.selectedBytes())},
                            {u"consequence"_s,
                             V5LightenPresentation::confirmationConsequence(count, flow.selectedBytes(), restarting)},
                            {u"items"_s, chosen}});

    // The key is absent until the flow has a report, so QML must test for it before reading the
    // headline or the cards.
    if (flow.report()) {
        const V5LightenFooter::Report report = V5LightenFooter::report(*flow.report());
        QVariantList cards;
        for (const V5LightenFooter::ReportCard& card : report.cards) {
            QVariantList rows;
            for (const V5LightenFooter::ReportRow& row : card.rows)
                rows.append(QVariantMap{
                    {u"name"_s, row.name}, {u"detail"_s, row.detail}, {u"status"_s, static_cast<int>(row.status)}});
            cards.append(QVariantMap{{u"title"_s, card.title}, {u"rows"_s, rows}});
        }
        view.insert(
            u"report"_s,
            QVariantMap{{u"headline"_s, report.headline}, {u"isSuccess"_s, report.isSuccess}, {u"cards"_s, cards}});
    }

    QVariantList footer;
    // The buttons follow from the phase and the number of selected programs alone, the same two
    // inputs lightenKey() uses.
    for (const V5LightenFooter::Button& button : V5LightenFooter::buttons(flow.phase(), selection.size()))
        footer.append(QVariantMap{{u"label"_s, button.label},
                                  {u"role"_s, roleName(button.role)},
                                  {u"isFlowAccent"_s, button.accent == V5LightenFooter::Accent::flow},
                                  {u"isEnabled"_s, button.isEnabled},
                                  {u"act"_s, actName(button.act)}});
    view.insert(u"footer"_s, footer);
    return view;
}

// Takes a section's position in the list of lightenViewForView(). The sections are grouped again
// from the current result, so an index kept from a longer, older list may no longer exist; it is
// then ignored.
void V5ProcessPage::toggleFamily(int index)
{
    const std::vector<V5LightenResults::Section> sections = V5LightenResults::groupedCandidates(m_lighten->result());
    if (index < 0 || static_cast<std::size_t>(index) >= sections.size()) return;
    m_lighten->setSelection(
        V5LightenResults::toggled(sections[static_cast<std::size_t>(index)], m_lighten->selection()));
}

void V5ProcessPage::deselectAll() { m_lighten->setSelection({}); }

void V5ProcessPage::rescan() { m_lighten->scan(*m_model); }

// Carries out a word from actName(); any other word does nothing.
void V5ProcessPage::lightenAct(const QString& act)
{
    if (act == u"close"_s) {
        m_lighten->dismiss();
    } else if (act == u"askConfirmation"_s) {
        m_lighten->askConfirmation();
    } else if (act == u"back"_s) {
        // back() may give no phase, and the flow then stays where it is.
        if (const std::optional<V5LightenPhase> phase = V5LightenFooter::back(m_lighten->phase()))
            m_lighten->setPhase(*phase);
    } else if (act == u"closeNow"_s) {
        m_lighten->closeSelected(*m_model);
    }
}

// A key press becomes an act and goes through lightenAct(), so it runs the same code as a click on
// the matching button. When keyAct() finds no act for the phase and the selection, the key is
// ignored.
void V5ProcessPage::lightenKey(bool isReturn)
{
    if (const std::optional<V5LightenFooter::Act> act =
            V5LightenFooter::keyAct(m_lighten->phase(), m_lighten->selection().size(), isReturn))
        lightenAct(actName(*act));
}

QVariantMap V5ProcessPage::completeLayout(double width, double height) const
{
    const V5ProcessComplete::Layout layout = V5ProcessComplete::layout(width, height);
    return {{u"isWide"_s, layout.isWide},
            {u"contentWidth"_s, layout.contentWidth},
            {u"panelHeight"_s, layout.panelHeight},
            {u"registerWidth"_s, layout.registerWidth},
            {u"registerHeight"_s, layout.registerHeight},
            {u"inspectorWidth"_s, layout.inspectorWidth},
            {u"inspectorHeight"_s, layout.inspectorHeight}};
}

namespace {
QVariantList signalList(const V5ProcessPresentation& presentation)
{
    QVariantList result;
    for (const V5ProcessSignal& signal : presentation.pageSignals())
        result.append(QVariantMap{
            {u"title"_s, signal.title}, {u"detail"_s, signal.detail}, {u"status"_s, static_cast<int>(signal.status)}});
    return result;
}
}  // namespace

// The search narrows the rows but not the inspector: inspected() gets the whole presentation, so a
// selected program stays in the detail panel when its row is filtered out.
QVariantMap V5ProcessPage::completeForView() const
{
    const V5ProcessPresentation& p = m_presentation;
    const std::vector<V5ProcessRank> shown = V5ProcessComplete::filtered(p.ranks, m_search);
    QVariantList rows;
    for (const V5ProcessRank& rank : shown) {
        const V5ProcessComplete::Row row = V5ProcessComplete::row(rank, m_selectedGroupID);
        // -1 stands for a row without a status, because the other values are enum numbers; the
        // detail's badge uses the same convention.
        rows.append(QVariantMap{{u"id"_s, row.id},
                                {u"title"_s, row.title},
                                {u"subtitle"_s, row.subtitle},
                                {u"status"_s, row.status ? static_cast<int>(*row.status) : -1},
                                {u"isSelected"_s, row.isSelected},
                                {u"trailing"_s, row.trailing}});
    }
    QVariantMap view{
        {u"count"_s, V5ProcessComplete::countText(shown.size())}, {u"rows"_s, rows}, {u"freshness"_s, p.freshness()}};
    if (shown.empty()) {
        // The search text is passed on so that the message can depend on it; essentialForView()
        // passes an empty one.
        const V5ProcessComplete::EmptyState empty = V5ProcessComplete::emptyState(m_search);
        view.insert(u"empty"_s, QVariantMap{{u"title"_s, empty.title}, {u"message"_s, empty.message}});
    }

    if (const std::optional<V5ProcessComplete::Inspected> inspected =
            V5ProcessComplete::inspected(p, m_model->displayedGroups(), m_selectedGroupID)) {
        const V5ProcessRank& rank = inspected->rank;
        const ProcessGroup& group = inspected->group;
        // The second argument says whether the group's first child has a script. The children are
        // tested first, because front() on an empty vector is undefined.
        const V5ProcessComplete::Explanation explanation =
            V5ProcessComplete::explanation(rank, !group.children.empty() && !group.children.front().script.empty());
        QVariantList identity;
        // Uses m_now, as clockedIdentity() does, so the rows compared at a tick are the rows shown
        // here.
        for (const V5ProcessComplete::IdentityRow& row : V5ProcessComplete::identityRows(group, m_now))
            identity.append(QVariantMap{{u"label"_s, row.label}, {u"value"_s, row.value}});
        // No label means the program cannot be quit from the inspector; quitInspected() makes the
        // same test before it asks the model.
        const std::optional<QString> quit = V5ProcessComplete::quitLabel(rank);
        // The inspector key tells QML which of the two maps exists: "detail" in this branch,
        // "summary" in the other.
        view.insert(u"inspector"_s, u"detail"_s);
        view.insert(u"detail"_s,
                    QVariantMap{{u"id"_s, rank.id},
                                {u"name"_s, rank.name},
                                {u"cost"_s, rank.cost},
                                {u"reason"_s, rank.reason.value_or(QString())},
                                {u"explanation"_s, explanation.text},
                                {u"isFound"_s, explanation.isFound},
                                {u"badge"_s, explanation.badge ? static_cast<int>(*explanation.badge) : -1},
                                {u"badgeText"_s, explanation.badgeText},
                                {u"origin"_s, V5ProcessEssential::origin(group, originFacts()).value_or(QString())},
                                {u"identity"_s, identity},
                                {u"hasPath"_s, V5ProcessComplete::identityPath(group).has_value()},
                                {u"path"_s, V5ProcessComplete::identityPath(group).value_or(QString())},
                                {u"quitLabel"_s, quit.value_or(QString())},
                                {u"systemSentence"_s, V5ProcessComplete::noQuitSentence(rank)},
                                {u"questions"_s, V5ProcessEssential::questions(rank.name)}});
    } else {
        QStringList questions;
        // At most two questions are kept, and mid() accepts a shorter list. Without a leading
        // program the list stays empty.
        if (const std::optional<V5ProcessRank> leading = V5ProcessComplete::leadingProgram(p))
            questions = V5ProcessEssential::questions(leading->name).mid(0, 2);
        view.insert(u"inspector"_s, u"summary"_s);
        view.insert(u"summary"_s, QVariantMap{{u"title"_s, V5ProcessEssential::stateTitle(p.state())},
                                              {u"detail"_s, p.detail()},
                                              {u"signals"_s, signalList(p)},
                                              {u"questions"_s, questions},
                                              {u"scope"_s, p.scopeOrEmpty()},
                                              {u"hint"_s, V5ProcessComplete::summaryHint()}});
    }
    return view;
}

// Looks the program up again, because the list may have changed since the view read its map.
// Nothing is requested when the selection no longer resolves or the program has no quit label.
void V5ProcessPage::quitInspected()
{
    if (const std::optional<V5ProcessComplete::Inspected> inspected =
            V5ProcessComplete::inspected(m_presentation, m_model->displayedGroups(), m_selectedGroupID))
        if (V5ProcessComplete::quitLabel(inspected->rank)) m_model->requestQuit(inspected->group);
}

QString V5ProcessPage::sortModeName() const
{
    switch (m_model->sortMode()) {
    case ProcessSortMode::cpu: return u"cpu"_s;
    case ProcessSortMode::ram: return u"ram"_s;
    case ProcessSortMode::name: return u"name"_s;
    }
    // Reached only by a value outside the enum; "ram" is then the name given.
    return u"ram"_s;
}

// Choosing the option already chosen changes nothing.
void V5ProcessPage::setSortModeName(const QString& mode)
{
    // Stays empty for an unknown word, which is then ignored.
    std::optional<ProcessSortMode> next;
    if (mode == u"cpu"_s) next = ProcessSortMode::cpu;
    if (mode == u"ram"_s) next = ProcessSortMode::ram;
    if (mode == u"name"_s) next = ProcessSortMode::name;
    if (!next || *next == m_model->sortMode()) return;
    m_model->setSortMode(*next);
}

// Keeps one Setup and builds each page from it, so the pages it makes share the same model, clock
// and defaults.
V5ProcessPageModels::V5ProcessPageModels(V5ProcessPage::Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{}

// The owner becomes the page's QObject parent and deletes it. The shell is set before the page is
// returned, so ask() can already open the assistant.
V5ProcessPage* V5ProcessPageModels::makePage(QObject* owner, V5ShellState* shell) const
{
    auto* page = new V5ProcessPage(m_setup, owner);
    page->setShell(shell);
    // States the ownership outright, so the QML engine's garbage collector leaves the page to its
    // owner.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    return page;
}

#include "moc_V5ProcessPage.cpp"

// The processes left behind are worked out again at each call from the model's current list, so
// the sentence matches the latest reading. They are computed only when there is a group, since
// leftBehind() is given the dereferenced optional; the empty vector gives both arms of the
// conditional the same type.
V5ConfirmationSheet V5ProcessPage::quitSheet() const
{
    const std::optional<ProcessGroup>& group = m_model->groupToQuit();
    return V5ProcessFrame::quitConfirmation(
        group, group ? ProcessScanOptimizer::leftBehind(*group, m_model->processes()) : std::vector<SystemProcess>{});
}
