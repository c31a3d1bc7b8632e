/*
 * Computes where small windows sit against the corners and edges of a screen zone, and converts
 * frames to and from stored text. The functions keep no state: zoneDeLEcran() yields a zone, and
 * the clamping, corner, pinning and magnet functions measure against one. coinVise() finds the
 * corner a frame aims at, and cadreEpingle() turns such a corner into a square. Larger y is higher
 * except in sommets(), which works in drawing space.
 */
#include "V5PlacementWidget.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace V5Coins {

QString rawValue(V5Coin coin)
{
    switch (coin) {
    case V5Coin::hautGauche: return u"hautGauche"_s;
    case V5Coin::hautDroit: return u"hautDroit"_s;
    case V5Coin::basGauche: return u"basGauche"_s;
    case V5Coin::basDroit: return u"basDroit"_s;
    }
    return {};
}

std::optional<V5Coin> fromRawValue(const QString& raw)
{
    // Searching through rawValue() keeps both directions on one set of names; the match is exact,
    // case included.
    for (const V5Coin coin : tous) {
        if (rawValue(coin) == raw) return coin;
    }
    return std::nullopt;
}

bool estEnBas(V5Coin coin) { return coin == V5Coin::basGauche || coin == V5Coin::basDroit; }
bool estAGauche(V5Coin coin) { return coin == V5Coin::hautGauche || coin == V5Coin::basGauche; }

}  // namespace V5Coins

