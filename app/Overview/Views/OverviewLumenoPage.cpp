/*
 * Gathers what the overview page shows from its host's agent connection, settings and process
 * list, and reshapes it into values and signals for QML. Changes from the agent or the process
 * list only raise a flag and start m_deliveryTick; deliver() then emits the matching signals
 * together. Getters read the current sources on each call, while fetched history and daily
 * aggregates stay in members between loads. A host must be set before appear() has any effect,
 * since that call starts the timers and the first loads.
 */
#include "OverviewLumenoPage.h"

#include "AI/AISurfaceRegistry.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5DateFR.h"
#include "AI/ExplainWithAI.h"
#include "Notifications/UiNotificationCenter.h"
#include "Processes/ProcessViewModel.h"
#include "Design/V5/State/OrvanelModule.h"
#include "XPC/AgentConnection.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr const char* kExpertModeKey = "orvanel.expertMode";
constexpr const char* kHistoryRangeKey = "orvanel.historyRange";

QDateTime local(Date date)
{
    // Floored so that the shown time never runs ahead: 59.9999 s becomes 59999 ms and stays in its
    // minute.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date.toUnix() * 1000)), Qt::LocalTime);
}
}  // namespace

// Wraps the model's calls in functions that hold the bare pointer, so the model must outlive their
// use. A null model gives a default value, which is why callers test each function before calling
// it. canQuit is not set here; when it is empty, OverviewGourmands::rows asks the group itself.
OverviewLumenoHost::Setup::Processes OverviewLumenoHost::processesOf(ProcessViewModel* model)
{
    if (!model) return {};
    return {
        .sortedGroups = [model] { return model->sortedGroups(); },
        .processCount = [model] { return model->processCount(); },
        .watch =
            [model](QObject* context, std::function<void()> changed) {
                // The connection ends when `context` is destroyed, which is how bind() drops a
                // previous host's process list.
                QObject::connect(model, &ProcessViewModel::sortedGroupsChanged, context, std::move(changed));
            },
        .requestQuit = [model](const ProcessGroup& group) { model->requestQuit(group); },
        .confirmQuit = [model] { model->confirmQuit(); },
    };
}

QVariant OverviewGourmandsModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, so only the upper bound is left to test; a view may still
    // ask for a row that has just gone.
    if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
    const OverviewGourmands::Row& row = m_rows[index.row()];
    switch (role) {
    case idRole: return row.id;
    case nameRole: return row.name;
    case barFractionRole: return row.barFraction;
    case cpuTextRole: return row.cpuText;
    case ramTextRole: return row.ramText;
    case canQuitRole: return row.canQuit;
    default: return {};
    }
}

QHash<int, QByteArray> OverviewGourmandsModel::roleNames() const
{
    // The id is exposed as "groupId" because `id` is reserved in QML.
    return {{idRole, "groupId"},      {nameRole, "name"},       {barFractionRole, "barFraction"},
            {cpuTextRole, "cpuText"}, {ramTextRole, "ramText"}, {canQuitRole, "canQuit"}};
}

void OverviewGourmandsModel::update(const std::vector<OverviewGourmands::Row>& rows)
{
    // The group id is the key, so a row whose figures or bar changed is still the same row.
    applyKeyedChanges(m_rows, QList<OverviewGourmands::Row>(rows.begin(), rows.end()),
                      [](const OverviewGourmands::Row& row) { return row.id; });
}

OverviewLumenoPage::OverviewLumenoPage(QObject* parent) : QObject(parent), m_currentTime(systemClock().wallNow())
{
    // Qt calls slots in the order they were connected. Being first here, the row model is already
    // up to date when later listeners of groupsChanged run.
    connect(this, &OverviewLumenoPage::groupsChanged, this, [this] { m_gourmandsModel.update(rows()); });
    connect(&m_deliveryTick, &SecondTick::ticked, this, &OverviewLumenoPage::deliver);
    // The strip, instruments and verdict cards are built from the sample and score, the fetched
    // loads and the group list, so a change in any of these is passed on as instrumentsChanged.
    connect(this, &OverviewLumenoPage::liveChanged, this, &OverviewLumenoPage::instrumentsChanged);
    connect(this, &OverviewLumenoPage::loadsChanged, this, &OverviewLumenoPage::instrumentsChanged);
    connect(this, &OverviewLumenoPage::groupsChanged, this, &OverviewLumenoPage::instrumentsChanged);
}

OverviewLumenoPage::~OverviewLumenoPage() = default;

