#include "V5ProcessPresentation.h"

#include <algorithm>
#include <cmath>

int V5ProcessPresentation::massCells(double share, int count)
{
    if (!(share > 0) || count < 1) return 0;
    const double lit = std::round(std::min(share, 1.0) * count);
    return std::clamp(static_cast<int>(lit), 1, count);
}
