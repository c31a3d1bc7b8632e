#include "V5ImageDeFete.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "Files/FileContents.h"
#include "Paths/ExactLocalPaths.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

V5ImageDeFete::V5ImageDeFete(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5ImageDeFete::setUrl(const QUrl& url)
{
    if (url == m_url) return;
    m_url = url;
    m_image = QImage();
    // Local files only: nothing remote is ever fetched. Read here on the main thread, so through the bounded
    // reader: a FIFO or a giant put in the picture's place gives no picture and never blocks.
    constexpr std::size_t kImageMaximale = std::size_t(32) << 20;
    const std::optional<std::filesystem::path> chemin = ExactLocalPaths::ofUrl(url);
    if (std::optional<std::string> octets = chemin ? smallFileBytes(*chemin, kImageMaximale) : std::nullopt) {
        QBuffer tampon;
        tampon.setData(QByteArray::fromStdString(*octets));
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon);
        lecteur.setAutoTransform(true);
        m_image = lecteur.read();
    }
    update();
    emit urlChanged();
}

void V5ImageDeFete::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    const QSizeF taille = QSizeF(m_image.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF cible((width() - taille.width()) / 2, (height() - taille.height()) / 2, taille.width(),
                       taille.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(V5ShapePath::continuousRect(cible, kRayon));
    painter->drawImage(cible, m_image);
}
