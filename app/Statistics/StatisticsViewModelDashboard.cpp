// The period indicators and the top processes of the statistics model. Indicators are computed at each read from
// the model's current values; nothing is cached.

#include "Statistics/StatisticsViewModel.h"

#include "XPC/AgentConnection.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Decimal gigabytes: 250,000,000,000 bytes are shown as 250, not as the 232.8 that a division by
// 1024³ would give.
constexpr double kGigabyte = 1'000'000'000.0;

// Halves away from zero, then written without grouping; the sign is left to the caller.
qint64 rounded(double value) { return static_cast<qint64>(std::clamp(std::round(value), -9e18, 9e18)); }
QString number(qint64 value) { return QString::number(value); }

// "+3", "−3" (U+2212) or "=0".
QString signedChange(qint64 d)
{
    // Zero has a sign of its own, so an unchanged value reads "=0". The minus is typographic,
    // which is why the magnitude is negated before it is written: -3 gives "−" followed by "3",
    // never two signs.
    const QString sign = d > 0 ? u"+"_s : d < 0 ? u"\u2212"_s : u"="_s;
    return sign + number(d < 0 ? -d : d);
}

// Mean over the days whose field is above zero; zero stands for "not measured" and must not pull
// the mean down. Readings of 40, 0 and 50 give 45, not 30. Absent when no day qualifies, so
// callers can tell "no measure" from a value.
std::optional<double> meanOfPositive(const StatisticsViewModel::DayMap& days, double DailyMetricAggregate::*field)
{
    double sum = 0;
    int count = 0;
    for (const auto& [key, day] : days)
        if (day.*field > 0) {
            sum += day.*field;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / count;
}
}  // namespace

// Averages a period with the same weight for each day. Unlike meanOfPositive(), days at zero count
// here. An empty period returns all zeros with dayCount 0, so callers test dayCount to tell "no
// data" from real zeros.
StatisticsViewModel::PeriodSummary StatisticsViewModel::summarize(const DayMap& days)
{
    if (days.empty()) return {};
    PeriodSummary summary;
    double cpu = 0;
    double ram = 0;
    double score = 0;
    for (const auto& [key, day] : days) {
        cpu += day.cpuAvg;
        ram += day.ramAvg;
        score += static_cast<double>(day.scoreAvg);
    }
    const auto n = static_cast<double>(days.size());
    summary.cpuAvg = cpu / n;
    summary.ramAvg = ram / n;
    summary.scoreMean = score / n;
    // Both forms are kept: scoreMean is the exact mean, scoreAvg the whole number put on screen,
    // halves going away from zero (72.5 gives 73).
    summary.scoreAvg = rounded(summary.scoreMean);
    summary.dayCount = static_cast<std::int64_t>(days.size());
    return summary;
}

// Subtracts two averages that are already rounded, so the change agrees with the whole scores:
// 74.4 against 71.6 is 74 − 72 = "+2", although the raw gap of 2.8 would round to 3.
std::optional<StatisticsViewModel::KPIDelta> StatisticsViewModel::kpiScoreDelta() const
{
    const PeriodSummary previous = summarize(m_previousMonth);
    if (previous.dayCount < 1) return std::nullopt;
    const qint64 d = summarize(m_currentMonth).scoreAvg - previous.scoreAvg;
    // Changes of one or two points still show their number, but their trend stays flat; the trend
    // turns only from three points on.
    return KPIDelta{.text = signedChange(d),
                    .trend = d >= 3    ? DeltaTrend::up
                             : d <= -3 ? DeltaTrend::down
                                       : DeltaTrend::flat,
                    .was = u"période avant : "_s + number(previous.scoreAvg)};
}

std::optional<double> StatisticsViewModel::avgTempC() const
{
    return meanOfPositive(m_currentMonth, &DailyMetricAggregate::tempAvgC);
}

std::optional<double> StatisticsViewModel::maxTempC() const
{
    std::optional<double> highest;
    // Reads each day's maximum, a separate field from the average behind avgTempC(), so either
    // figure can be present without the other. Maxima at or below zero count as unmeasured.
    for (const auto& [key, day] : m_currentMonth)
        if (day.tempMaxC > 0 && (!highest || day.tempMaxC > *highest)) highest = day.tempMaxC;
    return highest;
}

QString StatisticsViewModel::kpiTempValue() const
{
    const std::optional<double> average = avgTempC();
    return average ? number(rounded(*average)) : u"\u2014"_s;
}

QString StatisticsViewModel::kpiTempSub() const
{
    const std::optional<double> highest = maxTempC();
    return highest ? u"max atteint : "_s + number(rounded(*highest)) + u" °C"_s : u"non encore mesurée"_s;
}

// The trend runs against the number: a rise of 2° or more is worse (down), a fall of 2° or more is
// better (up), and one degree either way is flat. Both periods need at least one measured
// temperature.
std::optional<StatisticsViewModel::KPIDelta> StatisticsViewModel::kpiTempDelta() const
{
    const std::optional<double> current = avgTempC();
    const std::optional<double> previous = meanOfPositive(m_previousMonth, &DailyMetricAggregate::tempAvgC);
    if (summarize(m_previousMonth).dayCount < 1 || !current || !previous) return std::nullopt;
    const qint64 d = rounded(*current - *previous);  // rounded after the difference: 45.4 against 44.6 is +1
    return KPIDelta{.text = signedChange(d) + u"°"_s,
                    .trend = d >= 2    ? DeltaTrend::down
                             : d <= -2 ? DeltaTrend::up
                                       : DeltaTrend::flat,
                    .was = u"avant : "_s + number(rounded(*previous)) + u" °C"_s};
}

