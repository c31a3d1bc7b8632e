/*
 * Reads a drag as URLs, as cleaned paths or as records. All three go through urls(), so they agree
 * on what counts as a batch.
 */
#include "V5LotEnVol.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>

namespace V5LotEnVol {

QList<QUrl> urls(const QMimeData* drag)
{
    if (!drag || !drag->hasUrls()) return {};
    const QList<QUrl> all = drag->urls();
    // One unfit URL empties the whole batch: two files and a web link give nothing, not two files.
    for (const QUrl& url : all)
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
    return all;
}

QStringList chemins(const QMimeData* drag)
{
    QStringList out;
    for (const QUrl& url : urls(drag)) out << QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    return out;
}

std::vector<V5FichierDepose> lire(const QMimeData* drag, const VolumeTable& volumes)
{
    const QList<QUrl> dragged = urls(drag);
    std::vector<V5FichierDepose> out;
    // An empty batch returns before the mount table is read.
    if (dragged.isEmpty()) return out;
    const VolumeTable::Snapshot snapshot = volumes.snapshot();
    out.reserve(std::size_t(dragged.size()));
    for (const QUrl& url : dragged) out.push_back(V5FichierDepose::depuis(url, snapshot));
    return out;
}

std::vector<V5FichierDepose> lire(const QMimeData* drag) { return lire(drag, VolumeTable::system()); }

}  // namespace V5LotEnVol
