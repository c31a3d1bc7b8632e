/*
 * Feeds the statistics page: getters recompute their values from the host's model through the pure
 * StatsLumeno helpers, and the change signals tell the views when to read again. A host is set
 * first, then appear() starts listening to the agent; its signs of life pass through agentSeen()
 * to kickFetches(), which asks for history, top applications and last night's summary. Selecting a
 * day starts a separate fetch, numbered so that late replies are dropped.
 */
#include "StatsLumenoPage.h"

#include "Design/LumenoEmphasis.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/State/OrvanelModule.h"
#include "LocalDay.h"
#include "Notifications/UiNotificationCenter.h"
#include "Statistics/Views/StatsLumenoHero.h"
#include "Statistics/Views/StatsLumenoVerdict.h"
#include "XPC/AgentConnection.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// A fetch function given in the setup wins over the agent connection. With neither, the answer is
// none and arrives before this method returns, so callers must raise their loading flags before
// calling.
void StatsLumenoHost::fetchSummary(ForensicWindow window, QObject* context,
                                   std::function<void(std::optional<ForensicSummary>)> done) const
{
    if (m_setup.fetchSummary) return m_setup.fetchSummary(window, context, std::move(done));
    if (m_setup.connection) return m_setup.connection->fetchForensicSummary(window, context, std::move(done));
    done(std::nullopt);
}

StatsLumenoContent::StatsLumenoContent(QObject* parent) : QObject(parent)
{
    // These connections chain the page's own signals, so the code that changes a day or a mode
    // emits one signal and the dependent sections follow. Expert mode counts for the rhythm
    // because rhythm() passes the selected day only in that mode.
    for (auto signal :
         {&StatsLumenoContent::daysChanged, &StatsLumenoContent::selDayChanged, &StatsLumenoContent::expertModeChanged})
        connect(this, signal, this, &StatsLumenoContent::rhythmChanged);
    connect(this, &StatsLumenoContent::daysChanged, this, &StatsLumenoContent::essentialChanged);
    // The footer's signal is included because the day sheet takes the retention, which the footer
    // also prints.
    for (auto signal : {&StatsLumenoContent::daysChanged, &StatsLumenoContent::selDayChanged,
                        &StatsLumenoContent::daySummaryChanged, &StatsLumenoContent::footerChanged})
        connect(this, signal, this, &StatsLumenoContent::completeChanged);
}

void StatsLumenoContent::setHost(StatsLumenoHost* host)
{
    if (host == m_host) return;
    // Drops the subscriptions to the old host's agent while nothing has changed yet. The new agent
    // is not followed until appear() is called, which needs the emptied list to subscribe again.
    disappear();
    m_host = host;
    bind();
    // Sent after bind(), so a listener that reads back at once gets the new host's values.
    emit hostChanged();
    emit daysChanged();
    emit footerChanged();
    emit waitingChanged();
    emit expertModeChanged();
}