const Clock& OverviewLumenoPage::clock() const
{
    // Without a host, or with a host that names no clock, the system clock serves. Timers and
    // shown times go through here, so a host's own clock drives both.
    return m_host && m_host->setup().clock ? *m_host->setup().clock : systemClock();
}

void OverviewLumenoPage::setHost(OverviewLumenoHost* host)
{
    if (host == m_host) return;
    m_host = host;
    // The new host may bring another clock, so the time is read again. Binding comes before the
    // signals so that a listener reading back finds the new host's sources connected.
    m_currentTime = clock().wallNow();
    bind();
    emit hostChanged();
    emit groupsChanged();
    emit liveChanged();
    emit settingsChanged();
    emit layoutChanged();
    emit clockChanged();
}

void OverviewLumenoPage::bind()
{
    // Replacing the context object destroys the old one and with it the connections to the
    // previous host. Without this, a former agent or settings store would go on driving the page.
    // A null host stops here with nothing connected.
    m_bindings = std::make_unique<QObject>();
    if (!m_host) return;
    const OverviewLumenoHost::Setup& setup = m_host->setup();
    if (setup.connection) {
        connect(setup.connection, &AgentConnection::metricsChanged, m_bindings.get(), [this] { metricsArrived(); });
        connect(setup.connection, &AgentConnection::scoreChanged, m_bindings.get(), [this] { scoreArrived(); });
        // A sample already held when binding counts as seen, so a later signal carrying the same
        // timestamp does not renew the stamp.
        if (setup.connection->metrics()) m_seenSampleTime = setup.connection->metrics()->timestamp;
    }
    if (setup.defaults)
        connect(setup.defaults, &Defaults::changed, m_bindings.get(), [this](const QString& key) {
            // Other settings keys are ignored. The history range is part of systemLine(), hence
            // groupsChanged along with the settings and layout signals.
            if (key == QLatin1String(kExpertModeKey) || key == QLatin1String(kHistoryRangeKey)) {
                emit settingsChanged();
                emit layoutChanged();
                emit groupsChanged();
            }
        });
    if (setup.processes.watch)
        setup.processes.watch(m_bindings.get(), [this] {
            // The list may change several times before the tick, yet deliver() emits groupsChanged
            // once. The clock is set before each start because the host can have changed since the
            // last one.
            m_groupsWait = true;
            m_deliveryTick.setClock(clock());
            m_deliveryTick.start();
        });
}

void OverviewLumenoPage::appear()
{
    // Without a host nothing is marked, so a later call can still do the work. Once marked,
    // another appearance starts no second set of timers.
    if (!m_host || m_appeared) return;
    m_appeared = true;
    const OverviewLumenoHost::Setup& setup = m_host->setup();
    if (setup.startProcessPolling) setup.startProcessPolling();
    if (setup.surfaces && setup.surface) {
        if (AISurface* surface = setup.surface()) {
            // The surface is registered both as the overview's own and as the active one; a null
            // surface leaves the registry as it was.
            setup.surfaces->overview = surface;
            setup.surfaces->active = surface;
        }
    }
    // The sample on screen at appearance is not a new one.
    if (setup.connection && setup.connection->metrics()) m_seenSampleTime = setup.connection->metrics()->timestamp;
    // With a score already known, the aggregates come first and the hour's history follows from
    // their continuation. Without one, only the history is loaded now and scoreArrived() fetches
    // the aggregates later. The flag is raised before the request, so a score arriving meanwhile
    // does not start a second one.
    if (score() && !m_aggsLoaded) {
        m_aggsLoaded = true;
        loadAggregates([this] { loadHistory1h(); });
    } else {
        loadHistory1h();
    }
    clock().callAfter(SecondTick::untilNextSecond(clock(), kClockPeriod - std::chrono::seconds(1)), this,
                      [this] { tick(); });
    // Both timers run once and are renewed by their own handlers, tick() and refreshHistory(). A
    // handler that returned without scheduling the next call would end its cycle for good.
    clock().callAfter(kHistoryPeriod, this, [this] { refreshHistory(); });
}

void OverviewLumenoPage::tick()
{
    // The time is stored before the signal because the header's texts and the stamp's age are
    // computed from m_currentTime.
    m_currentTime = clock().wallNow();
    emit clockChanged();
    // On a whole second, as every shown change: one frame with the sidebar's score and the held sample.
    clock().callAfter(SecondTick::untilNextSecond(clock(), kClockPeriod - std::chrono::seconds(1)), this,
                      [this] { tick(); });
}

