/*
 * Connects the statistics page to its model, agent client, shell and settings, and turns what they
 * hold into page state. The setters swap an input, move the signal subscriptions to it and tell
 * QML. Queries keep no cached presentation: they rebuild one from the model's aggregates and the
 * page clock, so pageChanged is what makes bindings read again. History is loaded either by
 * appear() or when the client is connected, in both cases only while the model has none. The
 * inputs are QPointers, which turn null when their object dies, hence the null checks throughout.
 */
#include "V5StatisticsInterfaceState.h"

#include "Clock.h"

#include <cmath>

namespace {
// Floors to whole milliseconds, so 1.2345 s becomes 1234 ms; flooring also rounds times before
// 1970 towards the past, where a plain cast would round towards zero.
QDateTime toDateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000)));
}

// Drops the map keys, since the frame indexes aggregates by their own local day. Map order still
// matters: the first aggregate met wins a day.
std::vector<DailyMetricAggregate> values(const StatisticsViewModel::DayMap& days)
{
    std::vector<DailyMetricAggregate> list;
    list.reserve(days.size());
    for (const auto& [key, aggregate] : days) list.push_back(aggregate);
    return list;
}
}  // namespace

V5StatisticsInterfaceState::V5StatisticsInterfaceState(QObject* parent) : QObject(parent) {}

void V5StatisticsInterfaceState::setModel(StatisticsViewModel* model)
{
    if (m_model == model) return;
    m_model = model;
    // Only the first model sets the clock here. A later one leaves the page's day boundaries alone
    // until appear() runs.
    if (m_model && !m_hasClockNow) {
        m_now = m_model->clock().wallNow();
        m_hasClockNow = true;
        emit nowChanged();
    }
    watchModel();
    // The client's subscription depends on both inputs, so a new model renews it too; this may
    // start a load before the signals below are emitted.
    watchConnection();
    emit inputsChanged();
    emit pageChanged();
}

void V5StatisticsInterfaceState::setConnection(AgentConnection* connection)
{
    if (m_connection == connection) return;
    m_connection = connection;
    watchConnection();
    emit inputsChanged();
}

void V5StatisticsInterfaceState::setShell(V5ShellState* shell)
{
    if (m_shell == shell) return;
    // Without this, a replaced shell that is still alive would go on triggering pageChanged.
    QObject::disconnect(m_shellWatch);
    m_shell = shell;
    if (m_shell)
        m_shellWatch =
            connect(m_shell, &V5ShellState::expertModeChanged, this, &V5StatisticsInterfaceState::pageChanged);
    emit inputsChanged();
    emit pageChanged();
}

void V5StatisticsInterfaceState::setDefaults(Defaults* defaults)
{
    if (m_defaults == defaults) return;
    m_defaults = defaults;
    // No pageChanged: the settings are read only in appear(), so new ones count from its next run.
    emit inputsChanged();
}

void V5StatisticsInterfaceState::watchModel()
{
    for (const QMetaObject::Connection& watch : m_modelWatches) QObject::disconnect(watch);
    m_modelWatches.clear();
    if (!m_model) return;
    for (const auto signal : {&StatisticsViewModel::currentMonthChanged, &StatisticsViewModel::previousMonthChanged,
                              &StatisticsViewModel::isLoadingChanged, &StatisticsViewModel::selectedDaysChanged})
        m_modelWatches << connect(m_model, signal, this, &V5StatisticsInterfaceState::pageChanged);
}

// Subscribes once both the client and the model are known; the value the client holds then counts like a change.
void V5StatisticsInterfaceState::watchConnection()
{
    QObject::disconnect(m_connectionWatch);
    if (!m_connection || !m_model) return;
    m_connectionWatch = connect(m_connection, &AgentConnection::isConnectedChanged, this,
                                &V5StatisticsInterfaceState::loadWhenConnectedWithoutHistory);
    // isConnectedChanged reports changes only; a client already connected would otherwise never
    // trigger the load.
    loadWhenConnectedWithoutHistory();
}

