#include "V5LoadingStates.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString V5CardLoading::accessibilityLabel() const { return u"Chargement : "_s + what; }

QString V5LongLoading::accessibilityLabel() const { return what + u", "_s + progress.countText(); }

std::optional<double> V5Progress::determinate(std::optional<double> fraction)
{
    if (!fraction || !std::isfinite(*fraction)) return std::nullopt;
    return fraction;
}

QString V5Progress::percentText(double fraction)
{
    // std::round takes halves away from zero; the product is what the owner's fraction gives, so 0.005 reads 1.
    return QString::number(std::llround(fraction * 100.0)) + u" %"_s;
}
