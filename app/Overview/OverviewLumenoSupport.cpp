/*
 * Turns health scores, samples and daily aggregates into the small values and French texts an
 * overview page shows. Sub-scores become dimensions with a cost, and the costly ones are sorted so
 * that the front of the list is the main fault. Daily aggregates are matched by local calendar
 * date through one shared helper. The functions keep no state, and those returning an optional
 * leave it empty when the value cannot be worked out.
 */
#include "OverviewLumenoSupport.h"

#include "Design/OrvanelFormat.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace OverviewDims {
int cost(std::int64_t subScore)
{
    // Clamping before the narrowing keeps the result within 0 to 100: 62 costs 38, -5 costs 100,
    // 130 costs 0.
    const std::int64_t s = std::max<std::int64_t>(subScore, 0);
    return int(s <= 100 ? 100 - s : 0);
}

std::vector<Dim> dims(const HealthScore& score, bool hasBattery)
{
    const auto dim = [](const char* key, const char16_t* label, std::int64_t sub, int cost) {
        return Dim{QString::fromLatin1(key), QString::fromUtf16(label), int(sub), cost};
    };
    std::vector<Dim> all{dim("mem", u"Mémoire", score.memoryScore, cost(score.memoryScore)),
                         dim("disk", u"Disque", score.diskScore, cost(score.diskScore)),
                         dim("cpu", u"Processeur", score.cpuScore, cost(score.cpuScore)),
                         dim("therm", u"Thermique", score.thermalScore, cost(score.thermalScore))};
    // The fixed cost of 0 lists the battery without letting a low sub-score make it a fault.
    if (hasBattery) all.push_back(dim("bat", u"Batterie", score.batteryScore, 0));
    return all;
}

std::vector<Dim> culprits(const HealthScore& score)
{
    std::vector<Dim> atFault;
    for (const Dim& dim : dims(score, false))
        if (dim.cost >= 2) atFault.push_back(dim);
    // Stability keeps ties in the order of dims(): memory 70, disk 50 and thermal 70 give disk
    // (50), memory (30), thermal (30).
    std::stable_sort(atFault.begin(), atFault.end(), [](const Dim& a, const Dim& b) { return a.cost > b.cost; });
    return atFault;
}
}  // namespace OverviewDims

namespace {
QDate localDay(Date date)
{
    // Rounding down rather than toward zero keeps a fractional time before 1970 in its own second:
    // -0.5 becomes -1.
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(date.toUnix())), Qt::LocalTime).date();
}
}  // namespace

namespace OverviewDiskRate {

std::optional<double> goPerWeek(const std::vector<DailyMetricAggregate>& aggregates)
{
    std::vector<const DailyMetricAggregate*> kept;
    for (const DailyMetricAggregate& aggregate : aggregates)
        if (aggregate.sampleCount >= 1 && aggregate.diskFreeBytes > 0) kept.push_back(&aggregate);
    if (kept.size() < 2) return std::nullopt;
    // The ends are taken by position, so the list must run from oldest to newest; a reversed one
    // gives a negative day count and no result.
    const DailyMetricAggregate& first = *kept.front();
    const DailyMetricAggregate& last = *kept.back();
    // Calendar days, so a day of 23 or 25 hours still counts as one.
    const qint64 days = localDay(first.day).daysTo(localDay(last.day));
    if (days < 1) return std::nullopt;
    // Negative when space shrinks: 120 Go falling to 106 Go over 14 days gives -14 / 14 * 7 = -7.
    return (last.diskFreeBytes - first.diskFreeBytes) / 1e9 / double(days) * 7;  // decimal Go, as the storage page
}
}  // namespace OverviewDiskRate

namespace OverviewLumenoLayout {
int tier(double pageWidth) { return pageWidth >= 1080 ? 0 : pageWidth >= 820 ? 1 : 2; }

Layout layout(bool expertMode, int tier)
{
    if (expertMode)
        return {.kind = Layout::Kind::complete,
                .identityBesideRegard = tier < 2,
                .heavyMinimumHeight = tier == 2 ? 280.0 : 0.0};
    if (tier == 2) return {.kind = Layout::Kind::essentialColumn, .heavyMinimumHeight = 300};
    return {.kind = Layout::Kind::essentialRow, .posterWidth = tier == 0 ? 320.0 : 268.0};
}
}  // namespace OverviewLumenoLayout

