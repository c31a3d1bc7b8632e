/*
 * Turns the snapping state and the application list into plain values for a view: captions,
 * colours, rectangles and the action of a tap. rangVise links them: toucherZone and lignes both
 * use it, so the highlighted row and the application moved agree as long as both get the same list
 * and the same pick. Hues follow the position in the list, so zones match the aimed row when cases
 * receives that same rank.
 */
#include "V5AccrochageVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QColor encre(const V5DynColor& c) { return V5EncreCoquille::dansLEncoche(c); }

QColor avecOpacite(QColor c, double opacite)
{
    // Scales the colour's own alpha instead of replacing it: 0.5 at opacity 0.86 becomes 0.43.
    c.setAlphaF(float(c.alphaF() * opacite));
    return c;
}
}  // namespace

namespace V5AccrochageVue {

QColor couleurDeRang(std::size_t k)
{
    // Six hues serve a list of any length: position 6 takes 170 again, like position 0.
    return QColor::fromHsvF(float(teintesDeRangement[k % teintesDeRangement.size()]) / 360.0f, 0.55f, 0.95f, 1.0f);
}

std::optional<std::size_t> rangVise(const std::vector<V5ApplicationRangeable>& applications,
                                    std::optional<std::int32_t> visee)
{
    if (visee) {
        for (std::size_t i = 0; i < applications.size(); ++i)
            if (applications[i].pid == *visee) return i;
    }
    // Must come before the final return of 0, since callers index the list with the result
    // unchecked.
    if (applications.empty()) return std::nullopt;
    for (std::size_t i = 0; i < applications.size(); ++i)
        if (applications[i].estAuPremierPlan) return i;
    return 0;
}

Presentation presenter(const V5EtatDAccrochage& etat, const std::vector<V5ApplicationRangeable>& applications)
{
    switch (etat.cas) {
    case V5EtatDAccrochage::Cas::nonAutorise: return {true, false, {}};
    case V5EtatDAccrochage::Cas::aucuneFenetre:
        // Zones stay active while other applications are listed, although the one in front has no
        // window.
        return {false, !applications.empty(), u"Ouvrez une fenêtre à ranger."_s};
    case V5EtatDAccrochage::Cas::pret:
        if (!etat.application) return {false, true, u"La fenêtre au premier plan."_s};
        return {false, true, u"Range la fenêtre de "_s + *etat.application + u'.'};
    }
    return {true, false, {}};
}

Amorce amorce()
{
    return {u"Pour ranger vos fenêtres, Linux demandera l’accès à l’Accessibilité."_s,
            u"Orvanel s’en sert pour déplacer et redimensionner la fenêtre au premier plan, rien d’autre. Aucun "
            u"contenu de fenêtre n’est lu. Rien ne quitte cet ordinateur."_s,
            u"autoriser"_s, u"Autoriser"_s};
}

Appel toucherZone(V5ZoneDAccrochage zone, bool active, const std::vector<V5ApplicationRangeable>& applications,
                  std::optional<std::int32_t> visee)
{
    if (!active) return {};
    const std::optional<std::size_t> rang = rangVise(applications, visee);
    // With no row to aim at, the call carries no target: pid stays 0 and quoi tells the two cases
    // apart.
    if (!rang) return {Appel::Quoi::accrocher, zone, 0};
    return {Appel::Quoi::accrocherApplication, zone, applications[*rang].pid};
}

QRectF rectangleDeZone(V5ZoneDAccrochage zone)
{
    // The fractions of a 79 × 46 screen: the zone's frame in that space, unrounded.
    const QRectF f = V5ZonesDAccrochage::cadre(zone, QRectF(0, 0, 6, 6));  // sixths are exact
    // A side of 6 turns every fraction into a whole number, so the rounding in cadre loses
    // nothing. centre comes back as (1, 1, 4, 4), giving x 4 + 79/6 ≈ 17.17 and a width of 79 ×
    // 4/6 ≈ 52.67.
    return {4 + 79 * f.x() / 6, 4 + 46 * f.y() / 6, 79 * f.width() / 6, 46 * f.height() / 6};
}

QColor couleurDeZone(bool active, std::optional<std::size_t> rang)
{
    if (!active) return encre(V5EncreCoquille::muette);
    // Active without an aimed row: a neutral ink replaces the row hue.
    if (!rang) return avecOpacite(encre(V5EncreCoquille::forte), 0.86);
    return couleurDeRang(*rang);
}

std::vector<std::vector<Case>> cases(bool active, std::optional<std::size_t> rang)
{
    std::vector<std::vector<Case>> grille;
    for (const auto& rangee : rangees) {
        std::vector<Case> ligne;
        for (const V5ZoneDAccrochage zone : rangee) {
            // Values go in by position, so this must follow the field order of Case.
            ligne.push_back({zone, V5ZonesDAccrochage::titre(zone), V5ZonesDAccrochage::motCourt(zone),
                             encre(active ? V5EncreCoquille::moyenne : V5EncreCoquille::faible), rectangleDeZone(zone),
                             couleurDeZone(active, rang), active});
        }
        grille.push_back(std::move(ligne));
    }
    return grille;
}

std::vector<Ligne> lignes(const std::vector<V5ApplicationRangeable>& applications, std::optional<std::int32_t> visee)
{
    const std::optional<std::size_t> rang = rangVise(applications, visee);
    std::vector<Ligne> resultat;
    for (std::size_t i = 0; i < applications.size(); ++i) {
        const V5ApplicationRangeable& a = applications[i];
        const bool choisie = rang == i;
        // Also filled by position: the second choisie sets nomSemiGras. A chosen row switches
        // name, front dot and background together.
        resultat.push_back({a.pid, a.nom, couleurDeRang(i), choisie, choisie,
                            choisie ? QColor(Qt::black) : encre(V5EncreCoquille::moyenne), a.estAuPremierPlan,
                            choisie ? QColor::fromRgbF(0, 0, 0, 0.5f) : encre(V5EncreCoquille::faible),
                            encre(choisie ? V5EncreCoquille::forte : V5EncreCoquille::releveDoux),
                            u"Ranger la fenêtre de "_s + a.nom, u"Ranger "_s + a.nom});
    }
    return resultat;
}

}  // namespace V5AccrochageVue
