#pragma once
// The batch being dragged over the notch, read from the drag's data: its "text/uri-list" of local files. Any other
// URL among them, or no URL at all, makes the batch empty. Main thread (the system's volume table lives there).

#include "V5ActionDeDepot.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class QMimeData;

namespace V5LotEnVol {
// The dragged file URLs, in the drag's order; empty unless every URL is a local file.
QList<QUrl> urls(const QMimeData* drag);
// Their standardized paths: the absolute path with "." and ".." resolved, no symbolic link followed.
QStringList chemins(const QMimeData* drag);
// Their records, resolved against one reading of the mount table.
std::vector<V5FichierDepose> lire(const QMimeData* drag, const VolumeTable& volumes);
std::vector<V5FichierDepose> lire(const QMimeData* drag);
}  // namespace V5LotEnVol