namespace OverviewLumenoLoads {
std::optional<int> trendDelta(std::optional<std::int64_t> score, const std::vector<DailyMetricAggregate>& aggregates,
                              Date now)
{
    if (!score) return std::nullopt;
    const QDate yesterday = localDay(now).addDays(-1);
    for (const DailyMetricAggregate& aggregate : aggregates) {
        if (localDay(aggregate.day) != yesterday) continue;
        // The first entry dated yesterday settles the result: without samples its average means
        // nothing, so no difference is given.
        if (aggregate.sampleCount < 1) return std::nullopt;
        return int(*score - aggregate.scoreAvg);
    }
    return std::nullopt;
}

std::optional<DailyMetricAggregate> todayAggregate(const std::vector<DailyMetricAggregate>& aggregates, Date now)
{
    const QDate today = localDay(now);
    // An entry without samples is returned too, so callers must check sampleCount before using its
    // averages.
    for (const DailyMetricAggregate& aggregate : aggregates)
        if (localDay(aggregate.day) == today) return aggregate;
    return std::nullopt;
}

std::optional<qint64> stampSeconds(std::optional<Date> lastSample, Date now)
{
    if (!lastSample) return std::nullopt;
    // Part seconds are dropped (3.9 gives 3), and a sample stamped slightly ahead of `now` gives
    // 0.
    return std::max<qint64>(0, qint64(std::trunc(now.secondsSinceReference() - lastSample->secondsSinceReference())));
}
}  // namespace OverviewLumenoLoads

namespace OverviewReadings {
double valueOf(Series series, const SystemMetrics& sample)
{
    switch (series) {
    case Series::cpu: return sample.cpu.overallPercent;
    // The floor of 1 on the total avoids a division by zero when no memory size is reported.
    case Series::memory: return double(sample.memory.usedBytes) / std::max(double(sample.memory.totalBytes), 1.0) * 100;
    case Series::heat: return sample.thermal.tempAvgC;
    }
    return 0;
}

std::optional<double> oneHourChange(Series series, const std::vector<SystemMetrics>& hour, const SystemMetrics& now)
{
    if (hour.size() < 5) return std::nullopt;
    // Relies on `hour` being ordered oldest first.
    return valueOf(series, now) - valueOf(series, hour.front());
}

QString whole(double x) { return QString::number(std::llround(x)); }

QString trendText(std::optional<double> change, const QString& unit)
{
    // Must use the same limit as trendTone(), or a text saying stable could carry a good or bad
    // tone.
    if (!change || std::abs(*change) < 1) return QStringLiteral("= stable");
    return (*change > 0 ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + whole(std::abs(*change)) + u' ' + unit +
           QStringLiteral(" vs 1 h");
}

int trendTone(std::optional<double> change, bool goodWhenDown)
{
    if (!change || std::abs(*change) < 1) return 2;
    const bool fell = *change < 0;
    // With goodWhenDown, -3 gives 1 and +3 gives 0; without it, the two swap.
    return fell == goodWhenDown ? 1 : 0;
}

QString networkText(double bytesPerSecond)
{
    // The formatter already writes French units and a comma; these keep any English left by another formatter.
    QString text = OrvanelFormat::throughput(bytesPerSecond);
    text.replace(QStringLiteral("MB/s"), QStringLiteral("Mo/s"))
        .replace(QStringLiteral("KB/s"), QStringLiteral("Ko/s"))
        .replace(QStringLiteral("B/s"), QStringLiteral("o/s"))
        .replace(u'.', u',');
    return text;
}

QString batteryShort(const BatteryMetrics& battery)
{
    if (battery.isPluggedIn) return battery.isCharging ? QStringLiteral("en charge") : QStringLiteral("branché");
    // A missing estimate and one under a minute read the same, so "≈ 0 min" is not shown.
    if (!battery.timeRemainingMinutes || *battery.timeRemainingMinutes < 1) return QStringLiteral("sur batterie");
    const std::int64_t minutes = *battery.timeRemainingMinutes;
    if (minutes < 60) return QStringLiteral("≈ %1 min").arg(minutes);
    return QStringLiteral("≈ %1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString gigabytesOneDecimal(double bytes)
{
    return QString::number(bytes / 1'073'741'824.0, 'f', 1).replace(u'.', u',');
}
}  // namespace OverviewReadings
