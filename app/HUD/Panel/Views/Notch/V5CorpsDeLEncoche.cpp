/*
 * Paints the notch's silhouette and a card's outline, both sized from the item's current width and
 * height. Each setter ignores an equal value, otherwise stores it, asks for a repaint and emits
 * its change signal. The notch is painted in layers whose order matters: the black fill, then the
 * glow, then the rim of light over both.
 */
#include "V5CorpsDeLEncoche.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

V5CorpsDeLEncoche::V5CorpsDeLEncoche(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5CorpsDeLEncoche::setRayonBas(double rayon)
{
    if (rayon == m_rayonBas) return;
    m_rayonBas = rayon;
    update();
    emit apparenceChanged();
}

void V5CorpsDeLEncoche::setLueur(const QColor& lueur)
{
    if (lueur == m_lueur) return;
    m_lueur = lueur;
    update();
    emit apparenceChanged();
}

void V5CorpsDeLEncoche::setReflet(bool reflet)
{
    if (reflet == m_reflet) return;
    m_reflet = reflet;
    update();
    emit apparenceChanged();
}

void V5CorpsDeLEncoche::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    if (cadre.isEmpty()) return;
    const QPainterPath forme = V5NotchShape{m_rayonBas, V5HudView::kEvasement}.chemin(cadre);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(forme, Qt::black);

    if (m_lueur.alpha() > 0) {
        // The centre follows the height but the radius is fixed: in an item 200 high the glow
        // starts 12 below the top and has faded out 300 away from there.
        QRadialGradient degrade(QPointF(cadre.width() * 0.5, cadre.height() * kHauteurDeLaLueur), kRayonDeLaLueur);
        QColor fin = m_lueur;
        fin.setAlpha(0);
        degrade.setColorAt(0, m_lueur);
        degrade.setColorAt(1, fin);
        // The clip keeps the glow inside the silhouette; restoring the painter lifts it before the
        // rim, whose pen straddles the outline and would lose its outer half.
        painter->save();
        painter->setClipPath(forme);
        painter->fillRect(cadre, degrade);
        painter->restore();
    }

    if (m_reflet) {
        QLinearGradient degrade(QPointF(0, 0), QPointF(0, cadre.height()));
        degrade.setColorAt(0, Qt::transparent);
        // Two transparent stops hold the upper part clear: at a height of 100 the rim begins at 82
        // and reaches its 9 % white at the bottom.
        degrade.setColorAt(kDebutDuReflet, Qt::transparent);
        degrade.setColorAt(1, QColor::fromRgbF(1, 1, 1, kOpaciteDuReflet));
        painter->save();
        // Light added to what is under it, as plus-lighter does.
        painter->setCompositionMode(QPainter::CompositionMode_Plus);
        painter->strokePath(forme, QPen(QBrush(degrade), 1));
        painter->restore();
    }
}

V5TraitDeCarteHud::V5TraitDeCarteHud(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5TraitDeCarteHud::setRayon(double rayon)
{
    if (rayon == m_rayon) return;
    m_rayon = rayon;
    update();
    emit rayonChanged();
}

void V5TraitDeCarteHud::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    if (cadre.isEmpty()) return;
    QLinearGradient degrade(QPointF(0, 0), QPointF(0, cadre.height()));
    degrade.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.16));
    degrade.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.04));
    painter->setRenderHint(QPainter::Antialiasing);
    // Stroked on the outline and clipped to it, as the card itself is: the inner half shows.
    const QPainterPath forme = V5ShapePath::continuousRect(cadre, m_rayon);
    // The clip needs no save and restore, as the stroke is the last thing drawn here.
    painter->setClipPath(forme);
    painter->strokePath(forme, QPen(QBrush(degrade), 1));
}

#include "moc_V5CorpsDeLEncoche.cpp"
