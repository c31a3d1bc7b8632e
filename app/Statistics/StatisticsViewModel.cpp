/*
 * Loads daily aggregates from the agent and turns them into the current period, the one before it
 * and a short list of notable events. A load runs as a chain of callbacks: wait for the
 * connection, request, retry while the answer is empty, then finishLoad publishes the results. One
 * flag admits a single load at a time and stays set until the end of that chain. Properties signal
 * only when their value changes, so a reload with the same data leaves the period maps untouched.
 */
#include "Statistics/StatisticsViewModel.h"

#include "Clock.h"
#include "LocalDay.h"
#include "OrvanelLog.h"
#include "XPC/AgentConnection.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto kStep = 500ms;       // one wait for the agent, and the pause after an empty answer
constexpr int kMaxWaitSteps = 120;  // 60 s in all
constexpr int kAttempts = 8;

// An already whole number as the texts write it: no grouping.
QString whole(double value) { return QString::number(static_cast<qint64>(std::clamp(value, -9e18, 9e18))); }
}  // namespace

StatisticsViewModel::StatisticsViewModel(AgentConnection& connection, const Clock& clock, QObject* parent)
    : StatisticsViewModel(connection, clock, DomainSources::forThisSystem(), parent)
{}

StatisticsViewModel::StatisticsViewModel(AgentConnection& connection, const Clock& clock, DomainSources sources,
                                         QObject* parent)
    : QObject(parent), m_connection(connection), m_clock(clock), m_sources(std::move(sources))
{}

StatisticsViewModel::~StatisticsViewModel() = default;

// Numbers the local calendar date, not the UTC one, counting from 1 January 1970 as 0. One hour
// ahead of UTC, 00:30 on 2 January 1970 is still 1 January in UTC, yet gives 1. All moments of one
// local day therefore share a key, and consecutive days differ by 1 even across a change of hour.
std::int64_t StatisticsViewModel::dayNumber(Date date)
{
    // Flooring keeps instants before 1970 in the right second: -0.5 becomes -1, where a plain cast
    // would give 0 and could move the day.
    const auto seconds = static_cast<std::time_t>(std::floor(date.toUnix()));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    const std::chrono::year_month_day ymd{std::chrono::year{tm.tm_year + 1900},
                                          std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                          std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

// Local day and abbreviated month, in French whatever the system language.
QString StatisticsViewModel::formatDay(Date date)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix())) * 1000);
    return QLocale(QLocale::French, QLocale::France).toString(local, QStringLiteral("d MMM"));
}

void StatisticsViewModel::setIsLoading(bool value)
{
    if (m_isLoading == value) return;
    m_isLoading = value;
    emit isLoadingChanged();
}

void StatisticsViewModel::setHasHistory(bool value)
{
    if (m_hasHistory == value) return;
    m_hasHistory = value;
    emit hasHistoryChanged();
}

// Calls made while a load runs are ignored. The range asked for covers both periods with some
// margin: 30 days ask for 65, while the two periods span 60.
void StatisticsViewModel::load()
{
    if (m_loadInFlight) return;
    m_loadInFlight = true;
    setIsLoading(true);
    // Kept to the end of this load, also when the period changes meanwhile. A negative length asks as 0 does.
    const std::int64_t daysBack = std::max<std::int64_t>(m_selectedDays, 0) * 2 + 5;
    // Queued, so load() returns before the first step even when the agent is already connected,
    // and callers see isLoading true first.
    QMetaObject::invokeMethod(
        this, [this, daysBack] { waitForAgent(daysBack, 0); }, Qt::QueuedConnection);
}

// Checks the connection once per step, carrying the number of waits in the argument. After 120
// waits of 500 ms it goes on without a connection, so the load still comes to an end.
void StatisticsViewModel::waitForAgent(std::int64_t daysBack, int sleepsDone)
{
    if (m_connection.isConnected()) return attempt(daysBack, 0);
    if (sleepsDone >= kMaxWaitSteps) {
        OrvanelLog::console("[Orvanel][Statistics] le daemon n'a pas répondu en " +
                            std::to_string(kMaxWaitSteps * kStep.count() / 1000) + " s — on lit quand même");
        return attempt(daysBack, 0);
    }
    m_clock.callAfter(kStep, this, [this, daysBack, sleepsDone] { waitForAgent(daysBack, sleepsDone + 1); });
}

// Sends request number index + 1. An empty answer may only mean that the agent is not ready, so it
// is retried after a pause. The eighth empty answer also waits its 500 ms, then ends the load with
// an empty list.
void StatisticsViewModel::attempt(std::int64_t daysBack, int index)
{
    // Without a connection the client answers the empty list at once, without a request. An undecodable reply
    // also reads as empty, and is tried again like one.
    m_connection.fetchAggregates(daysBack, this, [this, daysBack, index](std::vector<DailyMetricAggregate> answer) {
        if (!answer.empty()) return finishLoad(daysBack, answer);
        OrvanelLog::console("[Orvanel][Statistics] fetchAggregate vide (essai " + std::to_string(index + 1) + "/" +
                            std::to_string(kAttempts) + ") — retry…");
        m_clock.callAfter(kStep, this, [this, daysBack, index] {
            if (index + 1 >= kAttempts) return finishLoad(daysBack, {});
            attempt(daysBack, index + 1);
        });
    });
}

