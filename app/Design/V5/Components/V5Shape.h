#pragma once
// The painted rounded rectangle every second-generation surface is made of: continuous or circular corners or a
// capsule, a fill, a linear gradient between unit points over the fill, inner shadows, and a border drawn inside
// the edge (one device pixel unless given a width). The software scene graph draws none of these beyond a
// circular-cornered Rectangle, hence a QQuickPaintedItem.

#include "V5ShadowRaster.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QGradientStops>
#include <QPointF>
#include <QVariantList>
#include <QtQmlIntegration>

class V5Shape : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY shapeChanged)
    Q_PROPERTY(bool continuous READ continuous WRITE setContinuous NOTIFY shapeChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY paintingChanged)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke NOTIFY paintingChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY paintingChanged)
    Q_PROPERTY(QPointF gradientStart READ gradientStart WRITE setGradientStart NOTIFY paintingChanged)
    Q_PROPERTY(QPointF gradientEnd READ gradientEnd WRITE setGradientEnd NOTIFY paintingChanged)
    Q_PROPERTY(QVariantList gradientStops READ gradientStops WRITE setGradientStops NOTIFY paintingChanged)
    Q_PROPERTY(QVariantList innerShadows READ innerShadows WRITE setInnerShadows NOTIFY paintingChanged)

public:
    explicit V5Shape(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool capsule() const { return m_capsule; }
    void setCapsule(bool capsule);
    bool continuous() const { return m_continuous; }
    void setContinuous(bool continuous);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    QColor stroke() const { return m_stroke; }
    void setStroke(const QColor& stroke);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    QPointF gradientStart() const { return m_gradientStart; }
    void setGradientStart(QPointF point);
    QPointF gradientEnd() const { return m_gradientEnd; }
    void setGradientEnd(QPointF point);
    QVariantList gradientStops() const { return m_gradientStopsValue; }
    void setGradientStops(const QVariantList& stops);
    QVariantList innerShadows() const { return m_innerShadowsValue; }
    void setInnerShadows(const QVariantList& shadows);

    // Entries of {position, color} and {color, radius, x, y}, as QML writes them; an entry without a colour or
    // with a position outside 0...1 is dropped, missing numbers are 0.
    static QGradientStops parseStops(const QVariantList& stops);
    static QList<V5InnerShadow> parseInnerShadows(const QVariantList& shadows);

    void paint(QPainter* painter) override;
    // Inside the outline, so the shape can be another item's containment mask (a rounded hit area).
    bool contains(const QPointF& point) const override;

signals:
    void shapeChanged();
    void paintingChanged();

private:
    double devicePixelRatio() const;

    double m_radius = 0;
    bool m_capsule = false;
    bool m_continuous = true;
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 0;  // 0: one device pixel
    QPointF m_gradientStart{0.5, 0};
    QPointF m_gradientEnd{0.5, 1};
    QVariantList m_gradientStopsValue;
    QGradientStops m_gradientStops;
    QVariantList m_innerShadowsValue;
    QList<V5InnerShadow> m_innerShadows;
};
