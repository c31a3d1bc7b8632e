#include "V5LecturePochette.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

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
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;
    return lire(fichier);
}
