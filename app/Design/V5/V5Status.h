#pragma once
// The ten status kinds of the second-generation interface and their attributes: French accessibility label,
// catalogue icon, knockout symbol drawn inside the chip, and tone. The tone is the one mapping of statuses to
// colours that every view colouring a status uses.

#include "V5Color.h"
#include "V5Icon.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class V5Status { ok, warning, critical, info, partial, unknown, stale, progress, locked, suspended };
inline constexpr std::array<V5Status, 10> kAllV5Statuses{
    V5Status::ok,      V5Status::warning, V5Status::critical, V5Status::info,   V5Status::partial,
    V5Status::unknown, V5Status::stale,   V5Status::progress, V5Status::locked, V5Status::suspended};

QString toString(V5Status status);                            // the case name
std::optional<V5Status> v5StatusFromString(QStringView raw);  // exact case name only
QString accessibilityLabel(V5Status status);
V5Icon icon(V5Status status);
QString knockoutSymbol(V5Status status);
V5Tone tone(V5Status status);

namespace V5StatusBadgeText {
// What a badge announces: the status label, " : ", then the caller's text.
QString accessibilityLabel(V5Status status, const QString& text);
}  // namespace V5StatusBadgeText

// Sizes of the status views, in logical pixels.
namespace V5StatusMetrics {
inline constexpr double kBadgeChipSide = 16;
inline constexpr double kBadgeSpacing = 6;
inline constexpr double kBadgePaddingX = 8;
inline constexpr double kBadgePaddingY = 4;
inline constexpr double kKnockoutGlyphRatio = 0.62;  // of the chip side, bold
// One device pixel: 1 / the device pixel ratio, half a point without a screen (ratio <= 0).
double hairline(double devicePixelRatio);
// One device pixel of the main screen, whose ratio is given when there is one: half a point without.
double mainScreenHairline(std::optional<double> mainScreenRatio);
}  // namespace V5StatusMetrics
