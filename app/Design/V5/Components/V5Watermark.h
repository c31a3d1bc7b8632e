#pragma once
// The product's mark as a template picture: the brand mark's owl in one colour, its eye discs and beak cut out
// and its pupils left in, fitted without distortion in the item's square. Decoration only.

#include "PaintedImageItem.h"

#include <QColor>
#include <QPainterPath>
#include <QtQmlIntegration>

class V5Watermark : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor teinte READ teinte WRITE setTeinte NOTIFY teinteChanged)

public:
    explicit V5Watermark(QQuickItem* parent = nullptr);

    QColor teinte() const { return m_teinte; }
    void setTeinte(const QColor& teinte);

    // The silhouette in a 100-unit square.
    static QPainterPath silhouette();

    void paint(QPainter* painter) override;

signals:
    void teinteChanged();

private:
    QColor m_teinte = Qt::white;
};
