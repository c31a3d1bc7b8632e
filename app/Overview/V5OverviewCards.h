#pragma once
// The rules of the overview's signature and battery cards, pure: the one table from the overall state to a status,
// a badge text and a headline; the stage's two forms for its measured width; the score console's fields; the
// battery's whole charge number, verdict, ring tint, indicators and the gauge's spoken value.

#include "Design/V5/Components/V5Reading.h"
#include "Design/V5/Components/V5ScoreConsole.h"
#include "Overview/V5OverviewPresentation.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace V5OverviewCards {

// ---- Signature -------------------------------------------------------------------------------------------------

struct Signature {
    V5Status status = V5Status::unknown;
    QString badge;
    QString headline;
    friend bool operator==(const Signature&, const Signature&) = default;
};
Signature signatureStatus(V5OverviewState state);

inline constexpr double kStageWideFrom = 560;
inline constexpr double kStageSpacing = 20;
inline constexpr double kConsoleShare = 0.44;
inline constexpr double kConsoleFloor = 235;
inline constexpr double kConsoleCompactBelow = 280;
inline constexpr double kWideRowHeight = 442;
inline constexpr double kNarrowPlateHeight = 210;

struct Stage {
    bool isWide = true;
    double consoleWidth = 0;  // wide only; 0 when narrow (the console takes what it is offered)
    bool consoleIsCompact = true;
    double height = 0;  // the wide row's fixed height; the narrow plate's height
    friend bool operator==(const Stage&, const Stage&) = default;
};
// A NaN width counts as narrow.
Stage stage(double stageWidth);

V5ScoreConsole scoreConsole(const V5OverviewPresentation& p, bool isCompact);
QString noCoverageText();  // "Aucune mesure consolidée"

// ---- Battery ---------------------------------------------------------------------------------------------------

// An optional sign then decimal digits only, within 64 bits; anything else gives no number.
std::optional<std::int64_t> wholeNumber(const QString& text);
std::optional<std::int64_t> wholeCharge(const V5Reading& charge);

// `battery`: the sample's battery part, absent without a sample.
std::optional<QString> batteryVerdict(const std::optional<BatteryMetrics>& battery, const V5Reading& charge);
V5DynColor batteryTint(const V5Reading& charge);
QString gaugeAccessibilityValue(const V5Reading& charge);
QString gaugeAccessibilityLabel();  // "Charge de la batterie"

struct Indicator {
    QString title;
    V5Reading reading;
    QString meaning;  // empty: no meaning line
    friend bool operator==(const Indicator&, const Indicator&) = default;
};
QList<Indicator> batteryIndicators(const V5OverviewPresentation& p);
// What the indicator says as one element: its title, its value or reason, then its meaning when it has one.
QString indicatorAccessibleName(const Indicator& indicator);
QString adviceButtonTitle();  // "Ouvrir les réglages Batterie"

}  // namespace V5OverviewCards