namespace V5PlacementWidget {

QRectF zoneDeLEcran(const QRectF& cadre, const QRectF& cadreVisible)
{
    // Only the top edge comes from the visible frame. A screen from 0 to 1080 with a visible frame
    // from 80 to 1055 gives a zone from 0 to 1055.
    return QRectF(minX(cadre), minY(cadre), cadre.width(), std::max(0.0, maxY(cadreVisible) - minY(cadre)));
}

QRectF cadreBorne(const QRectF& cadre, const QRectF& zone)
{
    // The inner max keeps the upper bound from dropping below the lower one: a frame 500 wide in a
    // zone from 0 to 400 gets max(0, -100) = 0, so x ends at 0.
    const double x = std::min(std::max(minX(cadre), minX(zone)), std::max(minX(zone), maxX(zone) - cadre.width()));
    const double y = std::min(std::max(minY(cadre), minY(zone)), std::max(minY(zone), maxY(zone) - cadre.height()));
    return QRectF(x, y, cadre.width(), cadre.height());
}

std::optional<V5Coin> coinVise(const QRectF& cadre, const QRectF& zone, double seuil)
{
    // Like corners are compared, so the frame's size does not matter: left and bottom edges 30 and
    // 40 away from the zone's give a distance of 50 to basGauche.
    const std::array<std::pair<V5Coin, double>, 4> distances = {{
        {V5Coin::basGauche, std::hypot(minX(cadre) - minX(zone), minY(cadre) - minY(zone))},
        {V5Coin::basDroit, std::hypot(maxX(cadre) - maxX(zone), minY(cadre) - minY(zone))},
        {V5Coin::hautGauche, std::hypot(minX(cadre) - minX(zone), maxY(cadre) - maxY(zone))},
        {V5Coin::hautDroit, std::hypot(maxX(cadre) - maxX(zone), maxY(cadre) - maxY(zone))},
    }};
    auto plusProche = distances.begin();
    for (auto it = distances.begin() + 1; it != distances.end(); ++it) {
        if (it->second < plusProche->second) plusProche = it;  // a later corner must be strictly nearer
    }
    // Written as a negation so that a NaN distance, which fails the comparison, also gives no
    // corner.
    if (!(plusProche->second <= seuil)) return std::nullopt;
    return plusProche->first;
}

QRectF cadreEpingle(V5Coin coin, const QRectF& zone, double cote)
{
    // The square is not clamped: one larger than the zone sticks out on the side opposite its
    // corner.
    const double x = V5Coins::estAGauche(coin) ? minX(zone) : maxX(zone) - cote;
    const double y = V5Coins::estEnBas(coin) ? minY(zone) : maxY(zone) - cote;
    return QRectF(x, y, cote, cote);
}

QRectF aimante(const QRectF& cadre, const QRectF& zone, double distance)
{
    double x = minX(cadre);
    double y = minY(cadre);
    // The distance is absolute, so an edge slightly outside the zone is pulled back too. The
    // comparison is strict: with a distance of 10, an edge 7 away snaps and one 10 away stays.
    if (std::abs(minX(cadre) - minX(zone)) < distance) {
        x = minX(zone);
    } else if (std::abs(maxX(zone) - maxX(cadre)) < distance) {
        x = maxX(zone) - cadre.width();
    }
    if (std::abs(minY(cadre) - minY(zone)) < distance) {
        y = minY(zone);
    } else if (std::abs(maxY(zone) - maxY(cadre)) < distance) {
        y = maxY(zone) - cadre.height();
    }
    return QRectF(x, y, cadre.width(), cadre.height());
}

Sommets sommets(V5Coin coin, const QRectF& r)
{
    // Drawing space: minimum y is the top.
    const QPointF hg(minX(r), minY(r)), hd(maxX(r), minY(r)), bg(minX(r), maxY(r)), bd(maxX(r), maxY(r));
    switch (coin) {
    case V5Coin::hautGauche: return {hg, hd, bg};
    case V5Coin::hautDroit: return {hd, bd, hg};
    case V5Coin::basGauche: return {bg, hg, bd};
    case V5Coin::basDroit: return {bd, bg, hd};
    }
    return {};
}

QString texteDuCadre(const QRectF& cadre)
{
    // std::round takes halves away from zero; adding 0 turns a rounded -0 into 0.
    const auto entier = [](double v) { return QString::number(std::round(v) + 0.0, 'f', 0); };
    // Format 'f' writes large values in full, without an exponent. The frame 10.5, -0.2, 200, 100
    // becomes "11,0,200,100".
    return QStringList{entier(minX(cadre)), entier(minY(cadre)), entier(cadre.width()), entier(cadre.height())}.join(
        u',');
}

std::optional<QRectF> lireCadre(const QString& texte)
{
    std::vector<double> nombres;
    for (const QString& piece : texte.split(u',', Qt::SkipEmptyParts)) {
        // Independent of the C locale's decimal mark; "nan" and "inf" are numbers.
        const QByteArray octets = piece.toLatin1();
        const char* fin = octets.constData() + octets.size();
        double nombre = 0;
        const auto [lu, erreur] = std::from_chars(octets.constData(), fin, nombre);
        // The whole piece must be consumed, so "12px" and " 12" are skipped. An out-of-range
        // number is also consumed to its end and goes on to the next test.
        if (lu != fin) continue;
        // from_chars leaves the variable untouched here, so the value is rebuilt from the text:
        // "-1e999" gives minus infinity and "1e-999" gives 0.
        if (erreur == std::errc::result_out_of_range) {
            // Too large a magnitude is an infinity, too small one 0.
            const bool petit = octets.contains("e-") || octets.contains("E-");
            nombre = petit ? 0.0 : (octets.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
        } else if (erreur != std::errc()) {
            continue;
        }
        nombres.push_back(nombre);
    }
    // Counted after the skipping, so "a,1,2,3,4" still makes a frame while "1,2,3" does not.
    if (nombres.size() != 4) return std::nullopt;
    return QRectF(nombres[0], nombres[1], nombres[2], nombres[3]);
}

QRectF carreCentre(const QRectF& cadre, double cote)
{
    // A frame at 0,0 of 200 by 100 with a side of 50 gives the square at 75,25.
    const double cx = minX(cadre) + cadre.width() / 2;
    const double cy = minY(cadre) + cadre.height() / 2;
    return QRectF(cx - cote / 2, cy - cote / 2, cote, cote);
}

}  // namespace V5PlacementWidget
