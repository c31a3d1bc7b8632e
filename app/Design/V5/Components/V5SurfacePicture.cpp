/*
 * Draws a named picture cropped to a rounded shape. The setters store a changed value and emit
 * pictureChanged, which the constructor ties to a repaint, and paint reads the stored values
 * afresh.
 */
#include "V5SurfacePicture.h"

#include "V5ShapePath.h"
#include "V5SurfaceArt.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

V5SurfacePicture::V5SurfacePicture(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &V5SurfacePicture::pictureChanged, this, [this] { update(); });
}

void V5SurfacePicture::setName(const QString& name)
{
    if (m_name == name) return;
    m_name = name;
    emit pictureChanged();
}

void V5SurfacePicture::setRadius(double radius)
{
    if (m_radius == radius) return;
    m_radius = radius;
    emit pictureChanged();
}

void V5SurfacePicture::setIsDark(bool isDark)
{
    if (m_isDark == isDark) return;
    m_isDark = isDark;
    emit pictureChanged();
}

QRectF V5SurfacePicture::aspectFillSource(QSizeF picture, QSizeF target)
{
    if (picture.isEmpty() || target.isEmpty()) return {};
    // The larger ratio makes the picture cover the target both ways, and dividing by it gives the
    // visible part in picture units. A 480 x 300 picture in a 200 x 200 target has scale 0.667, so
    // 300 x 300 is shown from (90, 0).
    const double scale = std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown);
}

void V5SurfacePicture::paint(QPainter* painter)
{
    const QImage picture = V5SurfaceArt::picture(m_name, m_isDark);
    const QRectF bounds(0, 0, width(), height());
    if (picture.isNull() || bounds.isEmpty()) return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Composed in a layer of device pixels so that the shape cuts the picture with an antialiased edge.
    QImage layer((bounds.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter composer(&layer);
        composer.setRenderHint(QPainter::Antialiasing);
        composer.setRenderHint(QPainter::SmoothPixmapTransform);
        composer.scale(dpr, dpr);
        composer.fillPath(V5ShapePath::continuousRect(bounds, m_radius), Qt::black);
        // SourceIn keeps the picture only as far as the shape already covers a pixel, so the black
        // gives its alpha and no colour.
        composer.setCompositionMode(QPainter::CompositionMode_SourceIn);
        composer.drawImage(bounds, picture, aspectFillSource(picture.size(), bounds.size()));
    }
    // Set only after composing, because the composer scales by dpr itself and would otherwise
    // apply it twice.
    layer.setDevicePixelRatio(dpr);
    painter->drawImage(QPointF(0, 0), layer);
}

#include "moc_V5SurfacePicture.cpp"