QString StatisticsViewModel::kpiDiskValue() const
{
    // A total of zero is the starting value, before any capacity has been published, and shows a
    // dash. The test is on the total, not the free space, so a full volume still reads "0".
    if (!(static_cast<double>(m_diskTotalBytes) / kGigabyte > 0)) return u"\u2014"_s;
    return number(rounded(static_cast<double>(m_diskFreeBytes) / kGigabyte));
}

// Compares the free space read from this machine with that of the oldest measured day of the
// current period; the previous period plays no part. With 120 GB on that day and 112.6 GB now,
// −7.4 rounds to "−7 Go", trend down.
std::optional<StatisticsViewModel::KPIDelta> StatisticsViewModel::kpiDiskDelta() const
{
    // The map is ordered by local date, so its first measured day is the oldest.
    const DailyMetricAggregate* oldest = nullptr;
    int measured = 0;
    for (const auto& [key, day] : m_currentMonth)
        if (day.diskFreeBytes > 0) {
            if (!oldest) oldest = &day;
            ++measured;
        }
    // One measured day gives no span to compare over, so at least two are required.
    if (measured < 2) return std::nullopt;
    const double base = oldest->diskFreeBytes;
    const qint64 d = rounded(static_cast<double>(m_diskFreeBytes) / kGigabyte - base / kGigabyte);
    // A change that rounds to zero yields no delta at all, where the score and memory indicators
    // show an equals sign.
    if (d == 0) return std::nullopt;
    return KPIDelta{.text = (d > 0 ? u"+"_s : u"\u2212"_s) + number(d < 0 ? -d : d) + u" Go"_s,
                    .trend = d > 0 ? DeltaTrend::up : DeltaTrend::down,
                    .was = u"avant : "_s + number(rounded(base / kGigabyte)) + u" Go"_s};
}

QString StatisticsViewModel::kpiCrashValue() const
{
    // A summary without crashes shows "0"; the dash is kept for having no summary.
    return m_stability ? number(m_stability->crashCount) : u"\u2014"_s;
}

QString StatisticsViewModel::kpiCrashSub() const
{
    // Before the first reading the reports are being read; after it, an absent summary means no folder could be
    // listed, which waiting will not change.
    if (!m_stability) return m_reportsReadOnce ? u"rapports illisibles"_s : u"lecture des rapports…"_s;
    if (!m_stability->daysSinceLastPanic) return u"0 redémarrage forcé"_s;
    return u"avant : \u2014 · "_s + number(*m_stability->daysSinceLastPanic) + u" j sans redém. forcé"_s;
}

QString StatisticsViewModel::kpiMemValue() const
{
    const PeriodSummary current = summarize(m_currentMonth);
    return current.dayCount < 1 ? u"\u2014"_s : number(rounded(current.ramAvg));
}

// Rounds after subtracting, unlike the score: 61.4 against 60.6 is 0.8, shown as "+1" although
// both averages display as 61. More memory in use is worse, and there is no flat band: a single
// point already sets the trend.
std::optional<StatisticsViewModel::KPIDelta> StatisticsViewModel::kpiMemDelta() const
{
    const PeriodSummary previous = summarize(m_previousMonth);
    if (previous.dayCount < 1) return std::nullopt;
    const qint64 d = rounded(summarize(m_currentMonth).ramAvg - previous.ramAvg);
    const QString was = u"avant : "_s + number(rounded(previous.ramAvg)) + u" %"_s;
    if (d > 0) return KPIDelta{.text = u"+"_s + number(d), .trend = DeltaTrend::down, .was = was};
    if (d < 0) return KPIDelta{.text = u"\u2212"_s + number(-d), .trend = DeltaTrend::up, .was = was};
    return KPIDelta{.text = u"= 0"_s, .trend = DeltaTrend::flat, .was = was};
}

void StatisticsViewModel::loadTopProcesses(int daysBack)
{
    // An absent answer is a failure, while an empty list is a valid answer; the two end with the
    // same empty list and differ only in the unreadable flag.
    m_connection.tryFetchTopProcesses(daysBack, this, [this](std::optional<std::vector<TopProcessRecord>> answer) {
        // A failure empties the list too: what was shown belongs to a fetch that no longer decides.
        std::vector<TopProcessRecord> records = answer ? std::move(*answer) : std::vector<TopProcessRecord>{};
        // Heaviest average processor use first; the stable sort keeps programs with equal use in
        // the order they were received.
        std::stable_sort(records.begin(), records.end(),
                         [](const TopProcessRecord& a, const TopProcessRecord& b) { return a.avgCpu > b.avgCpu; });
        const bool unreadable = !answer;
        // Compared after sorting, because the stored list is sorted too. The flag is compared as
        // well: a failure after an empty answer leaves the list unchanged, yet the page has to be
        // told.
        if (records == m_topProcesses && unreadable == m_topProcessesUnreadable) return;
        m_topProcesses = std::move(records);
        // List and flag are both set before the one signal that announces them, so a slot reading
        // either sees a matching pair.
        m_topProcessesUnreadable = unreadable;
        emit topProcessesChanged();
    });
}
