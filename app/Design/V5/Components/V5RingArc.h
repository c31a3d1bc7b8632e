#pragma once
// The ring gauge's drawing: a track circle stroked inside the item's square and, while measured, an arc from
// twelve o'clock running clockwise over the fraction, with round ends. Painted with QPainter because the software
// scene graph has no arc of its own; the view animates `fraction`.

#include "PaintedImageItem.h"

#include <QColor>
#include <QtQmlIntegration>

class V5RingArc : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double lineWidth MEMBER m_lineWidth WRITE setLineWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_trackColor WRITE setTrackColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tint MEMBER m_tint WRITE setTint NOTIFY appearanceChanged)
    Q_PROPERTY(bool measured MEMBER m_measured WRITE setMeasured NOTIFY appearanceChanged)
    Q_PROPERTY(double fraction MEMBER m_fraction WRITE setFraction NOTIFY appearanceChanged)
public:
    explicit V5RingArc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setLineWidth(double lineWidth);
    void setTrackColor(const QColor& colour);
    void setTint(const QColor& colour);
    void setMeasured(bool measured);
    void setFraction(double fraction);

signals:
    void appearanceChanged();

private:
    template <typename T> void assign(T& field, const T& value);

    double m_lineWidth = 0;
    QColor m_trackColor;
    QColor m_tint;
    bool m_measured = false;
    double m_fraction = 0;
};