// Replaces the model and settings connections as a whole. Clearing first keeps a second call from
// doubling every signal, and without a model the object stays unconnected.
void StatsLumenoContent::bind()
{
    for (const QMetaObject::Connection& connection : m_connections) disconnect(connection);
    m_connections.clear();
    StatisticsViewModel* vm = model();
    if (!vm) return;
    // A change of period alters the days, the footer and possibly the waiting state even before
    // new data arrives.
    for (auto signal : {&StatisticsViewModel::currentMonthChanged, &StatisticsViewModel::selectedDaysChanged})
        m_connections << connect(vm, signal, this, [this] {
            emit daysChanged();
            emit footerChanged();
            emit waitingChanged();
        });
    m_connections << connect(vm, &StatisticsViewModel::isLoadingChanged, this, &StatsLumenoContent::waitingChanged);
    for (auto signal : {&StatisticsViewModel::topProcessesChanged, &StatisticsViewModel::notableEventsChanged})
        m_connections << connect(vm, signal, this, &StatsLumenoContent::essentialChanged);
    m_connections << connect(vm, &StatisticsViewModel::stabilityChanged, this, &StatsLumenoContent::completeChanged);
    // These are the inputs of the hero's texts; the days are announced along with them because
    // previousDays() feeds the rhythm's ghost bars.
    for (auto signal : {&StatisticsViewModel::currentMonthChanged, &StatisticsViewModel::previousMonthChanged,
                        &StatisticsViewModel::topProcessesChanged, &StatisticsViewModel::stabilityChanged,
                        &StatisticsViewModel::diskFreeBytesChanged, &StatisticsViewModel::diskTotalBytesChanged})
        m_connections << connect(vm, signal, this, [this] {
            emit daysChanged();
            emit heroChanged();
        });
    // The settings are optional. Listening by key also catches changes made outside this page,
    // such as expert mode switched elsewhere.
    if (Defaults* defaults = m_host->setup().defaults)
        m_connections << connect(defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String(kExpertModeKey)) emit expertModeChanged();
            if (key == QLatin1String(kHistoryRangeKey)) emit footerChanged();
        });
}

// May be called each time the page shows: the domains are loaded on every call, but the agent is
// subscribed to only while m_agentConnections is empty.
void StatsLumenoContent::appear()
{
    StatisticsViewModel* vm = model();
    if (!vm) return;
    vm->loadDomains();
    AgentConnection* connection = m_host->setup().connection;
    if (!connection || !m_agentConnections.isEmpty()) return;
    // Only the move to connected counts; losing the connection changes nothing here.
    m_agentConnections << connect(connection, &AgentConnection::isConnectedChanged, this, [this, connection] {
        if (connection->isConnected()) agentSeen();
    });
    m_agentConnections << connect(connection, &AgentConnection::scoreChanged, this, [this, connection] {
        if (connection->score()) agentSeen();
    });
    // Both are delivered once as they stand.
    if (connection->isConnected()) agentSeen();
    // When connected with a score already known, agentSeen() runs twice in a row. The retry and
    // in-flight flags keep the second pass from starting a parallel series of attempts.
    if (connection->score()) agentSeen();
}

// Stops reacting to the agent only. Fetches and waits already under way go on, and m_daemonReady
// stays up, so coming back does not show the waiting state for want of an agent.
void StatsLumenoContent::disappear()
{
    for (const QMetaObject::Connection& connection : m_agentConnections) disconnect(connection);
    m_agentConnections.clear();
}

// Runs on every sign of the agent, not just the first: the ready signals go out once, while
// kickFetches() is tried again each time and so picks up whatever is still absent.
void StatsLumenoContent::agentSeen()
{
    if (!m_daemonReady) {
        m_daemonReady = true;
        emit daemonReadyChanged();
        emit waitingChanged();
    }
    kickFetches();
}

void StatsLumenoContent::setPageW(double width)
{
    // A repeated width emits nothing, which avoids needless layout passes.
    if (width == m_pageW) return;
    m_pageW = width;
    emit layoutChanged();
}

// Read from the settings on each call rather than kept in a member; no host, no settings or no
// stored value all mean off.
bool StatsLumenoContent::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void StatsLumenoContent::setExpertMode(bool on)
{
    if (!m_host || !m_host->setup().defaults || on == expertMode()) return;
    // Only writes the setting. expertModeChanged comes from the Defaults::changed handler set up
    // in bind(), so emitting here as well would announce it twice.
    m_host->setup().defaults->setBool(kExpertModeKey, on);
}

bool StatsLumenoContent::showsWaiting() const
{
    const StatisticsViewModel* vm = model();
    if (!vm) return true;
    // Days already held win over loading, so a refresh does not hide the page. An empty period
    // waits while the model loads or until the agent has been seen; after that the page shows its
    // empty state.
    return vm->currentMonth().empty() && (vm->isLoading() || !m_daemonReady);
}

