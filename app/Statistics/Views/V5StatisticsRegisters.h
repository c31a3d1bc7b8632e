#pragma once
// Texts and columns of the statistics page's workload and incident cards, pure: the programs that weighed most over
// the period as card items and ranked register rows, the memory they held written in binary units, the crash and
// hang tallies of the diagnostic reports with their status, the culprits, and the forced-restart sentences. No
// locale, no clock (dates are written in the process's local time zone); any thread.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "Stability/CrashReportReader.h"
#include "TransferRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace V5StatisticsRegisters {

// The page's accent: card titles and loading blocks.
inline constexpr V5Tone kPageTone{0x007740, 0x58C38B};
inline constexpr int kCardItems = 5;  // programs shown by the workload card

// One column of the workload register; the header and every row lay theirs out from the same table.
struct Column {
    QString title;
    double width = 0;  // 0: takes what the others leave
    bool isTrailing = false;
    friend bool operator==(const Column&, const Column&) = default;
};
inline constexpr double kColumnSpacing = 8;
inline constexpr double kRowPadding = 8;  // left and right, header and rows
inline constexpr double kRowHeight = 34;
// Application, then average, peak, memory and samples.
const std::array<Column, 5>& columns();
// Where each column stands in a row `rowWidth` wide, padding included: the fixed columns keep their widths and the
// application column takes the rest, never below 0.
struct ColumnFrame {
    double x = 0;
    double width = 0;
    friend bool operator==(const ColumnFrame&, const ColumnFrame&) = default;
};
std::array<ColumnFrame, 5> columnFrames(double rowWidth);

// Nearest whole number, halves away from zero; nothing when the value is not finite or does not fit 64 bits.
std::optional<std::int64_t> rounded(double value);
// "13 %"; "—" when the value cannot be rounded.
QString percentText(double percent);
// The time a count of samples stands for: "< 1 min", "45 min", "2 h", "2 h 05".
QString measuredTime(std::int64_t sampleCount);
// A record's average memory in V5Format's memory style: negative or not a number counts as 0 bytes; infinite or
// beyond 64 bits gives "—".
QString memoryText(double averageBytes);

struct WorkloadItem {
    QString name;
    int rank = 0;  // from 1, in the model's order
    QString averageText;
    QString peakText;
    QString memoryText;
    QString countText;
    QString cardDetail;     // "1,5 Go en moyenne · pic à 100 %"
    QString cardLabel;      // the card item's texts read together
    QString registerLabel;  // the register row's one label
    friend bool operator==(const WorkloadItem&, const WorkloadItem&) = default;
};
// Every record in the given order, ranked from 1.
std::vector<WorkloadItem> workloadItems(const std::vector<TopProcessRecord>& records);

// What both workload views show in place of their rows.
enum class WorkloadState { records, loading, unreadable, empty };
WorkloadState workloadState(bool hasRecords, bool isLoading, bool isUnreadable);
QString cardPeriod(int selectedDays);  // "sur 30 jours"
// "7 applications · 30 jours"; "aucun relevé" when empty; "relevé illisible" when the fetch failed.
QString registerSummary(WorkloadState state, std::size_t recordCount, int selectedDays);

// One incident figure over its unit.
struct Tally {
    QString value;
    QString unit;
    V5Status status = V5Status::ok;
    QString accessibilityLabel;  // "3 plantages"
    friend bool operator==(const Tally&, const Tally&) = default;
};
Tally incident(const QString& value, const QString& unit, V5Status status);
Tally crashTally(const CrashReportReader::Summary& summary);
Tally hangTally(const CrashReportReader::Summary& summary);
// The status's tone made readable as text on the card surface.
V5DynColor tallyColour(V5Status status);

struct CulpritLine {
    QString app;
    QString countText;  // "3×"
    QString lastText;   // "dernier le 1er juin, 09:05"
    QString cardLabel;  // "Le plus souvent en cause : Finder, 3 fois"
    QString registerLabel;
    friend bool operator==(const CulpritLine&, const CulpritLine&) = default;
};
CulpritLine culpritLine(const CrashReportReader::Culprit& culprit);

QString crashExplanation(const CrashReportReader::Summary& summary);
QString windowText(const CrashReportReader::Summary& summary);         // "fenêtre de 30 jours"
QString forcedRestartLine(const CrashReportReader::Summary& summary);  // the register's own wording

}  // namespace V5StatisticsRegisters
