#include "V5PleinEcran.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <cmath>

namespace V5PleinEcran {

Conduite choisie(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCle);
    if (texte == "toujours") return Conduite::toujours;
    if (texte == "jamais") return Conduite::jamais;
    return Conduite::siMediaJoue;
}

Couverture occupe(const DesktopScreen& ecran, double hauteurDuPrincipal,
                  const std::optional<std::vector<ClientWindow>>& fenetres)
{
    if (!fenetres) return Couverture::aucune;
    const double haut = hauteurDuPrincipal - (ecran.frame.y() + ecran.frame.height());
    const double bas = haut + ecran.frame.height();
    const double gauche = ecran.frame.x();
    // A bar at the bottom (a tray's strut) shortens a maximised window as much as one at the top.
    const double hauteurMinimale = std::min(ecran.frame.height(), ecran.visibleFrame.height()) - 2;
    Couverture couverture = Couverture::aucune;
    for (const ClientWindow& f : *fenetres) {
        if (!f.onScreen()) continue;
        const QRectF& c = f.frame;
        if (std::abs(c.x() - gauche) < 2 && std::abs(c.width() - ecran.frame.width()) < 2 && c.y() >= haut - 2 &&
            c.y() + c.height() <= bas + 2 && c.height() >= hauteurMinimale) {
            if (f.fullscreen) return Couverture::pleinEcran;
            couverture = Couverture::maximisee;
        }
    }
    return couverture;
}

bool seRetire(Couverture couverture, Conduite conduite, bool mediaCourant)
{
    if (couverture == Couverture::aucune || conduite == Conduite::toujours) return false;
    return conduite == Conduite::jamais || couverture == Couverture::maximisee || !mediaCourant;
}

}  // namespace V5PleinEcran