// A fresh sorted copy on every call. The indexes given to rhythmHoverX() and rhythmHoverY() refer
// to this order, so those methods must use the same list.
std::vector<DailyMetricAggregate> StatsLumenoContent::days() const
{
    const StatisticsViewModel* vm = model();
    return vm ? StatsLumenoRules::sortedDays(vm->currentMonth()) : std::vector<DailyMetricAggregate>{};
}

std::vector<DailyMetricAggregate> StatsLumenoContent::previousDays() const
{
    const StatisticsViewModel* vm = model();
    return vm ? StatsLumenoRules::sortedDays(vm->previousMonth()) : std::vector<DailyMetricAggregate>{};
}

std::int64_t StatsLumenoContent::retentionDays() const
{
    // Falls back to 30 days when there are no settings to read.
    return m_host && m_host->setup().defaults ? AgentConnection::retentionDays(*m_host->setup().defaults) : 30;
}

int StatsLumenoContent::periodIndex() const
{
    const StatisticsViewModel* vm = model();
    // Without a model the period counts as 30 days, the same fallback as in scoreHeader() and
    // scoreDelta().
    return StatsLumenoRules::periodIndex(vm ? vm->selectedDays() : 30);
}

QString StatsLumenoContent::historyLine() const
{
    return StatsLumenoRules::dayCount(dayCountValue()) + u" d'historique · 100 % local"_s;
}

QString StatsLumenoContent::footerText() const
{
    return StatsLumenoRules::dayCount(dayCountValue()) + u" d'historique · rétention "_s +
           QString::number(retentionDays()) + u" j"_s;
}

QString StatsLumenoContent::footerBarText() const
{
    return StatsLumenoRules::dayCount(dayCountValue()) + u" affichés · rétention "_s +
           QString::number(retentionDays()) + u" j"_s;
}

QString StatsLumenoContent::measuresText() const { return measureCount() + u" mesures · 100 % local"_s; }

void StatsLumenoContent::setPeriod(int days)
{
    StatisticsViewModel* vm = model();
    // Choosing the current period again does nothing, so the selected day is kept.
    if (!vm || days == vm->selectedDays()) return;
    // Cleared before the period changes, since the day may not belong to the new one. When a day
    // was selected this also makes its pending summary reply stale.
    setSelDay(std::nullopt);
    vm->setPeriod(days);
    emit periodChosen();
}

// Each part checks for itself what is still needed, so calling this often is expected; it is the
// way a failed fetch gets another chance.
void StatsLumenoContent::kickFetches()
{
    StatisticsViewModel* vm = model();
    if (!vm) return;
    if (!vm->hasHistory()) vm->load();
    // The flag marks a running series of attempts, so a new sign of the agent does not start a
    // second one beside it.
    if (vm->topProcesses().empty() && !m_topRetryStarted) {
        m_topRetryStarted = true;
        topAttempt(1);
    }
    // A night that is no longer last night gives way to the new one.
    if (m_absence && m_absenceWindow) {
        const std::optional<ForensicWindow> tonight = StatsLumenoVerdict::absenceWindow(clock().wallNow());
        // Only a strictly later start replaces the story: the same night keeps it, and so does a
        // moment for which no window can be given. Once reset, the test below fetches the new
        // night.
        if (tonight && tonight->start > m_absenceWindow->start) {
            m_absence.reset();
            emit absenceChanged();
        }
    }
    if (!m_absence && !m_absenceInFlight) fetchAbsence();
}

// One step of a series: it first looks whether an earlier load has filled the list, then asks
// again and waits kTopWait before the next step.
void StatsLumenoContent::topAttempt(int attempt)
{
    StatisticsViewModel* vm = model();
    if (!vm || !vm->topProcesses().empty()) return;  // done: the flag stays up for the page's life
    // The period is read at each attempt, so one chosen during the wait is followed.
    vm->loadTopProcesses(vm->selectedDays());
    if (attempt >= kTopAttempts) {
        // The last attempt lowers the flag without waiting for its result; if the list is still
        // empty at the agent's next sign, kickFetches() starts again from attempt 1.
        m_topRetryStarted = false;
        return;
    }
    clock().callAfter(kTopWait, this, [this, attempt] { topAttempt(attempt + 1); });
}

