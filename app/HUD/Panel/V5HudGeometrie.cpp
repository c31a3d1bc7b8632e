/*
 * Turns a V5HudEcran into panel frames and draws the outline that clips the panel. The small
 * measures at the top feed placement, which picks a width and height from the snapshot's state,
 * hangs the frame from the screen's top edge, then clamps and rounds it. Frames count y upwards,
 * while V5NotchShape::chemin works in a view where y grows downwards. largeurRendue keeps the only
 * shared state, a table of measured widths behind a mutex.
 */
#include "V5HudGeometrie.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Type.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cmath>

namespace V5HudGeometrie {

// Both side areas must be present; with just one, the screen counts as having no housing. The
// functions that dereference the two optionals rely on this test first.
bool aUneEncoche(const V5HudEcran& ecran) { return ecran.auxiliaireGauche && ecran.auxiliaireDroite; }

double largeurEncoche(const V5HudEcran& ecran)
{
    if (!aUneEncoche(ecran)) return 0;
    // The gap between the inner edges of the two areas; areas that touch or overlap give 0 rather
    // than a negative width.
    return std::max(ecran.auxiliaireDroite->left() - ecran.auxiliaireGauche->right(), 0.0);
}

double centreEncoche(const V5HudEcran& ecran)
{
    if (!aUneEncoche(ecran)) return ecran.cadre.center().x();
    // Halfway between the inner edges, which need not be the middle of the screen: edges at 600
    // and 800 give 700.
    return (ecran.auxiliaireGauche->right() + ecran.auxiliaireDroite->left()) / 2;
}

// With y counted upwards, y() is the lower edge, so adding the height gives the top one.
double bordHaut(const V5HudEcran& ecran) { return ecran.cadre.y() + ecran.cadre.height(); }

double hauteurRepos(const V5HudEcran& ecran)
{
    // A bar of 30 gives 38 without a housing and 30 with one; a bar of 20 is first raised to 24.
    return std::max(24.0, ecran.hauteurDeBarre()) + (aUneEncoche(ecran) ? 0 : 8);
}

QSizeF tailleDepot(const V5HudEcran& ecran, int rangees)
{
    // Gaps lie only between rows: three rows take 3 * 64 + 2 * 8 = 208. Zero or a negative count
    // takes nothing, so no gap is subtracted.
    const double lignes = rangees >= 1 ? rangees * 64.0 + (rangees - 1) * 8.0 : 0;
    return {820, ecran.hauteurDeBarre() + 34 + 12 + lignes + 12};
}

double largeurRendue(const QString& texte, double taille, QFont::Weight poids)
{
    static QMutex verrou;
    static QHash<QString, double> connues;
    // Size and weight come last and contain no bar character, so a text that has one still gives
    // an unambiguous key.
    const QString cle = texte + QLatin1Char('|') + QString::number(taille) + QLatin1Char('|') +
                        QString::number(static_cast<int>(poids));
    {
        QMutexLocker garde(&verrou);
        const auto trouve = connues.constFind(cle);
        if (trouve != connues.constEnd()) return *trouve;
    }
    // Measured with the lock released, so other threads can read the table meanwhile. Two threads
    // may measure the same text at once; the second insert just replaces an equal value.
    QFont face(QString::fromLatin1(V5Type::kTextFamily));
    // Pixel sizes are whole and must be above zero: 12.4 is measured at 12, and 0.3 at 1.
    face.setPixelSize(std::max(1, static_cast<int>(std::lround(taille))));
    face.setWeight(poids);
    const double largeur = QFontMetricsF(face).horizontalAdvance(texte);
    QMutexLocker garde(&verrou);
    connues.insert(cle, largeur);
    return largeur;
}

V5HudPresentation auRepos(const V5HudPresentation& p)
{
    V5HudPresentation r;
    r.processeur = p.processeur;
    r.memoire = p.memoire;
    r.aUneEncoche = p.aUneEncoche;
    r.attente = p.attente;
    r.etiquetteDIgnorer = QStringLiteral("Ignorer");
    return r;  // every other field at its default: rest, no alert, no drop, the default module choice
}

V5HudPlacement placement(const V5HudPresentation& p, const V5HudEcran& ecran, const V5HudCadrage& cadrage)
{
    const double creux = largeurEncoche(ecran);
    const double barre = ecran.hauteurDeBarre();
    V5HudPlacement resultat;
    resultat.creux = creux;
    resultat.hauteurEncoche = barre;
    QRectF cadre;
    const V5HudEtat etat = p.etat();
    if (etat == V5HudEtat::repos) {
        const double f = cadrage.flanc;
        const double hauteur = hauteurRepos(ecran);
        // The 11 points on each side are the allowance tailleContenu takes off again. A gap of 200
        // with flanks of 58 gives 200 + 116 + 22 = 338, starting 169 left of the centre.
        cadre =
            QRectF(centreEncoche(ecran) - creux / 2 - f - 11, bordHaut(ecran) - hauteur, creux + 2 * f + 22, hauteur);
        resultat.flancGauche = resultat.flancDroit = f;
    } else {
        // Leaves 8 points of margin and 11 of allowance per side, hence 38. A screen 1440 wide
        // gives 820 + 22 = 842, one of 800 gives 762 + 22 = 784, and a very narrow one never goes
        // below 234.
        const double largeur = std::min(std::max(ecran.cadre.width() - 38, 212.0), 820.0) + 22;
        double hauteur = 0;
        if (etat == V5HudEtat::alerte) {
            hauteur = cadrage.coquilleActive ? barre + 140 : std::max(barre, 56.0) + 120;
        } else if (etat == V5HudEtat::depot) {
            hauteur =
                tailleDepot(ecran, static_cast<int>(V5Depot::rangees(p.lotDepose, p.depotDeveloppe).size())).height();
        } else if (cadrage.coquilleActive && cadrage.hauteurCoquille) {
            // Used only when the shell has supplied a height; an active shell without one falls
            // through to the sum below.
            hauteur = *cadrage.hauteurCoquille;
        } else {
            const auto& retires = p.modules.retires();
            // The retired test comes first, so the file count matters only while etagere is kept.
            // With nothing retired, no files and a bar of 32, the height is 56 + 278 + 74 = 408.
            const double b = retires.count(V5ModuleDeLEncoche::etagere) ? 196 : p.fichiersPoses < 1 ? 278 : 304;
            const double t = retires.count(V5ModuleDeLEncoche::minuteur) ? 0 : 74;
            hauteur = std::max(barre, 56.0) + b + t;
        }
        cadre = QRectF(centreEncoche(ecran) - largeur / 2, bordHaut(ecran) - hauteur, largeur, hauteur);
    }
    const double lo = ecran.cadre.left() + 8;
    const double hi = ecran.cadre.right() - 8 - cadre.width();
    // Only x moves, so the frame stays attached to the top edge. When the frame is too wide for
    // both margins, lo exceeds hi and the left margin wins.
    cadre.moveLeft(lo <= hi ? std::min(std::max(cadre.x(), lo), hi) : lo);
    // Halves away from zero, each of the four numbers on its own.
    resultat.cadre =
        QRectF(std::round(cadre.x()), std::round(cadre.y()), std::round(cadre.width()), std::round(cadre.height()));
    return resultat;
}

}  // namespace V5HudGeometrie

