/*
 * Measures the flattened path in one pass and copies it up to the cut in a second.
 */
#include "V5PathTrim.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>

namespace V5PathTrim {

QPainterPath trimmed(const QPainterPath& path, double share)
{
    if (!(share > 0)) return {};
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    double total = 0;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 1; i < polygon.size(); ++i) total += QLineF(polygon[i - 1], polygon[i]).length();
    }
    if (!(total > 0)) return {};
    // Two segments of 30 and 10 at share 0.5 leave 20 to spend, so the first is cut at 20/30 of
    // its length.
    double remaining = std::min(share, 1.0) * total;
    // A whole path skips the length test below, so rounding in remaining cannot cut its last
    // segment short.
    const bool whole = share >= 1;
    QPainterPath result;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.isEmpty()) continue;
        result.moveTo(polygon.front());
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QLineF segment(polygon[i - 1], polygon[i]);
            const double length = segment.length();
            if (!whole && length >= remaining) {
                result.lineTo(segment.pointAt(length > 0 ? remaining / length : 1));
                return result;
            }
            result.lineTo(polygon[i]);
            remaining -= length;
        }
        // The last point already meets the first; closing makes a stroke join there instead of
        // ending in two caps.
        if (whole && polygon.isClosed()) result.closeSubpath();
    }
    return result;
}

}  // namespace V5PathTrim