void StatsLumenoContent::fetchAbsence()
{
    if (m_absence || m_absenceInFlight || !m_host) return;
    const std::optional<ForensicWindow> window = StatsLumenoVerdict::absenceWindow(clock().wallNow());
    // No window means nothing to ask for. The failure is shown but the in-flight flag stays down,
    // so a later kickFetches() can try again.
    if (!window) {
        m_absenceFailed = true;
        emit absenceChanged();
        return;
    }
    // Remembered so that kickFetches() can tell when a newer night has come.
    m_absenceWindow = window;
    // Raised before the first attempt, because the host may answer at once, and held through all
    // retries and the waits between them, so only one series runs.
    m_absenceInFlight = true;
    emit absenceChanged();
    absenceAttempt(1, *window);
}

// Needs m_host to be set, which both callers check. The window is passed along by value, so every
// retry asks for the same night even if the clock moves on; each way out of the series lowers
// m_absenceInFlight, without which no later fetch could start.
void StatsLumenoContent::absenceAttempt(int attempt, ForensicWindow window)
{
    m_host->fetchSummary(window, this, [this, attempt, window](const std::optional<ForensicSummary>& summary) {
        if (summary) {
            m_absence = summary;
            m_absenceFailed = false;
            m_absenceInFlight = false;
            emit absenceChanged();
            return;
        }
        // Attempts count from 1, so kAbsenceAttempts is the total number of requests, the first
        // included. A host removed meanwhile ends the series as a failure.
        if (attempt >= kAbsenceAttempts || !m_host) {
            m_absenceFailed = true;
            m_absenceInFlight = false;
            emit absenceChanged();
            return;
        }
        clock().callAfter(kAbsenceWait, this, [this, attempt, window] {
            // The host is checked again because it may have gone during the wait; the series then
            // stops without being marked as failed.
            if (m_host) return absenceAttempt(attempt + 1, window);
            m_absenceInFlight = false;
            emit absenceChanged();
        });
    });
}

QString StatsLumenoContent::absenceLabel() const
{
    return m_absence ? StatsLumenoRules::windowLabel(m_absence->window) : QString();
}

QString StatsLumenoContent::absenceStory() const
{
    return m_absence ? StatsLumenoRules::absenceText(*m_absence) : QString();
}

QStringList StatsLumenoContent::absenceChips() const
{
    QStringList chips;
    // A summary without samples shows no application, even if names are listed.
    if (!m_absence || m_absence->sampleCount <= 0) return chips;
    for (const std::string& name : m_absence->topProcesses) {
        // At most three chips, in the summary's own order.
        if (chips.size() == 3) break;
        chips << QString::fromStdString(name);
    }
    return chips;
}

void StatsLumenoContent::setSelDay(std::optional<Date> day)
{
    // Unchanged when both are absent or both hold the same date. Comparing presence first makes
    // the dereference of m_selDay valid, and the early return spares a new fetch.
    if (day.has_value() == m_selDay.has_value() && (!day || *day == *m_selDay)) return;
    m_selDay = day;
    // Listeners still see the previous day's summary at this point; fetchDaySummary() then drops
    // it and announces that in turn.
    emit selDayChanged();
    fetchDaySummary(day);
}

