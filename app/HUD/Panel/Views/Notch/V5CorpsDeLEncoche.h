#pragma once
// The notch surface's painted layers, which the software scene graph cannot draw: the black silhouette with the
// glow of the panel's level inside it and the faint light rim along its lower edge; and the card dress's outline,
// stroked with a vertical gradient.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5CorpsDeLEncoche : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rayonBas READ rayonBas WRITE setRayonBas NOTIFY apparenceChanged)
    // The glow's colour at its centre, its opacity included; none when fully transparent.
    Q_PROPERTY(QColor lueur READ lueur WRITE setLueur NOTIFY apparenceChanged)
    Q_PROPERTY(bool reflet READ reflet WRITE setReflet NOTIFY apparenceChanged)

public:
    static constexpr double kRayonDeLaLueur = 300;
    static constexpr double kHauteurDeLaLueur = 0.06;  // of the height, just under the top edge
    static constexpr double kDebutDuReflet = 0.82;
    static constexpr double kOpaciteDuReflet = 0.09;

    explicit V5CorpsDeLEncoche(QQuickItem* parent = nullptr);

    double rayonBas() const { return m_rayonBas; }
    void setRayonBas(double rayon);
    QColor lueur() const { return m_lueur; }
    void setLueur(const QColor& lueur);
    bool reflet() const { return m_reflet; }
    void setReflet(bool reflet);

    void paint(QPainter* painter) override;

signals:
    void apparenceChanged();

private:
    double m_rayonBas = 15;
    QColor m_lueur = Qt::transparent;
    bool m_reflet = false;
};

// A card's outline, 1 point wide, white at 16 % at the top fading to 4 % at the bottom, continuous corners.
class V5TraitDeCarteHud : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rayon READ rayon WRITE setRayon NOTIFY rayonChanged)

public:
    explicit V5TraitDeCarteHud(QQuickItem* parent = nullptr);

    double rayon() const { return m_rayon; }
    void setRayon(double rayon);

    void paint(QPainter* painter) override;

signals:
    void rayonChanged();

private:
    double m_rayon = 16;
};
