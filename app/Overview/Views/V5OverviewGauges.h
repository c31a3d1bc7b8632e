#pragma once
// The rules of the overview's memory, thermal and storage cards, pure: the texts beside their large figures, the
// fractions their gauges draw and what those gauges say aloud, the temperature gauge's tint and scale, and the swap
// note. A value that was not measured gives no fraction (an unfilled gauge, "Non mesuré"), never a zero.

#include "Design/V5/Components/V5Reading.h"
#include "Overview/V5OverviewPresentation.h"
#include "Design/V5/V5Color.h"
#include "SystemMetrics.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace V5OverviewGauges {

// ---- Memory ----------------------------------------------------------------------------------------------------

inline constexpr V5DynColor kMemoryTint = V5Color::dyn(0x6D58CE, 0x8D79F2);

// "13 pour cent de la mémoire" for 0.125 (halves away from zero); "Non mesurée" when absent or not a number.
QString memoryShareLabel(std::optional<double> share);
// "/ 16 Go" beside the used memory; none without a sample.
std::optional<QString> memoryTotalText(const V5OverviewPresentation& p);
// The note shows only when a breakdown row is labelled exactly "Swap".
bool showsSwapNote(const QList<V5MemoryRow>& rows);
QString swapNoteLabel();  // "Pourquoi le swap apparaît"
QString swapNoteText();   // three lines joined by line breaks, none at the end

// ---- Temperature -----------------------------------------------------------------------------------------------

inline constexpr double kTemperatureThreshold = 0.75;  // stands at 83.75 °C
inline constexpr V5DynColor kWarmTint = V5Color::dyn(0xDD8A13, 0xF3A627);
inline constexpr V5DynColor kHotTint = V5Color::dyn(0xB22622, 0xFF6C61);

// (average − 35) ÷ 65 clamped to 0...1; none without a sample or with an average of 0 or less or not a number.
std::optional<double> temperatureFraction(const std::optional<SystemMetrics>& latest);
// Picked from the thermal verdict's text: amber for "Chaud", red for "Très chaud", the third ink otherwise.
V5DynColor thermalTint(const std::optional<QString>& verdict);
// "72 degrés" (nearest whole degree), or "Non mesuré" without a measured average.
QString temperatureAccessibility(const std::optional<SystemMetrics>& latest);
QString temperatureGaugeLabel();       // "Température"
QStringList temperatureScaleLabels();  // "35", "55", "75", "100 °C", spread evenly, not at their values

// ---- Storage ---------------------------------------------------------------------------------------------------

inline constexpr double kStorageThreshold = 0.9;
inline constexpr V5DynColor kStorageTint = V5Color::dyn(0x6F6A21, 0xB5AD4C);

// "/ 494 Go" beside the used space; none without a sample.
std::optional<QString> diskTotalText(const V5OverviewPresentation& p);
// "62 pour cent occupés", or "Non mesuré" without a sample or with a total of 0.
QString storageAccessibility(const V5OverviewPresentation& p);
QString storageGaugeLabel();  // "Occupation du disque"

}  // namespace V5OverviewGauges
