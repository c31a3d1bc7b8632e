#pragma once
// The workbench's raised paper tile, around any small view (a switch's knob, an icon tile, a card, a message
// bubble): behind the view a paperWarm rounded rectangle casting a faint shadow, over it a light edge. Two painted
// items, one behind the content and one over it. The light edge blends in soft light with what lies under it; a
// painted item sees only its own picture, so it blends with `ground`, the colour the view shows at its edge.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

namespace EmbossLook {
inline constexpr double kShadowOpacity = 0.1, kShadowBlur = 2, kShadowY = 1;
inline constexpr double kEdgeOpacity = 0.5, kEdgeLine = 0.5;
// How far the shadow reaches past the tile, whole points.
int shadowExtent();
}  // namespace EmbossLook

// Behind the view: the shadow and the paperWarm tile. Larger than the tile by `extent` on every side.
class EmbossBack : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY embossChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY embossChanged)
    Q_PROPERTY(int extent READ extent CONSTANT)
public:
    explicit EmbossBack(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    static int extent() { return EmbossLook::shadowExtent(); }
    void paint(QPainter* painter) override;

signals:
    void embossChanged();

private:
    double m_radius = 0;
    QColor m_fill = Qt::transparent;
};

// Over the view: the light edge, half a point inside the outline, blended with `ground`. Takes no pointer events.
class EmbossEdge : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY embossChanged)
    Q_PROPERTY(QColor ground READ ground WRITE setGround NOTIFY embossChanged)
public:
    explicit EmbossEdge(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor ground() const { return m_ground; }
    void setGround(const QColor& ground);
    void paint(QPainter* painter) override;

signals:
    void embossChanged();

private:
    double m_radius = 0;
    QColor m_ground = Qt::transparent;
};
