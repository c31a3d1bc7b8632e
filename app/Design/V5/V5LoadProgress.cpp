/*
 * Computes the ratio and the counter text afresh from done and total on each call.
 */
#include "V5LoadProgress.h"

#include <algorithm>

using namespace Qt::StringLiterals;

double V5LoadProgress::fraction() const
{
    if (total < 1) return 0.0;
    // The casts come before the division, so 12 of 40 gives 0.3, not 0.
    return std::min(double(done) / double(total), 1.0);
}

QString V5LoadProgress::countText() const { return QString::number(done) + u" sur "_s + QString::number(total); }