// Forgets the summary held and asks for that of the given day, with one retry. Passing no day only
// clears the state and makes pending replies stale.
void StatsLumenoContent::fetchDaySummary(std::optional<Date> day)
{
    // The number identifies this request. If one day takes 1 and the next selection takes 2, the
    // late reply to 1 no longer matches m_dayFetch and is ignored, as is its retry.
    const std::uint64_t fetch = ++m_dayFetch;
    const bool wasLoading = m_dayLoading;
    const bool hadSummary = m_daySummary.has_value();
    m_daySummary.reset();
    m_dayLoading = false;
    // The window runs from the day's local midnight to the next one. If that end cannot be
    // computed, no request is made and the loading flag stays down.
    const std::optional<Date> end = day ? LocalDay::addingDays(LocalDay::startOfDay(*day), 1) : std::nullopt;
    if (day && end && m_host) {
        m_dayLoading = true;
        const ForensicWindow window{.start = LocalDay::startOfDay(*day), .end = *end};
        m_host->fetchSummary(window, this, [this, fetch, day, window](const std::optional<ForensicSummary>& summary) {
            if (fetch != m_dayFetch) return;
            if (summary) return applyDaySummary(fetch, *day, summary);
            // A first empty answer is not final: loading stays up during kDayRetryWait, then the
            // second answer is accepted whatever it is, even none.
            clock().callAfter(kDayRetryWait, this, [this, fetch, day, window] {
                if (fetch != m_dayFetch || !m_host) return;
                m_host->fetchSummary(window, this, [this, fetch, day](const std::optional<ForensicSummary>& again) {
                    applyDaySummary(fetch, *day, again);
                });
            });
        });
    }
    // Going from one loading day to another changes neither flag nor summary, so nothing is
    // emitted here; selDayChanged has already refreshed the sheet.
    if (wasLoading != m_dayLoading || hadSummary) emit daySummaryChanged();
}

void StatsLumenoContent::applyDaySummary(std::uint64_t fetch, Date day, const std::optional<ForensicSummary>& summary)
{
    // The day is checked as well as the number, so a summary is stored only for the day still
    // selected; an absent selection is caught before it is dereferenced.
    if (fetch != m_dayFetch || !m_selDay || !(*m_selDay == day)) return;
    // Flag and summary change together before the single signal, so the sheet is never read as
    // finished while still holding the old summary. An empty answer leaves no summary and ends the
    // loading.
    m_dayLoading = false;
    m_daySummary = summary;
    emit daySummaryChanged();
}

namespace {
QVariantMap factValue(const StatsLumenoHero::Fact& fact)
{
    return {{u"label"_s, fact.label}, {u"color"_s, fact.color}, {u"value"_s, fact.value}};
}
}  // namespace

double StatsLumenoContent::ringSize() const { return StatsLumenoHero::ring(tier()).size; }

double StatsLumenoContent::ringStroke() const { return StatsLumenoHero::ring(tier()).stroke; }

int StatsLumenoContent::periodScore() const { return int(StatsLumenoHero::periodScore(days())); }

QString StatsLumenoContent::ringColor() const { return StatsLumenoHero::ringColor(days()); }

QString StatsLumenoContent::scoreHeader() const
{
    const StatisticsViewModel* vm = model();
    return StatsLumenoHero::scoreHeader(vm ? vm->selectedDays() : 30);
}

QVariantMap StatsLumenoContent::scoreDelta() const
{
    const StatisticsViewModel* vm = model();
    // Without a model this gives the "comparaison dès 30 jours de plus" sentence rather than an
    // empty line.
    const StatsLumenoHero::DeltaLine line = StatsLumenoHero::scoreDeltaLine(
        vm ? StatsLumenoHero::scoreDelta(*vm) : std::nullopt, vm ? vm->selectedDays() : 30);
    return {{u"isTrend"_s, line.isTrend}, {u"mark"_s, line.mark}, {u"color"_s, line.color}, {u"text"_s, line.text}};
}

QVariantList StatsLumenoContent::landmarks() const
{
    QVariantList list;
    for (const StatsLumenoHero::Fact& fact : StatsLumenoHero::landmarks(days())) list << factValue(fact);
    return list;
}

QVariantMap StatsLumenoContent::coverage() const { return factValue(StatsLumenoHero::coverage(days())); }

