/*
 * Connects the wrapping arithmetic of StorageDiskCards::Flow to a Qt Quick item. Changes to
 * spacing, width, children or their implicit sizes call polish(), and updatePolish() then does the
 * layout once for however many changes came before the frame.
 */
#include "StorageFlowLayout.h"

#include "StorageDiskCards.h"

#include <vector>

using StorageDiskCards::Flow::Size;

StorageFlowLayout::StorageFlowLayout(QQuickItem* parent) : QQuickItem(parent) {}

void StorageFlowLayout::setSpacing(double spacing)
{
    // Stopping on an equal value avoids a needless signal and layout, and ends binding loops.
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void StorageFlowLayout::setLineSpacing(double lineSpacing)
{
    if (lineSpacing == m_lineSpacing) return;
    m_lineSpacing = lineSpacing;
    emit lineSpacingChanged();
    polish();
}

void StorageFlowLayout::watch(QQuickItem* child)
{
    // Nothing disconnects a child that leaves, so UniqueConnection keeps one that comes back from
    // being connected twice.
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void StorageFlowLayout::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange) watch(data.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, data);
}

void StorageFlowLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height has no part in the wrapping, and it often follows the implicit height set in
    // updatePolish(); reacting to it would schedule another layout for nothing.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void StorageFlowLayout::updatePolish()
{
    // Hidden children (a Repeater among them) take no place.
    std::vector<QQuickItem*> shown;
    std::vector<Size> sizes;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible()) continue;
        shown.push_back(child);
        sizes.push_back({child->implicitWidth(), child->implicitHeight()});
    }
    // A width of 0 usually means not sized yet: the children then go on one line instead of one
    // per line.
    const std::optional<double> offered = width() > 0 ? std::optional(width()) : std::nullopt;
    const std::vector<StorageDiskCards::Flow::Point> points = StorageDiskCards::Flow::place(
        sizes, 0, 0, offered.value_or(StorageDiskCards::Flow::kUnbounded), m_spacing, m_lineSpacing);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition({points[i].x, points[i].y});
        shown[i]->setSize({sizes[i].width, sizes[i].height});
    }
    // Measured without the current width, so wrapping never narrows the implicit width and the two
    // cannot drive each other.
    setImplicitWidth(StorageDiskCards::Flow::size(sizes, std::nullopt, m_spacing, m_lineSpacing).width);
    setImplicitHeight(StorageDiskCards::Flow::size(sizes, offered, m_spacing, m_lineSpacing).height);
}
