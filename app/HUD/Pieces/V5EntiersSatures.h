#pragma once
// Whole numbers from seconds that may come from a hand-edited setting: a value beyond the integer range saturates
// at its bound and a NaN reads 0, instead of the undefined conversion the hardware would do.

#include <cmath>
#include <cstdint>
#include <limits>

namespace V5EntiersSatures {

// Truncated towards zero.
inline std::int64_t tronque(double valeur)
{
    constexpr double kPlafond = 9'223'372'036'854'775'807.0;  // rounds to 2^63
    if (std::isnan(valeur)) return 0;
    if (valeur >= kPlafond) return std::numeric_limits<std::int64_t>::max();
    if (valeur <= -kPlafond) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(valeur);
}

// Rounded up to the next whole number.
inline std::int64_t arrondiHaut(double valeur) { return tronque(std::ceil(valeur)); }

// Rounded half away from zero.
inline std::int64_t arrondi(double valeur) { return tronque(std::round(valeur)); }

// a + b without overflow.
inline std::int64_t somme(std::int64_t a, std::int64_t b)
{
    std::int64_t resultat = 0;
    if (__builtin_add_overflow(a, b, &resultat))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return resultat;
}

}  // namespace V5EntiersSatures
