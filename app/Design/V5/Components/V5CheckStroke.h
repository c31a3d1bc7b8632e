#pragma once
// The check mark of the ok plate: two strokes from the left, down to the bottom and up to the top-right corner,
// trimmed to a share of their length as the mark is drawn in. Pure.

#include <QPainterPath>
#include <QRectF>

struct V5CheckStroke {
    double progress = 1;  // share of the length drawn; up to 0.001 (or NaN) draws nothing, above 1 all of it

    // The mark in `rect`: from (minX, minY + 0.535 h) to (minX + 0.36 w, maxY) to (maxX, minY), trimmed.
    QPainterPath path(const QRectF& rect) const;
};
