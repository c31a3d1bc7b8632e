#pragma once
// The picture of a file thumbnail view: runs the loading steps against FileThumbnailResolver and paints what it
// finds, fitted inside the item. The steps run when the item is complete and on screen, and again when the path
// changes; leaving the screen or changing the path cancels the wait, and a change of side alone starts nothing.

#include "FileThumbnailResolver.h"
#include "PaintedImageItem.h"

#include <QImage>
#include <QtQmlIntegration>

#include <memory>

class FileThumbnailPicture : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
    // The picture is clipped to a rectangle with continuous corners of this radius; 0: not clipped.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
public:
    explicit FileThumbnailPicture(QQuickItem* parent = nullptr);
    ~FileThumbnailPicture() override;
    QString path() const { return m_path; }
    void setPath(const QString& path);
    double side() const { return m_side; }
    void setSide(double side);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool hasImage() const { return !m_image.isNull(); }
    QImage image() const { return m_image; }
    void paint(QPainter* painter) override;

signals:
    void pathChanged();
    void sideChanged();
    void cornerRadiusChanged();
    void hasImageChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void restart();
    void cancel();
    void setImage(const QImage& image);

    QString m_path;
    double m_side = 0;
    double m_cornerRadius = 0;
    QImage m_image;
    std::shared_ptr<FileThumbnailResolver::Task> m_task;
};
