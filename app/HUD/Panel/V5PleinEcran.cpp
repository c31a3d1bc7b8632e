#include "V5PleinEcran.h"

#include "Defaults/Defaults.h"

#include <cmath>

namespace V5PleinEcran {

Conduite choisie(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCle);
    if (texte == "toujours") return Conduite::toujours;
    if (texte == "jamais") return Conduite::jamais;
    return Conduite::siMediaJoue;
}

bool occupe(const DesktopScreen& ecran, double hauteurDuPrincipal,
            const std::optional<std::vector<ClientWindow>>& fenetres)
{
    if (!fenetres) return false;
    const double haut = hauteurDuPrincipal - (ecran.frame.y() + ecran.frame.height());
    const double bas = haut + ecran.frame.height();
    const double gauche = ecran.frame.x();
    const double barre =
        (ecran.frame.y() + ecran.frame.height()) - (ecran.visibleFrame.y() + ecran.visibleFrame.height());
    const double hauteurMinimale = ecran.frame.height() - barre - 2;
    for (const ClientWindow& f : *fenetres) {
        if (!f.onScreen()) continue;
        const QRectF& c = f.frame;
        if (std::abs(c.x() - gauche) < 2 && std::abs(c.width() - ecran.frame.width()) < 2 && c.y() >= haut - 2 &&
            c.y() + c.height() <= bas + 2 && c.height() >= hauteurMinimale)
            return true;
    }
    return false;
}

bool seRetire(bool couvert, Conduite conduite, bool mediaCourant)
{
    if (!couvert || conduite == Conduite::toujours) return false;
    return conduite == Conduite::jamais || !mediaCourant;
}

}  // namespace V5PleinEcran
