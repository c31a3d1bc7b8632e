#pragma once
// The statistics page's essential reading, pure: the regimes card (its content, exact segment fractions and line
// figures, its width by tier), the top applications (reference load over the whole list, bar fractions and widths,
// load and memory texts), the notable moments (the first four with their badges), and how the four cards are
// arranged by tier.

#include "Statistics/StatisticsViewModel.h"
#include "Statistics/Views/StatsLumenoRules.h"
#include "Statistics/Views/StatsLumenoVerdict.h"
#include "TransferRecords.h"

#include <QString>

#include <array>
#include <vector>

namespace StatsLumenoEssential {

inline constexpr const char16_t* kRegimesBuilding = u"L'historique se construit — premiers régimes demain.";
inline constexpr const char16_t* kTopAppsEmpty =
    u"Le classement se construit — Orvanel note chaque jour les apps les plus gourmandes.";
inline constexpr const char16_t* kNotablesEmpty = u"Rien à signaler — les moments marquants apparaîtront ici, datés.";

struct RegimeLine {
    QString label;
    QString color;  // the palette's name
    int count = 0;
    QString figures;  // "6 jours · 86 %"
    friend bool operator==(const RegimeLine&, const RegimeLine&) = default;
};
struct RegimesCard {
    bool building = true;  // no day in any regime: the sentence, no bar, no line
    // The bar's segments, exact (the printed shares are rounded one by one).
    double calm = 0;
    double work = 0;
    double hot = 0;
    std::array<RegimeLine, 3> lines;
    friend bool operator==(const RegimesCard&, const RegimesCard&) = default;
};
RegimesCard regimesCard(const std::vector<DailyMetricAggregate>& days);
// "0 jour · 0 %", "1 jour · 14 %", "6 jours · 86 %".
QString regimeFigures(int count, const StatsLumenoVerdict::Regimes& regimes);
// At most 330 points, except in the compact tier.
double regimesWidth(StatsLumenoRules::Tier tier, double available);

// The highest load over the whole list, at least 0.001; loads that are not numbers count as none.
double referenceLoad(const std::vector<TopProcessRecord>& records);
// A load's part of the reference, 0 to 1 (0 for a load that is not a number).
double fraction(double avgCpu, double reference);
// The amber capsule over a track: never below 5 points.
double barWidth(double fraction, double trackWidth);
// "13" (then " %" in its own run); "—" when not a number.
QString loadText(double avgCpu);
// "1,3 Go"; "—" when not a number.
QString memoryText(double avgRamBytes);
struct TopRow {
    QString name;
    double fraction = 0;
    QString load;
    QString memory;
    friend bool operator==(const TopRow&, const TopRow&) = default;
};
// The first five, each against the reference of the whole list.
std::vector<TopRow> topRows(const std::vector<TopProcessRecord>& records);

struct NotableRow {
    QString text;
    bool good = false;  // ok and info: a check on the good wash; else an exclamation on the alert wash
    QString symbol;     // "checkmark" or "exclamationmark"
    friend bool operator==(const NotableRow&, const NotableRow&) = default;
};
std::vector<NotableRow> notableRows(const std::vector<StatisticsViewModel::NotableEvent>& events);

// Compact: the four cards stacked (regimes, top applications, notable moments, absence); else two rows of two.
bool stacksEssentialBlocks(StatsLumenoRules::Tier tier);

}  // namespace StatsLumenoEssential
