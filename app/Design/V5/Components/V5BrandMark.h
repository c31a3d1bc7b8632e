#pragma once
// The product's brand mark: a small owl face drawn with QPainter, fitted without distortion in a square of
// `side`, centred, in the colours of the item's v5IsDark environment value. Decoration only: it is not exposed
// to accessibility.

#include "PaintedImageItem.h"
#include "V5BrandMarkTrace.h"

#include <QPainterPath>
#include <QtQmlIntegration>

class V5BrandMark : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)

public:
    explicit V5BrandMark(QQuickItem* parent = nullptr);

    // The mark's parts in a 100-unit square: the ear tufts, the face disc, the eye discs, the pupils, the beak.
    using Trace = V5BrandMarkTrace;
    static Trace trace() { return V5BrandMarkTrace::make(); }

    double side() const { return m_side; }
    void setSide(double side);
    void paint(QPainter* painter) override;

signals:
    void sideChanged();

protected:
    void componentComplete() override;

private:
    double m_side = 20;
    bool m_isDark = true;
};