void StatisticsViewModel::finishLoad(std::int64_t daysBack, const std::vector<DailyMetricAggregate>& aggregates)
{
    OrvanelLog::console("[Orvanel][Statistics] fetchAggregate(" + std::to_string(daysBack) + "d) → " +
                        std::to_string(aggregates.size()) + " agrégats");
    // Must come before the events are derived: they are read from m_currentMonth, which this call
    // refreshes, so the previous period yields none.
    partition(aggregates);
    std::vector<DailyMetricAggregate> current;
    current.reserve(m_currentMonth.size());
    for (const auto& [key, aggregate] : m_currentMonth) current.push_back(aggregate);
    std::vector<NotableEvent> events = deriveEvents(std::move(current));
    if (events != m_notableEvents) {  // new ids: equal only when both are empty
        m_notableEvents = std::move(events);
        emit notableEventsChanged();
    }
    // Tells whether the agent returned anything, including days that fall outside both periods.
    setHasHistory(!aggregates.empty());
    setIsLoading(false);
    // Cleared last: a load() called from a slot run directly by the signals above still returns at
    // once.
    m_loadInFlight = false;
}

void StatisticsViewModel::setPeriod(int days)
{
    if (days == m_selectedDays) return;
    // Stored before load(), which computes its range from it.
    m_selectedDays = days;
    emit selectedDaysChanged();
    setHasHistory(false);
    load();
    loadTopProcesses(days);
}

// Sorts aggregates into two adjacent periods of equal length, the current one ending today. With n
// = 7, the current period runs from today - 6 to today and the previous one from today - 13 to
// today - 7. A period of 0 or less counts as 1: today against yesterday. Days after today or
// before both periods are dropped, and when two aggregates share a day the later one in the list
// wins.
void StatisticsViewModel::partition(const std::vector<DailyMetricAggregate>& aggregates)
{
    const std::int64_t n = std::max(m_selectedDays, 1);
    const Date today = LocalDay::startOfDay(m_clock.wallNow());
    // Calendar days, not steps of 86,400 s: a period across a change of hour keeps its count of days.
    const Date currentStart = LocalDay::addingDays(today, -(n - 1)).value_or(today);
    // If the date cannot be computed, previousStart equals currentStart and the previous period
    // stays empty.
    const Date previousStart = LocalDay::addingDays(today, -(2 * n - 1)).value_or(currentStart);

    DayMap current;
    DayMap previous;
    for (const DailyMetricAggregate& aggregate : aggregates) {
        // Dropped before the calendar arithmetic, since dayNumber casts the seconds to an integer,
        // which is undefined for NaN or infinity.
        if (!std::isfinite(aggregate.day.secondsSinceReference())) continue;
        const Date d = LocalDay::startOfDay(aggregate.day);
        if (currentStart <= d && d <= today)
            current.insert_or_assign(dayNumber(d), aggregate);
        else if (previousStart <= d && d < currentStart)
            previous.insert_or_assign(dayNumber(d), aggregate);
    }
    if (current != m_currentMonth) {
        m_currentMonth = std::move(current);
        emit currentMonthChanged();
    }
    if (previous != m_previousMonth) {
        m_previousMonth = std::move(previous);
        emit previousMonthChanged();
    }
}

// Picks four extreme days (processor peak, memory peak, best score, worst score) and keeps those
// that reach their threshold, bounds included. One day can appear several times, for instance with
// both peaks.
std::vector<StatisticsViewModel::NotableEvent>
StatisticsViewModel::deriveEvents(std::vector<DailyMetricAggregate> aggregates)
{
    if (aggregates.empty()) return {};
    std::stable_sort(aggregates.begin(), aggregates.end(),
                     [](const DailyMetricAggregate& a, const DailyMetricAggregate& b) { return a.day < b.day; });

    // The first of the sorted list wins ties: the oldest day.
    const auto best = [&](auto better) {
        const DailyMetricAggregate* found = &aggregates.front();
        for (const DailyMetricAggregate& a : aggregates)
            if (better(a, *found)) found = &a;
        return found;
    };
    const auto newEvent = [](const DailyMetricAggregate& a, NotableEvent::Kind kind, QString text) {
        return NotableEvent{.id = QUuid::createUuid(), .day = a.day, .kind = kind, .text = std::move(text)};
    };

    std::vector<NotableEvent> events;
    const DailyMetricAggregate* cpu = best([](const auto& a, const auto& b) { return a.cpuMax > b.cpuMax; });
    // The threshold tests the exact value, while the text drops the decimals: 79.9 gives no event,
    // and 99.7 reads 99%.
    if (cpu->cpuMax >= 80)
        events.push_back(newEvent(*cpu, NotableEvent::Kind::critical,
                                  u"Pic CPU "_s + whole(std::trunc(cpu->cpuMax)) + u"% — "_s + formatDay(cpu->day)));
    const DailyMetricAggregate* ram = best([](const auto& a, const auto& b) { return a.ramMax > b.ramMax; });
    if (ram->ramMax >= 85)
        events.push_back(newEvent(*ram, NotableEvent::Kind::warning,
                                  u"RAM "_s + whole(std::trunc(ram->ramMax)) + u"% — "_s + formatDay(ram->day)));
    const DailyMetricAggregate* top = best([](const auto& a, const auto& b) { return a.scoreAvg > b.scoreAvg; });
    if (top->scoreAvg >= 90)
        events.push_back(newEvent(*top, NotableEvent::Kind::ok,
                                  u"Score "_s + QString::number(top->scoreAvg) + u" — meilleure journée"_s));
    const DailyMetricAggregate* low = best([](const auto& a, const auto& b) { return a.scoreAvg < b.scoreAvg; });
    if (low->scoreAvg <= 60)
        events.push_back(newEvent(*low, NotableEvent::Kind::warning,
                                  u"Score "_s + QString::number(low->scoreAvg) + u" — "_s + formatDay(low->day)));

    // Chronological order; events of the same day keep the order they were added in: processor,
    // memory, then score.
    std::stable_sort(events.begin(), events.end(),
                     [](const NotableEvent& a, const NotableEvent& b) { return a.day < b.day; });
    if (events.size() > 6) events.resize(6);
    return events;
}
