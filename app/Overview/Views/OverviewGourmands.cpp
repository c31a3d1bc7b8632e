/*
 * Turns the sorted process groups into a bounded list of display rows and builds the card's French
 * texts. The region's height decides how many groups are listed, and the bars are then scaled
 * among those alone.
 */
#include "OverviewGourmands.h"

#include <algorithm>
#include <cmath>

namespace OverviewGourmands {
int rowCount(double regionHeight)
{
    // Written as a negation so that NaN, as well as zero or a negative height, gives one row.
    if (!(regionHeight > 0)) return 1;
    // A height of 300 gives 300 / 54 = 5.55, so 5 rows; 700 gives 12.96, held to 12.
    return int(std::clamp(std::trunc(regionHeight / kRowPitch), 1.0, 12.0));
}

std::vector<Row> rows(const std::vector<ProcessGroup>& sortedGroups, double regionHeight,
                      const std::function<bool(const ProcessGroup&)>& canQuit)
{
    const std::size_t n = std::min<std::size_t>(sortedGroups.size(), std::size_t(rowCount(regionHeight)));
    // The heaviest listed group sets the full bar. Dividing by at least 1 avoids a zero divisor
    // when no group has weight: with a reference of 400, a weight of 100 fills 0.25 and a weight
    // of 2 is raised to 0.02.
    double reference = n == 0 ? 1.0 : 0.0;
    for (std::size_t i = 0; i < n; ++i) reference = std::max(reference, sortedGroups[i].footprintWeight());
    std::vector<Row> listed;
    for (std::size_t i = 0; i < n; ++i) {
        const ProcessGroup& group = sortedGroups[i];
        double cpu = 0, ram = 0;
        for (const SystemProcess& child : group.children) {
            cpu += child.cpuPercent;
            ram += double(child.ramBytes);
        }
        listed.push_back({.id = group.id,
                          .name = group.displayName,
                          .barFraction = std::clamp(group.footprintWeight() / std::max(reference, 1.0), 0.02, 1.0),
                          .cpuText = cpuText(cpu),
                          .ramText = ramText(ram),
                          .canQuit = canQuit ? canQuit(group) : group.canQuit()});
    }
    return listed;
}

QString cpuText(double percent) { return QString::number(std::llround(percent)) + QStringLiteral(" %"); }

QString ramText(double bytes)
{
    return QString::number(bytes / 1'073'741'824.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" Go");
}

int retentionDays(std::int64_t historyRangeIdx)
{
    static constexpr int days[] = {7, 30, 90};
    // The clamp keeps a stored index such as 5 inside the table, where it reads as 90 days.
    return days[std::clamp<std::int64_t>(historyRangeIdx, 0, 2)];
}

QString systemLine(std::size_t processCount, const std::optional<DailyMetricAggregate>& today,
                   std::int64_t historyRangeIdx)
{
    QStringList parts;
    if (processCount >= 1) parts << QString::number(processCount) + QStringLiteral(" processus");
    if (today && today->sampleCount >= 1)
        parts << QString::number(today->sampleCount) + QStringLiteral(" mesures aujourd'hui");
    parts << QStringLiteral("historique %1 j").arg(retentionDays(historyRangeIdx));
    return parts.join(QStringLiteral(" · "));
}

QString quitTitle(const QString& name) { return QStringLiteral("Fermer ") + name + QStringLiteral(" ?"); }
QString quitConfirm(const QString& name) { return QStringLiteral("Fermer ") + name; }
}  // namespace OverviewGourmands
