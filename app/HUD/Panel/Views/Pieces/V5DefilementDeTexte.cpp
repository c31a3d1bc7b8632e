/*
 * Holds no state: one function decides from two widths whether text scrolls, the other times a
 * pass.
 */
#include "V5DefilementDeTexte.h"

#include <algorithm>
#include <cmath>

namespace V5DefilementDeTexte {

bool defile(bool anime, double largeurDuTexte, double largeur)
{
    if (!anime || !std::isfinite(largeurDuTexte) || !std::isfinite(largeur)) return false;
    return largeurDuTexte > largeur + kMarge;
}

double dureeDuCycle(double largeurDuTexte)
{
    if (!std::isfinite(largeurDuTexte)) return kDureeMinimale;
    // A 60-point text takes (60 + 44) / 26 = 4 seconds; under 18.4 points the floor wins.
    return std::max((largeurDuTexte + kEcart) / kVitesse, kDureeMinimale);
}

}  // namespace V5DefilementDeTexte