void V5StatisticsInterfaceState::loadWhenConnectedWithoutHistory()
{
    if (m_connection && m_model && m_connection->isConnected() && !m_model->hasHistory()) m_model->load();
}

void V5StatisticsInterfaceState::selectDay(std::optional<Date> day)
{
    if (m_selectedDay == day) return;
    m_selectedDay = day;
    emit selectedDayChanged();
}

QDateTime V5StatisticsInterfaceState::selectedDayTime() const
{
    return m_selectedDay ? toDateTime(*m_selectedDay) : QDateTime();
}

void V5StatisticsInterfaceState::selectDayTime(const QDateTime& day)
{
    if (!day.isValid()) return clearSelectedDay();
    selectDay(Date::fromUnix(static_cast<double>(day.toMSecsSinceEpoch()) / 1000));
}

void V5StatisticsInterfaceState::setSearch(const QString& search)
{
    if (m_search == search) return;
    m_search = search;
    emit searchChanged();
}

void V5StatisticsInterfaceState::setEpisodesOnly(bool episodesOnly)
{
    if (m_episodesOnly == episodesOnly) return;
    m_episodesOnly = episodesOnly;
    emit episodesOnlyChanged();
}

QDateTime V5StatisticsInterfaceState::nowTime() const { return toDateTime(m_now); }

V5StatisticsPresentation V5StatisticsInterfaceState::presentation(int span) const
{
    // With no aggregates and nothing loading, this presentation leads perspective() to the first
    // run.
    if (!m_model) return V5StatisticsFrame::presentation({}, {}, span, m_now, false);
    return V5StatisticsFrame::presentation(values(m_model->currentMonth()), values(m_model->previousMonth()), span,
                                           m_now, m_model->isLoading());
}

V5StatisticsPresentation V5StatisticsInterfaceState::pagePresentation() const
{
    return presentation(m_model ? m_model->selectedDays() : V5StatisticsFrame::kEssentialDays);
}

V5StatisticsPresentation V5StatisticsInterfaceState::essentialPresentation() const
{
    return presentation(
        V5StatisticsFrame::essentialSpan(m_model ? m_model->selectedDays() : V5StatisticsFrame::kEssentialDays));
}

V5StatisticsPerspective V5StatisticsInterfaceState::perspective() const
{
    // Judged on the whole selected period: with 30 days selected, one measured day three weeks ago
    // avoids the first run even if the last 7 days are empty.
    return V5StatisticsFrame::perspective(pagePresentation(), m_shell && m_shell->expertMode());
}

std::optional<QString> V5StatisticsInterfaceState::pageContext() const { return pagePresentation().pageContext(); }

QVariant V5StatisticsInterfaceState::pageContextOrUndefined() const
{
    const std::optional<QString> context = pageContext();
    return context ? QVariant(*context) : QVariant();
}

std::optional<V5StatsDay> V5StatisticsInterfaceState::currentDay(const V5StatisticsPresentation& page) const
{
    return V5StatisticsFrame::currentDay(page, m_selectedDay);
}

std::vector<V5StatsDay> V5StatisticsInterfaceState::visibleDays() const
{
    return V5StatisticsFrame::visibleDays(pagePresentation(), m_search, m_episodesOnly);
}

void V5StatisticsInterfaceState::appear()
{
    if (!m_model) return;
    // The clock moves before pageChanged, so bindings that read again get the new day boundaries.
    m_now = m_model->clock().wallNow();
    m_hasClockNow = true;
    emit nowChanged();
    emit pageChanged();
    if (!m_model->hasHistory()) m_model->load();
    m_model->loadTopProcesses(m_model->selectedDays());
    m_model->loadDomains();
    const std::optional<std::int64_t> stored =
        m_defaults ? m_defaults->wholeNumberValue(V5StatisticsFrame::kDebugDaysKey) : std::nullopt;
    // Comes last, so the fetches above use the period selected before the override. A stored 30
    // applies while 7 is selected and yields nothing once 30 is.
    if (const std::optional<int> period = V5StatisticsFrame::debugPeriod(stored, m_model->selectedDays()))
        m_model->setPeriod(*period);
}
