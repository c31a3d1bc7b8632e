#pragma once
// Timing of the second-generation components: cubic curves given by their two control points, durations in
// seconds, and the staggered entrance. Views skip every animation when Reduce Motion is on, except the text
// field's focus ring.

#include <QEasingCurve>

#include <algorithm>

namespace V5Motion {
struct Curve {
    double x1, y1, x2, y2;
};
inline constexpr Curve kStandard{0.2, 0.8, 0.2, 1.0};    // presses, selections, disclosures, progress bars
inline constexpr Curve kEntrance{0.22, 1.0, 0.36, 1.0};  // entrances, rings, the introduction banner
inline constexpr double kPressSeconds = 0.15;
inline constexpr double kProgressSeconds = 0.22;
inline constexpr double kEntranceSeconds = 0.3;
inline constexpr double kEntranceStaggerSeconds = 0.038;
inline constexpr int kEntranceRankCap = 7;
inline constexpr double kEntranceOffset = 8;       // moved down before entering
inline constexpr double kFocusRingSeconds = 0.12;  // eases out even under Reduce Motion

// Delay before a view of the given rank enters: min(rank, 7) x 0.038 s.
constexpr double entranceDelaySeconds(int rank)
{
    return std::clamp(rank, 0, kEntranceRankCap) * kEntranceStaggerSeconds;
}

// The curve as Qt's easing (a cubic from (0,0) to (1,1)).
QEasingCurve easing(Curve curve);
}  // namespace V5Motion
