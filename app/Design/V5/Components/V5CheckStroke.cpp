/*
 * Walks a three-point line for the requested length and cuts it on the segment where that length
 * runs out.
 */
#include "V5CheckStroke.h"

#include <QLineF>

#include <algorithm>
#include <array>

QPainterPath V5CheckStroke::path(const QRectF& rect) const
{
    if (!(progress > 0.001)) return {};
    const std::array<QPointF, 3> points{QPointF(rect.left(), rect.top() + 0.535 * rect.height()),
                                        QPointF(rect.left() + 0.36 * rect.width(), rect.bottom()),
                                        QPointF(rect.right(), rect.top())};
    const QLineF first(points[0], points[1]);
    const QLineF second(points[1], points[2]);
    // In a 100 x 100 rect the strokes measure about 58.8 and 118.7. At progress 0.5, 88.8 is to be
    // drawn: the whole first stroke, then 30.0 of the second, ending near (52, 75).
    double remaining = std::min(progress, 1.0) * (first.length() + second.length());
    QPainterPath trimmed(points[0]);
    if (remaining <= first.length()) {
        // A zero-length stroke would divide by zero, so its end point is taken directly.
        trimmed.lineTo(first.pointAt(first.length() > 0 ? remaining / first.length() : 1));
        return trimmed;
    }
    trimmed.lineTo(points[1]);
    remaining -= first.length();
    trimmed.lineTo(second.pointAt(second.length() > 0 ? std::min(remaining / second.length(), 1.0) : 1));
    return trimmed;
}
