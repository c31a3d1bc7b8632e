#pragma once
// A picture of the application's own (V5SurfaceArt) scaled to fill a rounded rectangle with continuous corners,
// keeping its aspect ratio, centred, the overflow cut with an antialiased edge. Draws nothing for a name
// without a picture; looks the picture up each time it draws.

#include "PaintedImageItem.h"

#include <QString>
#include <QtQmlIntegration>

class V5SurfacePicture : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY pictureChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY pictureChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY pictureChanged)

public:
    explicit V5SurfacePicture(QQuickItem* parent = nullptr);
    QString name() const { return m_name; }
    void setName(const QString& name);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);  // which variant of the picture

    // The part of a picture of `picture` size shown in `target` when it fills it keeping its aspect ratio.
    static QRectF aspectFillSource(QSizeF picture, QSizeF target);

    void paint(QPainter* painter) override;

signals:
    void pictureChanged();

private:
    QString m_name;
    double m_radius = 0;
    bool m_isDark = true;
};
