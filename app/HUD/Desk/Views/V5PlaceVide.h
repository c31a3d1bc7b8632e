#pragma once
// An empty desk slot's outline: a continuous rounded rectangle edged inside with a dashed line, bright when it is
// the slot the gallery fills. Painted: the software scene graph draws no dashes. Its hit shape is the outline.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5PlaceVide : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool designee READ designee WRITE setDesignee NOTIFY designeeChanged)
    Q_PROPERTY(QColor bord READ bord NOTIFY designeeChanged)

public:
    static constexpr double kRayon = 17;
    static constexpr double kTiret = 4;

    explicit V5PlaceVide(QQuickItem* parent = nullptr);

    bool designee() const { return m_designee; }
    void setDesignee(bool designee);
    QColor bord() const;

    void paint(QPainter* painter) override;
    bool contains(const QPointF& point) const override;

signals:
    void designeeChanged();

private:
    bool m_designee = false;
};
