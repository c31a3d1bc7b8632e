#include "V5LecturePochette.h"

#include "Files/FileContents.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <string>

namespace {

std::optional<QImage> lire(QIODevice& appareil)
{
    QImageReader lecteur(&appareil);
    lecteur.setAllocationLimit(V5LecturePochette::kLimiteEnMegaOctets);
    const QSize declaree = lecteur.size();
    if (!declaree.isValid() || declaree.isEmpty()) return std::nullopt;
    // Four bytes a pixel: refused from the header alone, whatever the decoder would do with a scaled size.
    const qint64 octets = qint64(declaree.width()) * qint64(declaree.height()) * 4;
    if (octets > qint64(V5LecturePochette::kLimiteEnMegaOctets) * 1024 * 1024) return std::nullopt;
    if (declaree.width() > V5LecturePochette::kCoteMaximal || declaree.height() > V5LecturePochette::kCoteMaximal)
        lecteur.setScaledSize(
            declaree.scaled(V5LecturePochette::kCoteMaximal, V5LecturePochette::kCoteMaximal, Qt::KeepAspectRatio)
                .expandedTo(QSize(1, 1)));
    QImage image;
    if (!lecteur.read(&image) || image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

std::optional<QImage> V5LecturePochette::depuis(const QByteArray& donnees)
{
    QBuffer tampon;
    tampon.setData(donnees);
    if (!tampon.open(QIODevice::ReadOnly)) return std::nullopt;
    return lire(tampon);
}

std::optional<QImage> V5LecturePochette::depuisFichier(const QString& chemin)
{
    // Any program may name the file: a FIFO, a device or a giant is refused before a byte is decoded.
    const std::optional<std::string> octets = smallFileBytes(QFile::encodeName(chemin).toStdString(), kOctetsMaximaux);
    if (!octets || octets->empty()) return std::nullopt;
    return depuis(QByteArray::fromStdString(*octets));
}
