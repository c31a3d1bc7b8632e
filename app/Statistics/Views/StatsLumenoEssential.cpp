/*
 * Turns day aggregates, process records and notable events into the rows and figures of the
 * essential cards, keeping no state between calls. regimesCard() counts the days of each regime
 * and derives the bar's shares from that count, while topRows() scales every bar on
 * referenceLoad() through fraction(). Card width and stacking follow the tier.
 */
#include "StatsLumenoEssential.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace StatsLumenoEssential {

QString regimeFigures(int count, const StatsLumenoVerdict::Regimes& regimes)
{
    return QString::number(count) + u" jour"_s + (count >= 2 ? u"s"_s : QString()) + u" · "_s +
           QString::number(regimes.pct(count)) + u" %"_s;
}

RegimesCard regimesCard(const std::vector<DailyMetricAggregate>& days)
{
    const StatsLumenoVerdict::Regimes regimes = StatsLumenoVerdict::regimes(days);
    const int total = regimes.calm + regimes.work + regimes.hot;
    RegimesCard card;
    card.building = total == 0;
    // With no day in any regime the shares keep their 0 and nothing is divided. With 6 calm days
    // and 1 of work they are 6/7, 1/7 and 0, which together fill the bar.
    if (total > 0) {
        card.calm = double(regimes.calm) / total;
        card.work = double(regimes.work) / total;
        card.hot = double(regimes.hot) / total;
    }
    card.lines = {RegimeLine{u"Tranquille"_s, u"good"_s, regimes.calm, regimeFigures(regimes.calm, regimes)},
                  RegimeLine{u"Au travail"_s, u"amber"_s, regimes.work, regimeFigures(regimes.work, regimes)},
                  RegimeLine{u"Sous tension"_s, u"alert"_s, regimes.hot, regimeFigures(regimes.hot, regimes)}};
    return card;
}

double regimesWidth(StatsLumenoRules::Tier tier, double available)
{
    return tier == StatsLumenoRules::Tier::compact ? available : std::min(330.0, available);
}

double referenceLoad(const std::vector<TopProcessRecord>& records)
{
    // Starting at 0.001 keeps the later division valid for an empty or idle list; skipping
    // infinite loads stops one record from flattening every other bar to 0.
    double highest = 0.001;
    for (const TopProcessRecord& record : records)
        if (std::isfinite(record.avgCpu)) highest = std::max(highest, record.avgCpu);
    return highest;
}

double fraction(double avgCpu, double reference)
{
    // The negated test refuses a NaN reference as well as 0 and below.
    if (!std::isfinite(avgCpu) || !(reference > 0)) return 0;
    return std::clamp(avgCpu / reference, 0.0, 1.0);
}

double barWidth(double fraction, double trackWidth) { return std::max(5.0, fraction * trackWidth); }

QString loadText(double avgCpu) { return StatsLumenoVerdict::figure(avgCpu); }

QString memoryText(double avgRamBytes)
{
    if (!std::isfinite(avgRamBytes)) return u"—"_s;
    // Decimal gigabytes: 1 340 000 000 bytes print as "1.3", then "1,3 Go".
    return QString::asprintf("%.1f Go", avgRamBytes / 1e9).replace(u'.', u',');
}

std::vector<TopRow> topRows(const std::vector<TopProcessRecord>& records)
{
    // Taken before the cut to five: if the sixth record holds 50 and the first 25, the first bar
    // is half full.
    const double reference = referenceLoad(records);
    std::vector<TopRow> rows;
    for (std::size_t i = 0; i < records.size() && i < 5; ++i) {
        const TopProcessRecord& record = records[i];
        rows.push_back({.name = QString::fromStdString(record.name),
                        .fraction = fraction(record.avgCpu, reference),
                        .load = loadText(record.avgCpu),
                        .memory = memoryText(record.avgRamBytes)});
    }
    return rows;
}

std::vector<NotableRow> notableRows(const std::vector<StatisticsViewModel::NotableEvent>& events)
{
    using Kind = StatisticsViewModel::NotableEvent::Kind;
    std::vector<NotableRow> rows;
    for (std::size_t i = 0; i < events.size() && i < 4; ++i) {
        const bool good = events[i].kind == Kind::ok || events[i].kind == Kind::info;
        rows.push_back({.text = events[i].text, .good = good, .symbol = good ? u"checkmark"_s : u"exclamationmark"_s});
    }
    return rows;
}

bool stacksEssentialBlocks(StatsLumenoRules::Tier tier) { return tier == StatsLumenoRules::Tier::compact; }

}  // namespace StatsLumenoEssential
