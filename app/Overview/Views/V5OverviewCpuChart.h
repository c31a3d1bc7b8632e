#pragma once
// The processor chart of the last hour, painted: value grid lines and labels (0, 50, 100), hour-and-minute labels
// of about four round instants, the area under the series in a vertical fade of its tone and the line over it, both
// on one monotone curve, and the rule and dot of the hovered point. Painted with QPainter because the software
// scene graph has no curve or gradient path of its own; the readout above the dot is left to the view, which places
// it at `readoutPosition`.

#include "V5OverviewPage.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QtQmlIntegration>

class V5OverviewCpuChart : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5OverviewCpuSeries series MEMBER m_series WRITE setSeries NOTIFY appearanceChanged)
    Q_PROPERTY(V5OverviewCpuHover hover MEMBER m_hover WRITE setHover NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tint MEMBER m_tint WRITE setTint NOTIFY appearanceChanged)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor WRITE setGridColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_labelColor WRITE setLabelColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor ruleColor MEMBER m_ruleColor WRITE setRuleColor NOTIFY appearanceChanged)
    Q_PROPERTY(QFont labelFont MEMBER m_labelFont WRITE setLabelFont NOTIFY appearanceChanged)
    Q_PROPERTY(QSizeF readoutSize MEMBER m_readoutSize WRITE setReadoutSize NOTIFY appearanceChanged)
    Q_PROPERTY(QPointF hoverPoint READ hoverPoint NOTIFY appearanceChanged)
    Q_PROPERTY(QPointF readoutPosition READ readoutPosition NOTIFY appearanceChanged)
    Q_PROPERTY(QRectF plot READ plot NOTIFY appearanceChanged)
public:
    explicit V5OverviewCpuChart(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setSeries(const V5OverviewCpuSeries& series);
    void setHover(const V5OverviewCpuHover& hover);
    void setTint(const QColor& colour);
    void setGridColor(const QColor& colour);
    void setLabelColor(const QColor& colour);
    void setRuleColor(const QColor& colour);
    void setLabelFont(const QFont& font);
    void setReadoutSize(const QSizeF& size);

    QPointF hoverPoint() const;       // the hovered point's dot, in the item's coordinates
    QPointF readoutPosition() const;  // the readout's top-left corner
    QRectF plot() const;

    // The instant under a position of the item, in seconds since the reference date; NaN off the plot or without
    // a series.
    Q_INVOKABLE double dateAt(QPointF position) const;

signals:
    void appearanceChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    template <typename T> void assign(T& field, const T& value);
    std::optional<V5OverviewProcessor::ChartGeometry> geometry() const;

    V5OverviewCpuSeries m_series;
    V5OverviewCpuHover m_hover;
    QColor m_tint, m_gridColor, m_labelColor, m_ruleColor;
    QFont m_labelFont;
    QSizeF m_readoutSize;
};
