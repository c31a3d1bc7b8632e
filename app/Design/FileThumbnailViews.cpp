#include "FileThumbnailViews.h"

#include "AppIconViews.h"
#include "V5ShapePath.h"

#include <QPainter>

FileThumbnailPicture::FileThumbnailPicture(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

FileThumbnailPicture::~FileThumbnailPicture() { cancel(); }

void FileThumbnailPicture::setPath(const QString& path)
{
    if (path == m_path) return;
    m_path = path;
    emit pathChanged();
    restart();
}

void FileThumbnailPicture::setSide(double side)
{
    if (side == m_side) return;
    m_side = side;
    emit sideChanged();
}

void FileThumbnailPicture::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius) return;
    m_cornerRadius = radius;
    update();
    emit cornerRadiusChanged();
}

void FileThumbnailPicture::componentComplete()
{
    PaintedImageItem::componentComplete();
    restart();
}

void FileThumbnailPicture::itemChange(ItemChange change, const ItemChangeData& value)
{
    PaintedImageItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) restart();
}

void FileThumbnailPicture::cancel()
{
    if (m_task) m_task->cancelled = true;
    m_task.reset();
}

void FileThumbnailPicture::restart()
{
    cancel();
    if (!isComponentComplete()) return;
    // The picture of a previous path goes at once.
    setImage(FileThumbnailResolver::cached(m_path, m_side).value_or(QImage()));
    if (hasImage() || !window() || !isVisible() || m_path.isEmpty()) return;
    auto task = std::make_shared<FileThumbnailResolver::Task>();
    m_task = task;
    const QString path = m_path;
    const double side = m_side;
    FileThumbnailResolver::request(path, side, task, [this, task, path, side] {
        if (task->cancelled) return;
        m_task.reset();
        setImage(FileThumbnailResolver::cached(path, side).value_or(QImage()));
    });
}

void FileThumbnailPicture::setImage(const QImage& image)
{
    const bool had = hasImage();
    m_image = image;
    update();
    if (had != hasImage()) emit hasImageChanged();
}

void FileThumbnailPicture::paint(QPainter* painter)
{
    if (m_image.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0) painter->setClipPath(V5ShapePath::continuousRect(boundingRect(), m_cornerRadius));
    painter->drawImage(AppIconPicture::fittedRect(m_image.size(), boundingRect()), m_image);
}

#include "moc_FileThumbnailViews.cpp"
