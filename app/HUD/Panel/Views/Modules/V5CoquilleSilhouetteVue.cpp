/*
 * Paints one path, built from the item's size and the three measures in m_forme, and uses the same
 * path for hit testing. The setters emit formeChangee, which, like a change of size, schedules a
 * repaint.
 */
#include "V5CoquilleSilhouetteVue.h"

#include <QPainter>

V5CoquilleSilhouetteVue::V5CoquilleSilhouetteVue(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    connect(this, &V5CoquilleSilhouetteVue::formeChangee, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

// The early return on an equal value, here and in the other setters, spares a repaint and keeps
// bindings from being notified for nothing.
void V5CoquilleSilhouetteVue::setCreux(double creux)
{
    if (creux == m_forme.creux) return;
    m_forme.creux = creux;
    emit formeChangee();
}

void V5CoquilleSilhouetteVue::setHauteurBande(double hauteur)
{
    if (hauteur == m_forme.hauteurBande) return;
    m_forme.hauteurBande = hauteur;
    emit formeChangee();
}

void V5CoquilleSilhouetteVue::setRayonBas(double rayon)
{
    if (rayon == m_forme.rayonBas) return;
    m_forme.rayonBas = rayon;
    emit formeChangee();
}

void V5CoquilleSilhouetteVue::setCouleur(const QColor& couleur)
{
    if (couleur == m_couleur) return;
    m_couleur = couleur;
    emit formeChangee();
}

void V5CoquilleSilhouetteVue::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(m_forme.chemin(QRectF(0, 0, width(), height())), m_couleur);
}

// The path is rebuilt from the current size at each test, exactly as paint() builds it, so what is
// clickable cannot drift from what is drawn.
bool V5CoquilleSilhouetteVue::contains(const QPointF& point) const
{
    return m_forme.chemin(QRectF(0, 0, width(), height())).contains(point);
}