QString StatsLumenoContent::voiceMessage() const
{
    const StatisticsViewModel* vm = model();
    // Kept in a local because the inputs hold only a pointer to it, which must last until the
    // message is built.
    const std::vector<DailyMetricAggregate> shown = days();
    return StatsLumenoHero::voiceMessage({.days = &shown,
                                          .topProcesses = vm ? &vm->topProcesses() : nullptr,
                                          .stability = vm ? &vm->stability() : nullptr});
}

QVariantList StatsLumenoContent::voiceRuns() const
{
    QVariantList runs;
    // Splits the message into plain and bold runs, so the view need not know the asterisks.
    for (const LumenoEmphasis::Run& run : LumenoEmphasis::runs(voiceMessage()))
        runs << QVariantMap{{u"text"_s, run.text}, {u"bold"_s, run.bold}};
    return runs;
}

bool StatsLumenoContent::showsWorstDayChip() const { return StatsLumenoHero::showsWorstDayChip(days()); }

QVariantList StatsLumenoContent::kpiCards() const
{
    QVariantList cards;
    const StatisticsViewModel* vm = model();
    if (!vm) return cards;
    // A missing change is sent as hasDelta false with empty strings, so every card has the same
    // keys.
    for (const StatsLumenoHero::KpiCard& card : StatsLumenoHero::kpiCards(StatsLumenoHero::KpiInputs::of(*vm)))
        cards << QVariantMap{{u"label"_s, card.label},
                             {u"value"_s, card.value},
                             {u"unit"_s, card.unit},
                             {u"hasDelta"_s, card.delta.has_value()},
                             {u"deltaText"_s, card.delta ? card.delta->text : QString()},
                             {u"deltaColor"_s, card.delta ? card.delta->color : QString()},
                             {u"was"_s, card.was},
                             {u"caption"_s, card.caption}};
    return cards;
}

void StatsLumenoContent::showWorstDay()
{
    const std::optional<DailyMetricAggregate> worst = worstAgg();
    if (!worst) return;
    // Expert mode comes first because the rhythm outlines a selected day only in that mode. Should
    // the switch make completeShown() select another day, the next line replaces it and its
    // summary reply is dropped.
    setExpertMode(true);
    setSelDay(worst->day);
}

std::vector<StatsLumenoRhythm::Column> StatsLumenoContent::rhythm() const
{
    const std::vector<DailyMetricAggregate> shown = days();
    const std::vector<DailyMetricAggregate> previous = previousDays();
    // With too few days for extremes, neither worst nor best is passed, so a single day is not
    // marked as both.
    const bool extremes = StatsLumenoRules::hasExtremes(shown);
    const std::optional<DailyMetricAggregate> worst = extremes ? worstAgg() : std::nullopt;
    const std::optional<DailyMetricAggregate> best = extremes ? bestAgg() : std::nullopt;
    return StatsLumenoRhythm::columns({.days = &shown,
                                       .previous = &previous,
                                       .period = selectedDays(),
                                       .worst = worst ? std::optional(worst->day) : std::nullopt,
                                       .best = best ? std::optional(best->day) : std::nullopt,
                                       .selected = expertMode() ? m_selDay : std::nullopt,
                                       .today = clock().wallNow()});
}

// Uses the same days, period and clock as rhythm(), so bars, placeholders and hover positions
// agree on their slots.
StatsLumenoRhythm::Placement StatsLumenoContent::rhythmPlaces() const
{
    return StatsLumenoRhythm::placements(days(), selectedDays(), clock().wallNow());
}

QVariantList StatsLumenoContent::rhythmColumns() const
{
    QVariantList list;
    // The day travels as seconds since the reference date, a plain number the view can hold.
    for (const StatsLumenoRhythm::Column& column : rhythm())
        list << QVariantMap{{u"day"_s, column.day.secondsSinceReference()},
                            {u"slot"_s, qint64(column.slot)},
                            {u"score"_s, qint64(column.score)},
                            {u"color"_s, column.color},
                            {u"fraction"_s, column.fraction},
                            {u"hasGhost"_s, column.ghostFraction.has_value()},
                            {u"ghostFraction"_s, column.ghostFraction.value_or(0)},
                            {u"label"_s, column.label},
                            {u"tooltip"_s, column.tooltip},
                            {u"hoverText"_s, column.hoverText},
                            {u"outlined"_s, column.outlined}};
    return list;
}

