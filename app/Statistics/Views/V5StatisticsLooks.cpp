/*
 * Hands the frame rules to QML as value types, computed anew at each call with no state kept here.
 */
#include "V5StatisticsLooks.h"

#include "Design/V5/V5Type.h"

#include <algorithm>

V5StatisticsLayoutValue V5StatisticsLooks::layout(double width, double height) const
{
    const V5StatisticsLayout layout = V5StatisticsLayout::forSize(width, height);
    // Filled by position, so the order must match the members of V5StatisticsLayoutValue. A width
    // of 40 gives 40 - 64 = -24, passed on as 0.
    return {std::max(layout.contentWidth, 0.0),
            layout.isWide,
            layout.half,
            layout.wideColumn,
            layout.narrowColumn,
            layout.calendarHeight,
            layout.inspectorHeight};
}

QList<V5StatsLegendItemValue> V5StatisticsLooks::legend() const
{
    QList<V5StatsLegendItemValue> items;
    for (const V5StatsLegendEntry& entry : V5StatisticsFrame::legend())
        items << V5StatsLegendItemValue{static_cast<int>(entry.status), entry.text};
    return items;
}

QFont V5StatisticsLooks::legendFont() const
{
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

#include "moc_V5StatisticsLooks.cpp"
