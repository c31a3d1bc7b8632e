#pragma once
// The persona family's motion and the looks of its small controls: the one timing curve with its durations, the
// fill, text and outline of each button variant and chip, the badge tones, the three washes, and the measurement
// stamp's sentence. Colours are resolved for an appearance.

#include <QColor>
#include <QString>

#include <optional>

namespace Lumeno {
// Every persona animation eases on this cubic; each one first asks whether Reduce Motion is on and, if so, runs
// none.
struct Curve {
    double x1, y1, x2, y2;
};
inline constexpr Curve kCurve{0.23, 1.0, 0.32, 1.0};
inline constexpr double kPressSeconds = 0.12;
inline constexpr double kHoverSeconds = 0.16;      // the card's lift and its shadows
inline constexpr double kSelectionSeconds = 0.16;  // the segmented control's highlight
inline constexpr double kPressedScale = 0.96;
inline constexpr double kHoverLift = 2;  // points up

enum class ButtonVariant { ink, amber, secondary, ghost, danger };
enum class BadgeTone { amber, good, alert, neutral };
enum class WashTone { amber, good, alert };

struct ControlLook {
    QColor fill, text, outline;  // transparent for "none"
    friend bool operator==(const ControlLook&, const ControlLook&) = default;
};
ControlLook buttonLook(ButtonVariant variant, bool isDark);
ControlLook chipLook(bool prominent, bool isDark);
// A badge has no outline: `outline` stays transparent.
ControlLook badgeLook(BadgeTone tone, bool isDark);
// The wash's ground and its outline, the tone's colour at 32 % (`text` unused).
ControlLook washLook(WashTone tone, bool isDark);

// "mesure en attente · 100 % local" before any measurement, else "mesuré il y a 42 s · 100 % local".
QString stampSentence(std::optional<qint64> secondsAgo);
}  // namespace Lumeno
