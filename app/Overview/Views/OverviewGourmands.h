#pragma once
// The overview's heavy-process card: how many groups its region holds, the rows in the process model's order with
// their weight bars and figures, and the footer's line counting the processes, today's measurements and the
// history kept.

#include "RunningProcesses/ProcessGroup.h"
#include "TransferRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace OverviewGourmands {
inline constexpr double kRowPitch = 54;

struct Row {
    QString id, name;
    double barFraction = 0;  // held to 0.02...1
    QString cpuText;         // "37%"
    QString ramText;         // "1,3 Go"
    bool canQuit = false;
    friend bool operator==(const Row&, const Row&) = default;
};

// The region's height over 54, truncated, held to 1...12.
int rowCount(double regionHeight);
// The first groups of the model's list, as many as the region holds, never re-sorted.
std::vector<Row> rows(const std::vector<ProcessGroup>& sortedGroups, double regionHeight,
                      const std::function<bool(const ProcessGroup&)>& canQuit);
// The children's processor share, halves away from zero, then "%".
QString cpuText(double percent);
// The children's memory in 2^30 bytes with one decimal and a comma, then " Go".
QString ramText(double bytes);
// "historique 7 j", "30 j" or "90 j" for "orvanel.historyRange" held to 0...2.
int retentionDays(std::int64_t historyRangeIdx);
// `processCount`: the machine's processes (ProcessViewModel::processCount), not the listed groups' children.
QString systemLine(std::size_t processCount, const std::optional<DailyMetricAggregate>& today,
                   std::int64_t historyRangeIdx);
// The quit sheet's texts for a group.
QString quitTitle(const QString& name);
QString quitConfirm(const QString& name);
}  // namespace OverviewGourmands
