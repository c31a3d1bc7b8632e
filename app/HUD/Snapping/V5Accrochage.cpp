/*
 * Describes the snapping zones through one table that holds each zone's raw text, titles and
 * fractions, and converts between screen spaces. Text lookups and cadre all read a zone's row by
 * its enum value. For a window placement, hautDuPrincipal gives the pivot, zoneUtileEnAX flips a
 * screen's usable area with it, and cadre cuts the zone out of the result.
 */
#include "V5Accrochage.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5ZonesDAccrochage {

namespace {

struct Fiche {
    const char16_t* raw;
    const char16_t* titre;
    const char16_t* motCourt;
    double x, y, largeur, hauteur;
};

constexpr double kSixieme = 1.0 / 6.0;
constexpr double kDeuxTiers = 2.0 / 3.0;

// In the order of V5ZoneDAccrochage; fractions of the usable area from its top-left corner.
constexpr std::array<Fiche, 10> kFiches = {{
    {u"gauche", u"Moitié gauche", u"Gauche", 0, 0, 0.5, 1},
    {u"droite", u"Moitié droite", u"Droite", 0.5, 0, 0.5, 1},
    {u"haut", u"Moitié haute", u"Haut", 0, 0, 1, 0.5},
    {u"bas", u"Moitié basse", u"Bas", 0, 0.5, 1, 0.5},
    {u"hautGauche", u"Quart haut gauche", u"Haut gauche", 0, 0, 0.5, 0.5},
    {u"hautDroit", u"Quart haut droit", u"Haut droite", 0.5, 0, 0.5, 0.5},
    {u"basGauche", u"Quart bas gauche", u"Bas gauche", 0, 0.5, 0.5, 0.5},
    {u"basDroit", u"Quart bas droit", u"Bas droite", 0.5, 0.5, 0.5, 0.5},
    {u"plein", u"Plein écran", u"Plein", 0, 0, 1, 1},
    {u"centre", u"Centrer", u"Centrer", kSixieme, kSixieme, kDeuxTiers, kDeuxTiers},
}};

// The enum value is the index, unchecked, so a new zone needs its row at the same position and an
// entry in toutes.
const Fiche& fiche(V5ZoneDAccrochage zone) { return kFiches[static_cast<std::size_t>(zone)]; }

}  // namespace

QString rawValue(V5ZoneDAccrochage zone) { return QString::fromUtf16(fiche(zone).raw); }

std::optional<V5ZoneDAccrochage> fromRawValue(const QString& raw)
{
    // The match is exact, case included; a zone left out of toutes could not be read back.
    for (const V5ZoneDAccrochage zone : toutes) {
        if (raw == QStringView(fiche(zone).raw)) return zone;
    }
    return std::nullopt;
}

QString titre(V5ZoneDAccrochage zone) { return QString::fromUtf16(fiche(zone).titre); }
QString motCourt(V5ZoneDAccrochage zone) { return QString::fromUtf16(fiche(zone).motCourt); }

QRectF cadre(V5ZoneDAccrochage zone, const QRectF& dans)
{
    // In an area at (0, 25) of 1440 × 875, centre gives x 240, y 170.83 rounded to 171, and 960 ×
    // 583.
    const Fiche& f = fiche(zone);
    // std::round takes halves away from zero.
    return QRectF(std::round(dans.x() + f.x * dans.width()), std::round(dans.y() + f.y * dans.height()),
                  std::round(f.largeur * dans.width()), std::round(f.hauteur * dans.height()));
}

double hautDuPrincipal(const std::vector<DesktopScreen>& ecrans)
{
    if (ecrans.empty()) return 0;
    return ecrans.front().frame.y() + ecrans.front().frame.height();
}

QRectF zoneUtileEnAX(const DesktopScreen& ecran, double hautDuPrincipal)
{
    const QRectF& v = ecran.visibleFrame;
    // The top edge becomes y: with a pivot of 900, a visible frame from 0 to 875 starts at y 25.
    return QRectF(v.x(), hautDuPrincipal - (v.y() + v.height()), v.width(), v.height());
}

}  // namespace V5ZonesDAccrochage
