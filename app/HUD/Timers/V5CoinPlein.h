#pragma once
// The pieces both floating windows share: the shape that fills a screen corner once a window is pinned there, the
// outline of the free window that its progress ring follows, and the texts of the two round corner buttons.
// Pure values, drawn with the origin at the top left (y downwards).

#include "V5PlacementWidget.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

struct V5CoinPlein {
    V5Coin coin = V5Coin::hautGauche;
    double rayonExterieur = 14;  // rounding of the right angle, in the screen corner
    double rayonInterieur = 10;  // rounding of the two other corners

    // The right triangle over the half of `rectangle` on the side of the corner. It starts on the edge leaving the
    // corner clockwise, `rayonExterieur` from the corner, and runs clockwise; a ring trimmed from it grows from there.
    QPainterPath path(const QRectF& rectangle) const;

    // Added to `trace`, whose current point is the start: a straight line towards `sommet`, then an arc of
    // `rayon` tangent to both lines through `sommet`, ending on the line towards `suivant`. Where the lines make
    // no angle, or the radius is not above 0, the line reaches the vertex itself.
    static void arcTangent(QPainterPath& trace, const QPointF& sommet, const QPointF& suivant, double rayon);

    // The free window's rounded rectangle (continuous corners) as one closed outline that starts at the middle of
    // its top edge and runs clockwise, so a ring trimmed from it grows from the top centre towards the right.
    static QPainterPath contourLibre(const QRectF& rectangle, double rayon);
};

// The two round buttons of a pinned window; `sujet` completes their labels ("le minuteur", "la séance").
struct V5CommandesDuCoin {
    bool arrete = false;  // the countdown or session is suspended
    QString sujet;

    QString symbolePause() const { return arrete ? QStringLiteral("play.fill") : QStringLiteral("pause.fill"); }
    QString motPause() const;
    QString motArret() const;
};
