/*
 * Each update paints the item into a new image, wraps it in a texture and puts that in an image
 * node reused from one update to the next. Every early exit deletes the old node and returns null,
 * so no stale picture stays.
 */
#include "PaintedImageItem.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

PaintedImageItem::PaintedImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

QSGNode* PaintedImageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QSize size(qRound(width()), qRound(height()));
    QQuickWindow* const shownIn = window();
    if (size.isEmpty() || !shownIn) {
        delete oldNode;
        return nullptr;
    }
    const QSize pixels = size * shownIn->effectiveDevicePixelRatio();
    if (pixels.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(fillColor());
    {
        // The inner scope ends the painter before the image is handed over as a texture.
        QPainter painter(&image);
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
        // Scaled by the rounded sizes, not the ratio: 101x51 at 1.25 gives 126x64 pixels, so the
        // factors are 126/101 and 64/51 and the painting meets the edges.
        painter.scale(qreal(pixels.width()) / size.width(), qreal(pixels.height()) / size.height());
        paint(&painter);
    }
    // The texture shares the image's pixels; this function's copy goes at its end, so they are held once.
    std::unique_ptr<QSGTexture> texture(shownIn->createTextureFromImage(image));
    if (!texture) {
        delete oldNode;
        return nullptr;
    }
    // The cast holds because this function returns only image nodes or null.
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (!node) {
        node = shownIn->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Nearest);
    }
    node->setTexture(texture.release());  // the node deletes the texture it held
    node->setRect(QRectF(QPointF(0, 0), QSizeF(size)));
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
    return node;
}

#include "moc_PaintedImageItem.cpp"
