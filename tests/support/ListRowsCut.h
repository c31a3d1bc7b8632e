/*
 * Counts the visible rows of a list view that its top or bottom edge cuts, comparing row positions
 * with the scrolled viewport.
 */
#pragma once

// The rows a list view shows in part, cut by its own edge.

#include <QQuickItem>
#include <QVariant>

inline int rowsCutByTheEdge(QQuickItem* list)
{
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const double top = list->property("contentY").toDouble();
    const double bottom = top + list->height();
    int cut = 0;
    for (QQuickItem* row : content->childItems()) {
        if (!row->isVisible() || row->height() <= 0) continue;
        const double rowTop = row->y();
        const double rowBottom = row->y() + row->height();
        const bool shown = rowTop < bottom - 0.5 && rowBottom > top + 0.5;
        // Half a pixel forgives rounding: with top 100, a row starting at 99.6 is whole, one at 99
        // is cut.
        if (shown && (rowTop < top - 0.5 || rowBottom > bottom + 0.5)) ++cut;
    }
    return cut;
}