QVariantList StatsLumenoContent::rhythmPlaceholders() const
{
    QVariantList list;
    for (const auto& [slot, day] : rhythmPlaces().empty)
        list << QVariantMap{{u"slot"_s, qint64(slot)}, {u"label"_s, StatsLumenoRhythm::placeholderLabel(day)}};
    return list;
}

int StatsLumenoContent::rhythmSlots() const { return int(rhythmPlaces().count); }

double StatsLumenoContent::rhythmSlot() const { return StatsLumenoRhythm::sizes(selectedDays()).slot; }

double StatsLumenoContent::rhythmBar() const { return StatsLumenoRhythm::sizes(selectedDays()).bar; }

double StatsLumenoContent::rhythmSpacing() const { return StatsLumenoRhythm::sizes(selectedDays()).spacing; }

double StatsLumenoContent::rhythmHoverX(int index, double stripWidth) const
{
    const std::vector<DailyMetricAggregate> shown = days();
    // The index comes from the view and may outlive the list it was made for, for example after a
    // change of period; outside the list the position is 0.
    if (index < 0 || std::size_t(index) >= shown.size()) return 0;
    const std::vector<DailyMetricAggregate> previous = previousDays();
    // The text is rebuilt because the position depends on it as well as on the slot and the
    // strip's width.
    const QString text = StatsLumenoRhythm::hoverText(shown[std::size_t(index)],
                                                      StatsLumenoRhythm::ghostFor(shown, previous, std::size_t(index)));
    const StatsLumenoRhythm::Placement places = rhythmPlaces();
    // ofDay is indexed like days(): entry i gives the slot of the i-th day, which differs from i
    // when earlier slots are empty.
    return StatsLumenoRhythm::hoverCentreX(text, places.ofDay[std::size_t(index)], places.count, stripWidth);
}

double StatsLumenoContent::rhythmHoverY(int index, double area) const
{
    const std::vector<DailyMetricAggregate> shown = days();
    if (index < 0 || std::size_t(index) >= shown.size()) return 0;
    return StatsLumenoRhythm::hoverCentreY(area, shown[std::size_t(index)].scoreAvg);
}

QVariantMap StatsLumenoContent::regimesCard() const
{
    const StatsLumenoEssential::RegimesCard card = StatsLumenoEssential::regimesCard(days());
    QVariantList lines;
    for (const StatsLumenoEssential::RegimeLine& line : card.lines)
        lines << QVariantMap{{u"label"_s, line.label}, {u"color"_s, line.color}, {u"figures"_s, line.figures}};
    // The lines are sent even while building is true; the view decides on that flag whether to
    // show them.
    return {{u"building"_s, card.building},
            {u"calm"_s, card.calm},
            {u"work"_s, card.work},
            {u"hot"_s, card.hot},
            {u"lines"_s, lines}};
}

QVariantList StatsLumenoContent::topRows() const
{
    QVariantList rows;
    const StatisticsViewModel* vm = model();
    if (!vm) return rows;
    for (const StatsLumenoEssential::TopRow& row : StatsLumenoEssential::topRows(vm->topProcesses()))
        rows << QVariantMap{
            {u"name"_s, row.name}, {u"fraction"_s, row.fraction}, {u"load"_s, row.load}, {u"memory"_s, row.memory}};
    return rows;
}

QVariantList StatsLumenoContent::notableRows() const
{
    QVariantList rows;
    const StatisticsViewModel* vm = model();
    if (!vm) return rows;
    // The symbol's name is turned into its glyph text here, so the view draws it directly.
    for (const StatsLumenoEssential::NotableRow& row : StatsLumenoEssential::notableRows(vm->notableEvents()))
        rows << QVariantMap{{u"text"_s, row.text}, {u"good"_s, row.good}, {u"glyph"_s, V5Symbols::text(row.symbol)}};
    return rows;
}

