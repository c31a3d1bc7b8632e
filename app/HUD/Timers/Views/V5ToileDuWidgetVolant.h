#pragma once
// The ground of the floating countdown and focus windows: free, a black rounded square with its ring along the
// outline from the top centre; pinned, the triangle filling the screen corner with its faint gradient, its ring
// clipped inside and the ring's glow (a blurred stroke: the software scene graph has no blur). Pinned, it holds
// only the points of the triangle, so a view that takes it as its containment mask lets other presses through. Its
// outline is its window's shape where no compositing manager shows the window's clear corners.

#include "Design/V5/Components/V5FormeDeFenetre.h"

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5ToileDuWidgetVolant : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int coin READ coin WRITE setCoin NOTIFY changed)  // -1 free, else the V5Coin's order
    Q_PROPERTY(double part READ part WRITE setPart NOTIFY changed)
    Q_PROPERTY(QColor teinte READ teinte WRITE setTeinte NOTIFY changed)
    Q_PROPERTY(bool arrete READ arrete WRITE setArrete NOTIFY changed)
    // The celebration's card: the rounded square with its border in the colour, no ring.
    Q_PROPERTY(bool fete READ fete WRITE setFete NOTIFY changed)

public:
    static constexpr double kRayonLibre = 30;
    static constexpr double kRayonExterieur = 14;
    static constexpr double kRayonInterieur = 10;

    explicit V5ToileDuWidgetVolant(QQuickItem* parent = nullptr);

    int coin() const { return m_coin; }
    void setCoin(int coin);
    double part() const { return m_part; }
    void setPart(double part);
    QColor teinte() const { return m_teinte; }
    void setTeinte(const QColor& teinte);
    bool arrete() const { return m_arrete; }
    void setArrete(bool arrete);
    bool fete() const { return m_fete; }
    void setFete(bool fete);

    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter) override;
    // What it fills: the rounded square (free, celebrating) or the corner's triangle (pinned).
    QPainterPath silhouette() const;

protected:
    // A new size is drawn anew, not stretched.
    void geometryChange(const QRectF& nouvelle, const QRectF& ancienne) override
    {
        PaintedImageItem::geometryChange(nouvelle, ancienne);
        if (nouvelle.size() != ancienne.size()) update();
    }

signals:
    void changed();

private:
    void paintLibre(QPainter* painter) const;
    void paintEpingle(QPainter* painter) const;
    void paintFete(QPainter* painter) const;

    int m_coin = -1;
    double m_part = 1;
    QColor m_teinte = Qt::white;
    bool m_arrete = false;
    bool m_fete = false;
    V5ContributionDeForme m_forme{*this, [this] { return silhouette(); }};
};

// The celebration's glow: a radial gradient from the colour at 0.22 to clear, from 2 to 150 points around a point
// at half the width and 0.36 of the height.
class V5LueurDeFete : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor teinte READ teinte WRITE setTeinte NOTIFY teinteChanged)

public:
    explicit V5LueurDeFete(QQuickItem* parent = nullptr);
    QColor teinte() const { return m_teinte; }
    void setTeinte(const QColor& teinte);
    void paint(QPainter* painter) override;

protected:
    // A new size is drawn anew, not stretched.
    void geometryChange(const QRectF& nouvelle, const QRectF& ancienne) override
    {
        PaintedImageItem::geometryChange(nouvelle, ancienne);
        if (nouvelle.size() != ancienne.size()) update();
    }

signals:
    void teinteChanged();

private:
    QColor m_teinte = Qt::white;
};
