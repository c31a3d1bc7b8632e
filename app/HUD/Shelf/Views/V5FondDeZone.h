#pragma once
// The drop zone's ground: a continuous rounded rectangle, filled and edged with a dashed line inside it, stronger
// while a drag is over the panel. Painted: the software scene graph draws no dashes.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5FondDeZone : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool vif READ vif WRITE setVif NOTIFY vifChanged)
    Q_PROPERTY(QColor remplissage READ remplissage NOTIFY vifChanged)
    Q_PROPERTY(QColor bord READ bord NOTIFY vifChanged)

public:
    static constexpr double kRayon = 10;
    static constexpr double kTiret = 4;

    explicit V5FondDeZone(QQuickItem* parent = nullptr);

    bool vif() const { return m_vif; }
    void setVif(bool vif);
    QColor remplissage() const;  // the notch's raised ink, soft at rest
    QColor bord() const;         // white at 45 % while a drag is over, else 18 %

    void paint(QPainter* painter) override;

signals:
    void vifChanged();

private:
    bool m_vif = false;
};