void StatsLumenoContent::openProcesses()
{
    // Asks for the processes page by a posted notification, with no direct link to navigation;
    // without a notification centre nothing happens.
    if (m_host && m_host->setup().notifications)
        m_host->setup().notifications->post(orvanelOuvrirDestination,
                                            OrvanelModules::rawValue(OrvanelModule::processes));
}

namespace {
QVariantMap lineValue(const StatsLumenoDays::Sheet::Line& line)
{
    return {{u"label"_s, line.label}, {u"value"_s, line.value}};
}
QVariantList linesValue(const std::vector<StatsLumenoDays::Sheet::Line>& lines)
{
    QVariantList list;
    for (const StatsLumenoDays::Sheet::Line& line : lines) list << lineValue(line);
    return list;
}
// Stands for "no reading" when there is no model. It lives as long as the program because
// daySheet() takes its address and the other callers bind a reference to it.
const std::optional<CrashReportReader::Summary> kNoReading;
}  // namespace

int StatsLumenoContent::crashCount(Date day) const
{
    const StatisticsViewModel* vm = model();
    return StatsLumenoDays::crashCount(day, vm ? vm->stability() : kNoReading);
}

QVariantList StatsLumenoContent::dayRows() const
{
    QVariantList list;
    const StatisticsViewModel* vm = model();
    // The selected day is passed whatever the mode, unlike in rhythm().
    for (const StatsLumenoDays::Row& row : StatsLumenoDays::rows(days(), vm ? vm->stability() : kNoReading, m_selDay))
        list << QVariantMap{{u"day"_s, row.day.secondsSinceReference()},
                            {u"dayText"_s, row.dayText},
                            {u"dayColor"_s, row.dayColor},
                            {u"barColor"_s, row.barColor},
                            {u"fraction"_s, row.fraction},
                            {u"cpuAvg"_s, row.cpuAvg},
                            {u"cpuMax"_s, row.cpuMax},
                            {u"ram"_s, row.ram},
                            {u"crashes"_s, row.crashes},
                            {u"selected"_s, row.selected}};
    return list;
}

QVariantMap StatsLumenoContent::daySheet() const
{
    const StatisticsViewModel* vm = model();
    const std::vector<DailyMetricAggregate> shown = days();
    // The inputs point at the local days, the summary member and the model's reading, all of which
    // last through the call; the sheet returned is a value of its own.
    const std::optional<StatsLumenoDays::Sheet> sheet =
        StatsLumenoDays::sheet({.days = &shown,
                                .selected = m_selDay,
                                .summary = &m_daySummary,
                                .loading = m_dayLoading,
                                .stability = vm ? &vm->stability() : &kNoReading,
                                .retentionDays = retentionDays()});
    // Only "has" is present in this case, so the view must test it before reading any other key.
    if (!sheet) return {{u"has"_s, false}};
    return {{u"has"_s, true},
            {u"title"_s, sheet->title},
            {u"subtitle"_s, sheet->subtitle},
            {u"journee"_s, linesValue(sheet->journee)},
            {u"processCase"_s, int(sheet->processCase)},
            {u"processes"_s, linesValue(sheet->processes)},
            {u"processText"_s, sheet->processText},
            {u"stability"_s, lineValue(sheet->stability)},
            {u"reading"_s, sheet->reading}};
}

// Gives the complete section a day to show when it opens. A day already chosen, for instance by
// showWorstDay(), is kept; otherwise the last entry of days() is selected, which also fetches its
// summary, and an empty period selects nothing.
void StatsLumenoContent::completeShown()
{
    if (m_selDay) return;
    const std::vector<DailyMetricAggregate> shown = days();
    if (!shown.empty()) setSelDay(shown.back().day);
}