void OverviewLumenoPage::refreshHistory()
{
    // The next call is scheduled without waiting for the reply, so a slow or lost answer does not
    // stop later refreshes.
    loadHistory1h();
    clock().callAfter(kHistoryPeriod, this, [this] { refreshHistory(); });
}

void OverviewLumenoPage::metricsArrived()
{
    // A sample is new when its time is: an idle machine's samples share one download rate.
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    // The connection may signal again with the sample already seen; only another timestamp counts
    // as an arrival.
    if (connection && connection->metrics() && m_seenSampleTime != connection->metrics()->timestamp) {
        m_seenSampleTime = connection->metrics()->timestamp;
        // Before appearance the sample's time is noted but no stamp is set. The stamp takes the
        // page clock's time of arrival, not the timestamp the agent gave.
        if (m_appeared) {
            m_lastSample = clock().wallNow();
            m_stampWaits = true;
        }
    }
    // Raised even when the timestamp is unchanged, so every metrics signal leads to a liveChanged
    // at the next delivery.
    m_liveWaits = true;
    m_deliveryTick.setClock(clock());
    m_deliveryTick.start();
}

void OverviewLumenoPage::deliver()
{
    // Stopping first matters: a listener that brings in a new change during the signals below
    // restarts the tick, and that restart must stand.
    m_deliveryTick.stop();
    // Each flag is cleared before its signal is emitted, so a change raised while listeners run is
    // kept for the next delivery. Flags that were not raised emit nothing.
    if (std::exchange(m_stampWaits, false)) emit clockChanged();
    if (std::exchange(m_groupsWait, false)) emit groupsChanged();
    if (std::exchange(m_liveWaits, false)) emit liveChanged();
}

void OverviewLumenoPage::scoreArrived()
{
    m_liveWaits = true;
    m_deliveryTick.setClock(clock());
    m_deliveryTick.start();
    // Before appearance the load is left to appear(), and afterwards only the first score starts
    // it. No continuation is passed because appear() has already loaded the history in this case.
    if (!m_appeared || !score() || m_aggsLoaded) return;
    m_aggsLoaded = true;
    loadAggregates({});
}

// Fetches the daily aggregates and derives from them the trend, today's entry and the disk rate,
// then runs `then` if there is one. The reply may come later, so the score and the time are read
// inside `apply`: the trend compares with the score held at that moment, not the one that prompted
// the request.
void OverviewLumenoPage::loadAggregates(std::function<void()> then)
{
    AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    const auto apply = [this, then](const std::vector<DailyMetricAggregate>& aggregates) {
        const Date now = clock().wallNow();
        m_trendDelta = OverviewLumenoLoads::trendDelta(score(), aggregates, now);
        m_todayAgg = OverviewLumenoLoads::todayAggregate(aggregates, now);
        m_diskRate = OverviewDiskRate::goPerWeek(aggregates);
        emit loadsChanged();
        emit groupsChanged();  // the footer counts today's measurements
        if (then) then();
    };
    // With no usable connection, an empty list is applied at once. The derived values are
    // recomputed from nothing, and `then` still runs, so the history load chained by appear() is
    // not lost.
    if (!connection || !connection->holdsConnection()) return apply({});
    connection->fetchAggregates(kAggregateDays, this, apply);
}

void OverviewLumenoPage::loadHistory1h()
{
    AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    const auto apply = [this](std::vector<SystemMetrics> history) {
        // The reply replaces the whole history rather than extending it. Without a usable
        // connection the empty list below therefore clears what an earlier load had left.
        m_history1h = std::move(history);
        emit loadsChanged();
    };
    if (!connection || !connection->holdsConnection()) return apply({});
    connection->fetchHistory(kHistoryHours, this, apply);
}

bool OverviewLumenoPage::hasContent() const
{
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    // Either one is enough: the page has content with a score and no sample, or a sample and no
    // score.
    return connection && (connection->metrics() || connection->score());
}

std::optional<std::int64_t> OverviewLumenoPage::score() const
{
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    // An absent score stays absent and is not turned into 0, which would read as a very bad score.
    if (!connection || !connection->score()) return std::nullopt;
    return connection->score()->overall;
}

std::vector<OverviewDims::Dim> OverviewLumenoPage::culprits() const
{
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    if (!connection || !connection->score()) return {};
    return OverviewDims::culprits(*connection->score());
}

