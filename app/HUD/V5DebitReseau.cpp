/*
 * Turns a byte rate into short French text, cutting whole figures down instead of rounding them.
 */
#include "V5DebitReseau.h"

#include "Design/V5/V5Format.h"

#include <cmath>
#include <cstdint>

namespace {
const QString kTiret = QStringLiteral("\u2014");
// Just below 2^63: the largest whole count the conversion takes.
constexpr double kPlafond = 9.2e18;
}  // namespace

QString V5DebitReseau::mots(double r)
{
    // The negated comparison also catches NaN, for which r >= 1000 is false.
    if (!(r >= 1000) || !std::isfinite(r)) return kTiret;
    // Truncation keeps 999 999 at "999 ko/s", never "1000 ko/s".
    if (r < 1'000'000) return QString::number(static_cast<std::int64_t>(r / 1000)) + QStringLiteral(" ko/s");
    const double m = r / 1'000'000;
    if (m < 10) return V5Format::oneDecimal(m) + QStringLiteral(" Mo/s");
    if (m >= kPlafond) return kTiret;
    return QString::number(static_cast<std::int64_t>(m)) + QStringLiteral(" Mo/s");
}
