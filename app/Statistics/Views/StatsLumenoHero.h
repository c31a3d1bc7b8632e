#pragma once
// The first-generation statistics page's hero row, pure: the period score with its ring colour and size, the score
// header and comparison line, the best, worst and coverage facts, the persona's summary of the period with its
// worst-day chip, and the four indicator cards over the model's texts.

#include "Stability/CrashReportReader.h"
#include "Statistics/StatisticsViewModel.h"
#include "Statistics/Views/StatsLumenoRules.h"
#include "TransferRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace StatsLumenoHero {

// The rounded mean of the days' scores; 0 without a day.
std::int64_t periodScore(const std::vector<DailyMetricAggregate>& days);
// "alert" for a measured period scored 49 or less, else "amber" (the palette's names).
QString ringColor(const std::vector<DailyMetricAggregate>& days);
struct Ring {
    double size = 0;
    double stroke = 0;
    friend bool operator==(const Ring&, const Ring&) = default;
};
Ring ring(StatsLumenoRules::Tier tier);
// "SCORE MOYEN — 30 J".
QString scoreHeader(int selectedDays);

// A change against the previous period: the mark follows the number's direction ("▲" for a rise, "▼" for a fall,
// "=" for none), the palette colour its verdict ("good", "alert", "inkFaint"), so a fall of the temperature reads
// "▼ −3°" in the good colour.
struct DeltaLine {
    bool isTrend = false;  // false: the "comparaison dès …" sentence
    QString mark;
    QString color;
    QString text;
    friend bool operator==(const DeltaLine&, const DeltaLine&) = default;
};
// The line of a change: the mark, one space, the change (without its "=" when there is none) and
// " vs période préc.".
DeltaLine deltaLine(const StatisticsViewModel::KPIDelta& delta);
// The model's score change, absent for an empty period.
std::optional<StatisticsViewModel::KPIDelta> scoreDelta(const StatisticsViewModel& model);
DeltaLine scoreDeltaLine(const std::optional<StatisticsViewModel::KPIDelta>& delta, int selectedDays);

struct Fact {
    QString label;
    QString color;  // the palette's name
    QString value;
    friend bool operator==(const Fact&, const Fact&) = default;
};
// The best and worst days (two measured days at least), else nothing and the ring card shows kNoLandmarks.
std::vector<Fact> landmarks(const std::vector<DailyMetricAggregate>& days);
inline constexpr const char16_t* kNoLandmarks = u"l'histoire commence — les repères arrivent avec les jours";
Fact coverage(const std::vector<DailyMetricAggregate>& days);

struct VoiceInputs {
    const std::vector<DailyMetricAggregate>* days = nullptr;  // required
    const std::vector<TopProcessRecord>* topProcesses = nullptr;
    const std::optional<CrashReportReader::Summary>* stability = nullptr;
};
// The summary with bold between double asterisks.
QString voiceMessage(const VoiceInputs& inputs);
// The worst-day chip shows from the second measured day on.
bool showsWorstDayChip(const std::vector<DailyMetricAggregate>& days);

struct KpiCard {
    QString label;  // in capitals
    QString value;
    QString unit;
    std::optional<DeltaLine> delta;
    QString was;      // the previous value, with the change
    QString caption;  // without a change
    friend bool operator==(const KpiCard&, const KpiCard&) = default;
};
// The model's indicator texts the cards are made of.
struct KpiInputs {
    QString memValue;
    std::optional<StatisticsViewModel::KPIDelta> memDelta;
    bool hasTemp = false;  // the period's average temperature is known
    QString tempValue;
    QString tempSub;
    std::optional<StatisticsViewModel::KPIDelta> tempDelta;
    QString diskValue;
    std::optional<StatisticsViewModel::KPIDelta> diskDelta;
    QString crashValue;
    QString crashSub;
    std::optional<int> crashCount;  // absent while the reports are not read
    static KpiInputs of(const StatisticsViewModel& model);
};
// Memory, temperature, free space, stability.
std::array<KpiCard, 4> kpiCards(const KpiInputs& inputs);

}  // namespace StatsLumenoHero
