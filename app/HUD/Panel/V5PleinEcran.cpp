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

namespace {
struct Trouvee {
    Couverture couverture = Couverture::aucune;
    const ClientWindow* pleinEcran = nullptr;
};

Trouvee chercher(const DesktopScreen& ecran, double hauteurDuPrincipal,
                 const std::optional<std::vector<ClientWindow>>& fenetres)
{
    if (!fenetres) return {};
    const double haut = hauteurDuPrincipal - (ecran.frame.y() + ecran.frame.height());
    const double bas = haut + ecran.frame.height();
    const double gauche = ecran.frame.x();
    // A bar at the bottom (a tray's strut) shortens a maximised window as much as one at the top.
    const double hauteurMinimale = std::min(ecran.frame.height(), ecran.visibleFrame.height()) - 2;
    Trouvee trouvee;
    for (const ClientWindow& f : *fenetres) {
        if (!f.onScreen()) continue;
        const QRectF& c = f.frame;
        if (std::abs(c.x() - gauche) < 2 && std::abs(c.width() - ecran.frame.width()) < 2 && c.y() >= haut - 2 &&
            c.y() + c.height() <= bas + 2 && c.height() >= hauteurMinimale) {
            if (f.fullscreen) return {Couverture::pleinEcran, &f};
            trouvee.couverture = Couverture::maximisee;
        }
    }
    return trouvee;
}
}  // namespace

Couverture occupe(const DesktopScreen& ecran, double hauteurDuPrincipal,
                  const std::optional<std::vector<ClientWindow>>& fenetres)
{
    return chercher(ecran, hauteurDuPrincipal, fenetres).couverture;
}

std::uint32_t fenetrePleinEcran(const DesktopScreen& ecran, double hauteurDuPrincipal,
                                const std::optional<std::vector<ClientWindow>>& fenetres)
{
    const Trouvee trouvee = chercher(ecran, hauteurDuPrincipal, fenetres);
    return trouvee.pleinEcran ? trouvee.pleinEcran->id : 0;
}

bool recouvert(const QRectF& cadre, std::int32_t pid, const std::vector<ClientWindow>& fenetres)
{
    const auto rencontre = [&cadre](const ClientWindow& f) { return f.mapped && f.frame.intersects(cadre); };
    const auto notre = std::find_if(fenetres.rbegin(), fenetres.rend(),
                                    [&](const ClientWindow& f) { return f.ownerPid == pid && rencontre(f); });
    if (notre == fenetres.rend()) return false;
    // Above the highest of ours that meets it, whatever meets it is another program's.
    return std::any_of(fenetres.rbegin(), notre,
                       [&](const ClientWindow& f) { return !f.hidden && f.onCurrentDesktop && rencontre(f); });
}

bool seRetire(Couverture couverture, Conduite conduite, bool mediaCourant)
{
    if (couverture == Couverture::aucune || conduite == Conduite::toujours) return false;
    return conduite == Conduite::jamais || couverture == Couverture::maximisee || !mediaCourant;
}

}  // namespace V5PleinEcran