QPainterPath V5NotchShape::chemin(const QRectF& r) const
{
    // Each flare takes at most a quarter of the width, so the body keeps at least half. A negative
    // evasement counts as 0.
    const double e = std::min(r.width() * 0.25, std::max(evasement, 0.0));
    const QRectF corps = r.adjusted(e, 0, -e, 0);
    // A body 300 wide and 32 high asked for a radius of 20 gets 16, half its height.
    const double rayon = std::max(0.0, std::min({corps.height() * 0.5, rayonBas, corps.width() * 0.5}));
    // Square top corners: the rounded body joined with its upper half.
    QPainterPath contour = V5ShapePath::continuousRect(corps, rayon);
    QPainterPath haut;
    haut.addRect(QRectF(corps.left(), corps.top(), corps.width(), corps.height() / 2));
    contour = contour.united(haut);
    if (e > 0) {
        // The curve leaves the body's side vertically and meets the top edge horizontally, because
        // its control point is the body's corner. The right flare mirrors it.
        QPainterPath gauche(r.topLeft());
        gauche.lineTo(corps.left(), r.top());
        gauche.lineTo(corps.left(), r.top() + e);
        gauche.quadTo(corps.topLeft(), r.topLeft());
        gauche.closeSubpath();
        QPainterPath droite(r.topRight());
        droite.lineTo(corps.right(), r.top());
        droite.lineTo(corps.right(), r.top() + e);
        droite.quadTo(corps.topRight(), r.topRight());
        droite.closeSubpath();
        contour = contour.united(gauche).united(droite);
    }
    contour.setFillRule(Qt::WindingFill);
    return contour;
}