QStringList OverviewLumenoPage::culpritKeys() const
{
    QStringList keys;
    for (const OverviewDims::Dim& dim : culprits()) keys << dim.key;
    return keys;
}

bool OverviewLumenoPage::expertMode() const
{
    const Defaults* defaults = m_host ? m_host->setup().defaults : nullptr;
    // Expert mode is off when there is no settings store or the key has never been written.
    return defaults && defaults->boolValue(kExpertModeKey).value_or(false);
}

void OverviewLumenoPage::setExpertMode(bool on)
{
    Defaults* defaults = m_host ? m_host->setup().defaults : nullptr;
    // An unchanged value is skipped only if it is actually stored. With the key absent, setting
    // false still writes it, although expertMode() already reads false. The page's own signals
    // come from the Defaults::changed connection made in bind().
    if (!defaults || (expertMode() == on && defaults->boolValue(kExpertModeKey))) return;
    defaults->setBool(kExpertModeKey, on);
}

int OverviewLumenoPage::historyRangeIdx() const
{
    const Defaults* defaults = m_host ? m_host->setup().defaults : nullptr;
    // An unset range reads as index 1, which is 30 days in retentionDays(). A stored value outside
    // 0...2 is returned as it is here and held to the range only there.
    return defaults ? int(defaults->wholeNumberValue(kHistoryRangeKey).value_or(1)) : 1;
}

void OverviewLumenoPage::setPageWidth(double width)
{
    // The negated test also refuses NaN. A zero or negative width leaves the last usable one in
    // place.
    if (width == m_pageWidth || !(width > 0)) return;
    m_pageWidth = width;
    emit layoutChanged();
}

std::optional<qint64> OverviewLumenoPage::stampSeconds() const
{
    // m_currentTime moves with tick() or a new host, while m_lastSample is set as a sample
    // arrives. The sample can thus be later than the current time passed here, and the computation
    // has to accept that order.
    return OverviewLumenoLoads::stampSeconds(m_lastSample, m_currentTime);
}

// Date and time are both formatted from m_currentTime, so they cannot disagree around midnight.
QString OverviewLumenoPage::headerDate() const { return V5DateFR::string(local(m_currentTime), u"EEEE d MMMM"); }
QString OverviewLumenoPage::headerTime() const { return V5DateFR::string(local(m_currentTime), u"HH:mm"); }

void OverviewLumenoPage::setQuitTarget(std::optional<ProcessGroup> group)
{
    // Choosing the same group again, or clearing when nothing is chosen, emits nothing.
    if (group == m_quitTarget) return;
    m_quitTarget = std::move(group);
    emit quitTargetChanged();
}

QString OverviewLumenoPage::quitTitle() const
{
    return m_quitTarget ? OverviewGourmands::quitTitle(m_quitTarget->displayName) : QString();
}

QString OverviewLumenoPage::quitConfirmText() const
{
    return m_quitTarget ? OverviewGourmands::quitConfirm(m_quitTarget->displayName) : QString();
}

void OverviewLumenoPage::askQuit(const QString& groupId)
{
    if (!m_host || !m_host->setup().processes.sortedGroups) return;
    // The search covers the whole sorted list, not just the displayed rows. An id that is no
    // longer in it leaves the current target unchanged.
    for (const ProcessGroup& group : m_host->setup().processes.sortedGroups())
        if (group.id == groupId) return setQuitTarget(group);
}

void OverviewLumenoPage::confirmQuitTarget()
{
    if (!m_quitTarget || !m_host) return;
    // The group as it was when the sheet opened, even if it has gone since: the model re-identifies it.
    const ProcessGroup group = *m_quitTarget;
    // confirmQuit takes no group, so requestQuit has to name it first. The target is cleared last,
    // once the copy has been handed over.
    const auto& processes = m_host->setup().processes;
    if (processes.requestQuit) processes.requestQuit(group);
    if (processes.confirmQuit) processes.confirmQuit();
    setQuitTarget(std::nullopt);
}

void OverviewLumenoPage::openProcesses()
{
    if (m_host && m_host->setup().notifications)
        m_host->setup().notifications->post(orvanelOuvrirDestination,
                                            OrvanelModules::rawValue(OrvanelModule::processes));
}

void OverviewLumenoPage::setRowsHeight(double height)
{
    // The height decides how many rows fit: going from 300 to 330 raises the count from 5 to 6.
    // The signal is emitted for any change of height, even one that keeps the count.
    if (height == m_rowsHeight) return;
    m_rowsHeight = height;
    emit groupsChanged();
}

