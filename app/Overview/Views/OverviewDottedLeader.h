#pragma once
// The dotted leader between a label and its value: one line 3 points above the bottom edge, across the whole width,
// 1.4 wide, dashes of 1.4 on and 3.5 off from the left edge, butt caps.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class OverviewDottedLeader : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    static constexpr double kLineWidth = 1.4, kOn = 1.4, kOff = 3.5, kAboveBottom = 3;
    explicit OverviewDottedLeader(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    void paint(QPainter* painter) override;

signals:
    void colorChanged();

private:
    QColor m_color = Qt::gray;
};
