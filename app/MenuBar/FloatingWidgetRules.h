#pragma once
// What the earlier floating widget shows, from the window's verdict and the agent's latest sample: the score the
// window shows in the window's colour of its status, the window's verdict as the badge, the three usage rows, and
// which questions it sends. Pure.

#include "HealthScore.h"
#include "Overview/V5VerdictPartage.h"
#include "Proc/BlockDevices.h"
#include "SystemMetrics.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace FloatingWidgetRules {
struct Badge {
    QString label;
    QColor color;
    friend bool operator==(const Badge&, const Badge&) = default;
};

struct UsageRow {
    QString label;  // "CPU", "RAM", then "SSD" or "Disque" by the disk's kind
    QColor color;
    QString percent;   // the value cut toward zero: "99 %"
    double share = 0;  // of the bar, within 0...1
    friend bool operator==(const UsageRow&, const UsageRow&) = default;
};

// The overall score as a whole number, "—" without one.
QString scoreText(std::optional<std::int64_t> overall);
// The window's tone of its status, dark (the widget's ground is); vMenuBarAccent without a score.
QColor scoreColor(const V5VerdictDuScore& verdict);
// The window's verdict title in capitals, in the same colour; "CONNEXION…" in vSidebarScoreEmpty without a title.
Badge badge(const V5VerdictDuScore& verdict);

// One row of a value in percent. A value that is not finite counts as 0.
UsageRow usageRow(const QString& label, const QColor& color, double percent);
// Processor, memory and disk, each 0 without a sample or (memory, disk) without a total; the disk's row is named by
// its kind.
std::array<UsageRow, 3> usageRows(const std::optional<SystemMetrics>& sample, DiskKind disk);

// The question with the spaces and tabs at both ends removed (line breaks stay); empty means nothing is sent.
QString question(const QString& input);
}  // namespace FloatingWidgetRules