std::vector<OverviewGourmands::Row> OverviewLumenoPage::rows() const
{
    // Rows are rebuilt from the process list on each call, with no copy kept here. Until a height
    // has been set above zero, rowCount() allows one row.
    if (!m_host || !m_host->setup().processes.sortedGroups) return {};
    return OverviewGourmands::rows(m_host->setup().processes.sortedGroups(), m_rowsHeight,
                                   m_host->setup().processes.canQuit);
}

QList<OverviewGourmandRow> OverviewLumenoPage::gourmands() const
{
    QList<OverviewGourmandRow> list;
    for (const OverviewGourmands::Row& row : rows())
        list.push_back({row.id, row.name, row.barFraction, row.cpuText, row.ramText, row.canQuit});
    return list;
}

QString OverviewLumenoPage::systemLine() const
{
    // Without a process source the count is 0, and the line then leaves out its "processus" part.
    const std::size_t count =
        m_host && m_host->setup().processes.processCount ? m_host->setup().processes.processCount() : 0;
    return OverviewGourmands::systemLine(count, m_todayAgg, historyRangeIdx());
}

std::vector<OverviewInstruments::StripSeg> OverviewLumenoPage::stripSegments() const
{
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    // A missing connection is passed on as an absent sample with no culprits, so the strip goes
    // through the same path as before a first sample.
    return OverviewInstruments::stripSegments(connection ? connection->metrics() : std::nullopt, culprits(),
                                              m_history1h);
}

std::vector<OverviewInstruments::Dom> OverviewLumenoPage::instrumentDoms() const
{
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    return OverviewInstruments::instrumentDoms(connection ? connection->metrics() : std::nullopt, culprits(),
                                               m_history1h, m_todayAgg, m_diskRate);
}

QList<OverviewStripCell> OverviewLumenoPage::strip() const
{
    QList<OverviewStripCell> cells;
    // The flag tells an absent trend from an empty one, since both give an empty string.
    for (const auto& seg : stripSegments())
        cells.push_back({seg.id, seg.label, seg.value, seg.unit, seg.trend.has_value(), seg.trend.value_or(QString()),
                         seg.trendTone});
    return cells;
}

QList<OverviewInstrumentCard> OverviewLumenoPage::instruments() const
{
    using K = OverviewInstruments::Gauge::Kind;
    using C = OverviewInstruments::Colour;
    QList<OverviewInstrumentCard> cards;
    for (const auto& dom : instrumentDoms()) {
        OverviewInstrumentCard card;
        card.key = dom.key;
        card.name = dom.name;
        card.tone = dom.tone;
        card.badge = dom.badge.value_or(QString());
        // A gauge kind not named in this chain reads as "unavailableRing", and a colour other than
        // good or alert as "amber". A new enumerator needs its own branch to be told apart.
        card.gaugeKind = dom.gauge.kind == K::miniRing      ? u"miniRing"_s
                         : dom.gauge.kind == K::absoluteBar ? u"absoluteBar"_s
                         : dom.gauge.kind == K::tickGauge   ? u"tickGauge"_s
                         : dom.gauge.kind == K::ghostBars   ? u"ghostBars"_s
                         : dom.gauge.kind == K::none        ? u"none"_s
                                                            : u"unavailableRing"_s;
        card.gaugeValue = dom.gauge.value;
        card.gaugeFraction = dom.gauge.fraction;
        card.gaugeCenterText = dom.gauge.centerText;
        card.gaugeValues = dom.gauge.values;
        card.gaugeColour = dom.gauge.colour == C::good    ? u"good"_s
                           : dom.gauge.colour == C::alert ? u"alert"_s
                                                          : u"amber"_s;
        card.value = dom.value;
        card.unit = dom.unit;
        // Labels and values go into two parallel lists, so entry i of one belongs with entry i of
        // the other; both must be appended together.
        for (const auto& [label, value] : dom.rows) {
            card.rowLabels << label;
            card.rowValues << value;
        }
        card.trend = dom.trend.value_or(QString());
        card.trendTone = dom.trendTone;
        card.isFault = dom.isFault;
        cards.push_back(card);
    }
    return cards;
}

