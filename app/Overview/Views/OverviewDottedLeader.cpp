/*
 * Strokes the leader as one dashed pen line and repaints when its colour changes.
 */
#include "OverviewDottedLeader.h"

#include <QPainter>

OverviewDottedLeader::OverviewDottedLeader(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void OverviewDottedLeader::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void OverviewDottedLeader::paint(QPainter* painter)
{
    QPen pen(m_color, kLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // In line widths the pattern is 1.4 / 1.4 = 1 on and 3.5 / 1.4 = 2.5 off; other caps would
    // lengthen the dashes.
    pen.setMiterLimit(10);
    // QPainter counts dashes in line widths.
    pen.setDashPattern({kOn / kLineWidth, kOff / kLineWidth});
    pen.setDashOffset(0);
    painter->setPen(pen);
    const double y = height() - kAboveBottom;
    painter->drawLine(QPointF(0, y), QPointF(width(), y));
}

#include "moc_OverviewDottedLeader.cpp"
