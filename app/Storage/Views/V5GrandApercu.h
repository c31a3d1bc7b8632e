#pragma once
// The large preview of a storage explorer item: which items get one, the caption, the height of the area, and
// what the area shows. The extension is read from the item's name, never from its path.

#include "Storage/Views/V5BrowseNode.h"

#include <QString>
#include <QStringList>

namespace V5GrandApercu {
inline constexpr double kThumbnailSide = 512;

const QStringList& videoExtensions();      // mov, mp4, m4v, avi, mkv
const QStringList& thumbnailExtensions();  // the thirteen kinds that have a large thumbnail

// The text after the last dot of a file name, lower-cased; empty when there is none or when the only dot opens
// the name (".bashrc" is a hidden file, not an extension).
QString extension(const QString& name);
bool isVideo(const V5BrowseNode& node);
bool estMontrable(const V5BrowseNode& node);
// "LA VIDÉO" or "L'APERÇU".
QString caption(const V5BrowseNode& node);
// The preview area is the block's height less the caption's 22 points.
double areaHeight(double hauteur);

enum class Content { none, video, image, loading };
// What the area shows: nothing (not previewable), the player, the picture, or the loading card while none.
Content content(const V5BrowseNode& node, bool hasImage);
QString loadingText(const V5BrowseNode& node);          // "Aperçu de " + name
QString imageAccessibleName(const V5BrowseNode& node);  // "Aperçu de " + name
QString videoAccessibleName(const V5BrowseNode& node);  // "Lecteur vidéo de " + name
}  // namespace V5GrandApercu