// Builds the verdict area in one map. The sample, culprits and groups are read once at the top and
// reused, so the fault card, the chips and the closing message describe the same state.
QVariantMap OverviewLumenoPage::verdictCards() const
{
    namespace V = OverviewScoreCards;
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    const std::optional<SystemMetrics> sample = connection ? connection->metrics() : std::nullopt;
    const std::optional<int> shown = score() ? std::optional<int>(int(*score())) : std::nullopt;
    const std::vector<OverviewDims::Dim> atFault = culprits();
    const std::vector<ProcessGroup> groups = m_host && m_host->setup().processes.sortedGroups
                                                 ? m_host->setup().processes.sortedGroups()
                                                 : std::vector<ProcessGroup>{};
    QVariantMap cards;
    const V::Verdict verdict = V::verdict(shown);
    cards[u"title"_s] = verdict.title;
    cards[u"subLine"_s] = verdict.subLine;
    cards[u"hasScore"_s] = shown.has_value();
    cards[u"ringValue"_s] = V::ringValue(shown);
    cards[u"ringAlert"_s] = V::ringIsAlert(shown);
    const V::Trend trend = V::trend(m_trendDelta);
    // The kind travels as its enumerator's number, like the face further down, so reordering
    // either enum changes what the reader of the map receives.
    cards[u"trendKind"_s] = int(trend.kind);
    cards[u"trendDelta"_s] = trend.delta;
    cards[u"trendUp"_s] = trend.up;
    QVariantList chips;
    for (const V::Chip& chip : V::culpritChips(atFault))
        chips.push_back(QVariantMap{{u"text"_s, chip.text}, {u"alert"_s, chip.alert}});
    cards[u"culpritChips"_s] = chips;
    QVariantList dims;
    // Without a score the dimension list stays empty. The second argument is true only when a
    // sample exists and reports a battery, so an unknown battery is treated like an absent one.
    if (connection && connection->score())
        for (const OverviewDims::Dim& dim :
             OverviewDims::dims(*connection->score(), sample && sample->battery.isPresent))
            dims.push_back(QVariantMap{
                {u"label"_s, dim.label.toUpper()}, {u"score"_s, dim.score}, {u"colour"_s, V::barColour(dim.score)}});
    cards[u"dims"_s] = dims;
    const V::Face face = V::faultFace(atFault, sample.has_value(), shown.has_value());
    cards[u"face"_s] = int(face);
    // The fault keys exist in the map only for this face, so a reader has to check "face" first.
    // The block takes the first culprit and dereferences the sample, so faultFace() must return
    // `fault` only when both exist.
    if (face == V::Face::fault) {
        const V::FaultContent c = V::faultContent(atFault.front(), *sample, m_history1h, m_diskRate, groups);
        cards[u"kicker"_s] = V::kicker(atFault.front());
        cards[u"faultValue"_s] = c.value;
        cards[u"faultUnit"_s] = c.unit;
        cards[u"faultSub"_s] = c.sub;
        cards[u"faultStory"_s] = c.story;
        cards[u"faultTick"_s] = c.gauge == V::FaultContent::Gauge::tickGauge;
        cards[u"faultRing"_s] = c.ringValue;
        cards[u"faultFraction"_s] = c.fraction;
        cards[u"faultCenter"_s] = c.centerText;
        cards[u"faultAmber"_s] = c.amber;
    }
    cards[u"todayLine"_s] = V::todayLine(m_todayAgg);
    cards[u"calmKicker"_s] = V::calmKicker();
    // The message is given the score, the sample's presence, the culprits and the groups. It comes
    // back as coloured text pieces, whose order is the reading order, and chips that each carry a
    // question.
    const V::Mot mot = V::mot(shown, sample.has_value(), atFault, groups);
    cards[u"motTone"_s] = mot.tone;
    QVariantList runs;
    for (const V::Piece& piece : mot.pieces)
        runs.push_back(QVariantMap{{u"text"_s, piece.text}, {u"colour"_s, piece.colour}});
    cards[u"motRuns"_s] = runs;
    QVariantList motChips;
    for (const V::Action& chip : mot.chips)
        motChips.push_back(
            QVariantMap{{u"label"_s, chip.label}, {u"question"_s, chip.question}, {u"prominent"_s, chip.prominent}});
    cards[u"motChips"_s] = motChips;
    return cards;
}

void OverviewLumenoPage::askAssistant(const QString& question)
{
    // An empty question is dropped, as is one asked while the host has no notification centre to
    // carry it.
    if (question.isEmpty() || !m_host || !m_host->setup().notifications) return;
    ExplainWithAI::ask(*m_host->setup().notifications, question);
}

#include "moc_OverviewLumenoPage.cpp"
