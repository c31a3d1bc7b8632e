/*
 * Turns a curve's two control points into a one-segment Qt spline ending at (1, 1).
 */
#include "V5Motion.h"

#include <QPointF>

namespace V5Motion {
QEasingCurve easing(Curve curve)
{
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(curve.x1, curve.y1), QPointF(curve.x2, curve.y2), QPointF(1, 1));
    return easing;
}
}  // namespace V5Motion
