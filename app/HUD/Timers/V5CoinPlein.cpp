/*
 * Builds the filled corner shape, a free-form outline and the command labels. path() rounds a
 * triangle by chaining arcTangent() calls, each starting from the point where the previous one
 * left the path. contourLibre() flattens a rounded rectangle into a polygon, then orders its
 * points clockwise from the top centre.
 */
#include "V5CoinPlein.h"

#include "Design/V5/Components/V5ShapePath.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

double longueur(const QPointF& v) { return std::hypot(v.x(), v.y()); }

// Twice the signed area: above 0 when the polygon turns clockwise on a y-down screen.
double aireSignee(const QPolygonF& p)
{
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 2, twice its area, and reversing
    // it gives -2.
    double somme = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        somme += a.x() * b.y() - b.x() * a.y();
    }
    return somme;
}

}  // namespace

// Rounds the corner at sommet with an arc tangent to both sides. suivant only sets a direction:
// the path stops at the arc's end, not there. The path must already have a current point.
void V5CoinPlein::arcTangent(QPainterPath& trace, const QPointF& sommet, const QPointF& suivant, double rayon)
{
    const QPointF depuis = trace.currentPosition();
    const QPointF versDepuis = depuis - sommet;
    const QPointF versSuivant = suivant - sommet;
    const double l1 = longueur(versDepuis);
    const double l2 = longueur(versSuivant);
    // Negated comparisons also send NaN to the plain corner.
    if (!(rayon > 0) || !(l1 > 0) || !(l2 > 0)) {
        trace.lineTo(sommet);
        return;
    }
    const QPointF u1 = versDepuis / l1;
    const QPointF u2 = versSuivant / l2;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const double cosinus = std::clamp(u1.x() * u2.x() + u1.y() * u2.y(), -1.0, 1.0);
    const double angle = std::acos(cosinus);  // between the two lines, at the vertex
    // Folded-back or straight lines have no usable arc: the tangent nears 0 in one case, u1 + u2
    // vanishes in the other.
    if (!(angle > 1e-9) || !(angle < std::numbers::pi - 1e-9)) {
        trace.lineTo(sommet);
        return;
    }
    // For a right angle and radius 10, the tangent points lie 10 from the vertex and the centre
    // about 14.14 along the bisector.
    const double recul = rayon / std::tan(angle / 2);
    const QPointF entree = sommet + u1 * recul;
    const QPointF sortie = sommet + u2 * recul;
    const QPointF bissectrice = (u1 + u2) / longueur(u1 + u2);
    const QPointF centre = sommet + bissectrice * (rayon / std::sin(angle / 2));
    trace.lineTo(entree);
    // QPainterPath counts angles anticlockwise as seen on screen, y growing downwards.
    const auto degres = [&centre](const QPointF& p) {
        return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180 / std::numbers::pi;
    };
    const double debut = degres(entree);
    // Brought within half a turn so the arc takes the short way: from 170 to -100 degrees, -270
    // becomes 90.
    double balayage = degres(sortie) - debut;
    while (balayage > 180) balayage -= 360;
    while (balayage < -180) balayage += 360;
    trace.arcTo(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon), debut, balayage);
}

QPainterPath V5CoinPlein::path(const QRectF& rectangle) const
{
    const V5PlacementWidget::Sommets s = V5PlacementWidget::sommets(coin, rectangle);
    const QPointF p0 = s.exterieur;
    const QPointF p1 = s.a;
    const QPointF p2 = s.b;
    // A rectangle without width still gives a finite start.
    const double distance = std::max(longueur(p1 - p0), 1.0);
    // Starts past p0 so the last arc can round that corner. With a right angle there, that arc
    // ends on this very point.
    QPainterPath trace(p0 + (p1 - p0) / distance * rayonExterieur);
    arcTangent(trace, p1, p2, rayonInterieur);
    arcTangent(trace, p2, p0, rayonInterieur);
    arcTangent(trace, p0, p1, rayonExterieur);
    trace.closeSubpath();
    return trace;
}

QPainterPath V5CoinPlein::contourLibre(const QRectF& rectangle, double rayon)
{
    const QList<QPolygonF> polygones = V5ShapePath::continuousRect(rectangle, rayon).toSubpathPolygons();
    if (polygones.isEmpty() || polygones.front().size() < 3) return {};
    QPolygonF p = polygones.front();
    // The repeated closing point would add a zero-length edge when indices wrap around.
    if (p.isClosed()) p.removeLast();
    if (aireSignee(p) < 0) std::reverse(p.begin(), p.end());
    // The top centre lies on the straight top edge: insert it where that edge crosses the middle.
    const QPointF haut(rectangle.center().x(), rectangle.top());
    qsizetype depart = -1;
    for (qsizetype i = 0; i < p.size() && depart < 0; ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        const bool surLeHaut = std::abs(a.y() - haut.y()) < 1e-6 && std::abs(b.y() - haut.y()) < 1e-6;
        // Relies on the clockwise order, where the top edge runs left to right. An edge from x =
        // 12 to 88 with centre 50 gets the new point between them.
        if (surLeHaut && a.x() <= haut.x() && haut.x() < b.x()) {
            p.insert(i + 1, haut);
            depart = i + 1;
        }
    }
    if (depart < 0) {  // no straight top edge (a capsule standing up): the vertex nearest the top centre
        double meilleure = std::numeric_limits<double>::infinity();
        for (qsizetype i = 0; i < p.size(); ++i) {
            const double d = QLineF(p[i], haut).length();
            if (d < meilleure) {
                meilleure = d;
                depart = i;
            }
        }
    }
    QPainterPath contour(p[depart]);
    for (qsizetype k = 1; k < p.size(); ++k) contour.lineTo(p[(depart + k) % p.size()]);
    contour.closeSubpath();
    return contour;
}

QString V5CommandesDuCoin::motPause() const
{
    // The label names the action a press would perform, not the current state; the trailing space
    // separates it from sujet.
    return (arrete ? QStringLiteral("Reprendre ") : QStringLiteral("Suspendre ")) + sujet;
}

QString V5CommandesDuCoin::motArret() const { return QStringLiteral("Arrêter ") + sujet; }
