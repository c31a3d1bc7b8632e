#pragma once
// A monitor dial's gauge: a three-quarter circle track whose gap sits at the bottom and, when measured, the value
// arc over it with a soft glow of its colour. Painted with QPainter: the software scene graph has neither arcs nor
// blur. The item reaches `debord` past the gauge on every side so the glow is not cut; it has no animation.

#include "PaintedImageItem.h"

#include <QColor>
#include <QPainterPath>
#include <QtQmlIntegration>

class V5ArcDuMoniteur : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    // Share of the whole circle the value arc covers, 0…0.75; below 0 or not a number, no value arc.
    Q_PROPERTY(double arc READ arc WRITE setArc NOTIFY apparenceChanged)
    Q_PROPERTY(QColor couleur READ couleur WRITE setCouleur NOTIFY apparenceChanged)
    Q_PROPERTY(double debord READ debord CONSTANT)
    // The stroke's width: the monitor's dials take the default, the notch card's instruments a thinner one.
    Q_PROPERTY(double trait READ trait WRITE setTrait NOTIFY apparenceChanged)

public:
    static constexpr double kTrait = 5;
    static constexpr double kPiste = 0.75;
    static constexpr double kRayonDuHalo = 4;
    static constexpr double kOpaciteDuHalo = 0.55;

    explicit V5ArcDuMoniteur(QQuickItem* parent = nullptr);

    double arc() const { return m_arc; }
    void setArc(double arc);
    QColor couleur() const { return m_couleur; }
    void setCouleur(const QColor& couleur);
    static double debord();
    double trait() const { return m_trait; }
    void setTrait(double trait);

    // The circle inside `cote`, trimmed from its start over `part` of its outline, its start turned to the lower
    // left (135° clockwise from three o'clock) so the track's gap is at the bottom.
    static QPainterPath trace(double cote, double part, double trait = kTrait);

    void paint(QPainter* painter) override;

signals:
    void apparenceChanged();

private:
    double m_arc = -1;
    double m_trait = kTrait;
    QColor m_couleur;
};
