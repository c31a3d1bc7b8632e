#pragma once
// The statistics page's complete reading, pure: the day table's rows (worst and best, score bar, rounded cells,
// crashes by local calendar day) and the day sheet (the day shown, the comparison with the day before, the peak
// lines, the process block, the stability line and the sentence that reads the day). A summary is used only when
// its window starts at the shown day's midnight, so one day's peak hours never sit beside another day's figures.

#include "Date.h"
#include "ForensicSummary.h"
#include "Stability/CrashReportReader.h"
#include "Statistics/Views/StatsLumenoRules.h"
#include "TransferRecords.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace StatsLumenoDays {

inline constexpr const char16_t* kNoHistory = u"L'historique se construit — la table se remplit chaque nuit.";
inline constexpr const char16_t* kPrompt = u"Clique un jour —\nsa fiche s'ouvre ici.";

// The crash reports of the reading that fall on the local calendar day holding `day`; 0 without a reading.
int crashCount(Date day, const std::optional<CrashReportReader::Summary>& stability);

struct Row {
    Date day;
    QString dayText;
    bool worst = false;
    bool best = false;
    QString dayColor;  // "alert", "good" or "inkSoft": worst wins
    QString barColor;  // "alert", "good" or "amber"
    double fraction = 0;
    QString cpuAvg;
    QString cpuMax;
    QString ram;
    QString crashes;  // digits, "—" for none
    bool selected = false;
    friend bool operator==(const Row&, const Row&) = default;
};
// Newest first; worst and best only with two measured days at least.
std::vector<Row> rows(const std::vector<DailyMetricAggregate>& days,
                      const std::optional<CrashReportReader::Summary>& stability, std::optional<Date> selected);
// The score bar's area in a cell (at most 430) and the bar in it (never below 5).
double scoreBarArea(double cellWidth);
double scoreBarWidth(double area, double fraction);
// The sheet's width beside the table: 442, 332, none in compact.
double sheetWidth(StatsLumenoRules::Tier tier);

// The entry of `days` on `selected`, else the most recent day; none without a day.
std::optional<DailyMetricAggregate> shownDay(const std::vector<DailyMetricAggregate>& days,
                                             std::optional<Date> selected);
// " · ▲3 vs veille", " · ▼3 vs veille", " · = veille"; empty for the first day or when the day before is missing.
QString veille(const DailyMetricAggregate& day, const std::vector<DailyMetricAggregate>& days);
// The summary, when it is the one of the shown day's calendar day.
std::optional<ForensicSummary> summaryFor(const DailyMetricAggregate& day,
                                          const std::optional<ForensicSummary>& summary);
QString cpuPeakLine(const DailyMetricAggregate& day, const std::optional<ForensicSummary>& summary);
QString tempPeakLine(const DailyMetricAggregate& day, const std::optional<ForensicSummary>& summary);

enum class ProcessCase { loading, names, unavailable, outOfRetention };
struct Sheet {
    QString title;
    QString subtitle;
    struct Line {
        QString label;
        QString value;
        friend bool operator==(const Line&, const Line&) = default;
    };
    std::vector<Line> journee;
    ProcessCase processCase = ProcessCase::unavailable;
    std::vector<Line> processes;
    QString processText;  // the case's sentence when no names show
    Line stability;
    QString reading;
    friend bool operator==(const Sheet&, const Sheet&) = default;
};
struct SheetInputs {
    const std::vector<DailyMetricAggregate>* days = nullptr;  // required
    std::optional<Date> selected;
    const std::optional<ForensicSummary>* summary = nullptr;  // required
    bool loading = false;
    const std::optional<CrashReportReader::Summary>* stability = nullptr;  // required
    std::int64_t retentionDays = 30;
};
// None without a day: the prompt shows.
std::optional<Sheet> sheet(const SheetInputs& inputs);
QString reading(const DailyMetricAggregate& day, int crashes);

}  // namespace StatsLumenoDays
