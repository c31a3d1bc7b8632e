#include "V5HudSurfaceView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

QString V5HudSurfaceView::enClair(double secondes)
{
    // Rounded to whole minutes, halves away from zero; a value that no 64-bit count of minutes holds is capped
    // there instead of overflowing the conversion.
    double minutes = std::isfinite(secondes) ? std::round(secondes / 60) : 0;
    constexpr double kPlafond = 9.2e18;  // just below 2^63
    minutes = std::clamp(minutes, -kPlafond, kPlafond);
    const std::int64_t m = static_cast<std::int64_t>(minutes);
    if (m < 60) return QString::number(std::max<std::int64_t>(m, 1)) + QStringLiteral(" min");
    const std::int64_t h = m / 60;
    const std::int64_t r = m % 60;
    return r == 0 ? QString::number(h) + QStringLiteral(" h")
                  : QString::number(h) + QStringLiteral(" h ") + QString::number(r);
}
