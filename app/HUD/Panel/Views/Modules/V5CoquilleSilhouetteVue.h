#pragma once
// The shell panel's outline filled with its colour: the notch outline less the hollow over the camera housing.
// Its own shape is its hit shape, so a panel that takes it as its containment mask lets clicks in the hollow and
// beside the flares through.

#include "Design/PaintedImageItem.h"
#include "HUD/Panel/V5VuesDeLaCoquille.h"

#include <QColor>
#include <QtQmlIntegration>

class V5CoquilleSilhouetteVue : public PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5CoquilleSilhouette)
    Q_PROPERTY(double creux READ creux WRITE setCreux NOTIFY formeChangee)
    Q_PROPERTY(double hauteurBande READ hauteurBande WRITE setHauteurBande NOTIFY formeChangee)
    Q_PROPERTY(double rayonBas READ rayonBas WRITE setRayonBas NOTIFY formeChangee)
    Q_PROPERTY(QColor couleur READ couleur WRITE setCouleur NOTIFY formeChangee)

public:
    explicit V5CoquilleSilhouetteVue(QQuickItem* parent = nullptr);

    double creux() const { return m_forme.creux; }
    void setCreux(double creux);
    double hauteurBande() const { return m_forme.hauteurBande; }
    void setHauteurBande(double hauteur);
    double rayonBas() const { return m_forme.rayonBas; }
    void setRayonBas(double rayon);
    QColor couleur() const { return m_couleur; }
    void setCouleur(const QColor& couleur);

    void paint(QPainter* painter) override;
    bool contains(const QPointF& point) const override;

signals:
    void formeChangee();

private:
    V5CoquilleSilhouette m_forme;
    QColor m_couleur = Qt::black;
};
