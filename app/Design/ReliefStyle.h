#pragma once
// The workbench relief: a softly domed plate under a view's content, lit along its top, shaded toward its foot,
// bevelled and casting three soft shadows. What it looks like in each variant is pure and tested; two painted
// items draw it, one under the content (shadows, dome, top light) and one over it (lower face, bevel), the
// latter taking no pointer events. The variant is the window's: dark when its appearance is.

#include "PaintedImageItem.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QtQmlIntegration>

#include <array>

struct ReliefShadow {
    double opacity = 0;
    double blur = 0;
    double y = 0;
    friend bool operator==(const ReliefShadow&, const ReliefShadow&) = default;
};

// The strengths of one variant.
struct ReliefLook {
    QColor shade;                         // black (dark) or a warm brown (light), opaque
    double topLight = 0;                  // white at the top edge, fading to nothing at the centre
    double lowerFace = 0;                 // the shade at the foot
    double bevelLight = 0;                // white at the top-leading corner
    QColor bevelDark;                     // at the bottom-trailing corner, opacity included
    std::array<ReliefShadow, 3> shadows;  // contact, body, ambient, in the order they are cast

    static ReliefLook of(bool isDark);
    friend bool operator==(const ReliefLook&, const ReliefLook&) = default;
};

namespace ReliefGeometry {
inline constexpr double kLine = 1.2;  // the top light's and the bevel's width, inside the outline
// The dome's radial gradient: centred at (0.5, −0.15) of the area, ending at 0.95 × its diagonal.
QPointF domeCentre(QSizeF area);
double domeEndRadius(QSizeF area);
// How far the shadows reach past the plate on any side, whole points.
int shadowExtent();
}  // namespace ReliefGeometry

// Under the content: the shadows, the dome and the top light. Larger than the plate by `extent` on every side:
// place it as `anchors.fill: plate; anchors.margins: -extent`.
class ReliefUnderlay : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY reliefChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY reliefChanged)
    Q_PROPERTY(int extent READ extent CONSTANT)
public:
    explicit ReliefUnderlay(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool isDark() const { return m_isDark; }
    void setDark(bool isDark);
    static int extent() { return ReliefGeometry::shadowExtent(); }
    void paint(QPainter* painter) override;

signals:
    void reliefChanged();

private:
    double m_radius = 0;
    bool m_isDark = false;
};

// Over the content: the lower face and the bevel, clipped to the plate's outline. Clicks go through it.
class ReliefOverlay : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY reliefChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY reliefChanged)
public:
    explicit ReliefOverlay(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool isDark() const { return m_isDark; }
    void setDark(bool isDark);
    void paint(QPainter* painter) override;

signals:
    void reliefChanged();

private:
    double m_radius = 0;
    bool m_isDark = false;
};
