#pragma once
// A shelf entry's picture: the image given, stretched to the item, clipped to a continuous rounded rectangle with
// a one-point white border at 12 % inside it. Painted: the software scene graph cannot clip to such a shape.

#include "PaintedImageItem.h"

#include <QImage>
#include <QtQmlIntegration>

class V5VignetteDePose : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double rayon READ rayon WRITE setRayon NOTIFY imageChanged)

public:
    explicit V5VignetteDePose(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    double rayon() const { return m_rayon; }
    void setRayon(double rayon);

    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
    double m_rayon = 7;
};
