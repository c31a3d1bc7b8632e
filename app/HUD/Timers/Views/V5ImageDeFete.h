#pragma once
// The user's own end picture in the celebration: the file's first frame, fitted into the item with its aspect
// kept and clipped to a rectangle with 12-point continuous corners. Read through QImageReader with Qt's allocation
// limit left on, so a corrupt, huge or unreadable file leaves the area empty.

#include "PaintedImageItem.h"

#include <QImage>
#include <QUrl>
#include <QtQmlIntegration>

class V5ImageDeFete : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool chargee READ chargee NOTIFY urlChanged)

public:
    static constexpr double kRayon = 12;

    explicit V5ImageDeFete(QQuickItem* parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    bool chargee() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

protected:
    // A new size is drawn anew, not stretched.
    void geometryChange(const QRectF& nouvelle, const QRectF& ancienne) override
    {
        PaintedImageItem::geometryChange(nouvelle, ancienne);
        if (nouvelle.size() != ancienne.size()) update();
    }

signals:
    void urlChanged();

private:
    QUrl m_url;
    QImage m_image;
};
