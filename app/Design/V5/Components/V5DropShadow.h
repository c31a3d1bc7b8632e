#pragma once
// The blurred shadow of a rounded rectangle with continuous corners, painted around the item it belongs to (never
// inside the shape, so a clear or translucent shape shows what lies behind it, not its own shadow). A
// painted item cannot draw past its own bounds, so this one is larger than the shape by `extent` on every side:
// place it as `anchors.fill: shape; anchors.margins: -extent`, below the shape.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5DropShadow : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shadowChanged)
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY shadowChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY shadowChanged)
    Q_PROPERTY(double offsetX READ offsetX WRITE setOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(int extent READ extent NOTIFY shadowChanged)

public:
    explicit V5DropShadow(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool capsule() const { return m_capsule; }
    void setCapsule(bool capsule);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    double offsetX() const { return m_offsetX; }
    void setOffsetX(double offset);
    double offsetY() const { return m_offsetY; }
    void setOffsetY(double offset);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Reach of the blur plus the larger offset, whole logical pixels.
    int extent() const;

    void paint(QPainter* painter) override;

signals:
    void shadowChanged();

private:
    double m_radius = 0;
    bool m_capsule = false;
    double m_blur = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    QColor m_color = Qt::transparent;
};
