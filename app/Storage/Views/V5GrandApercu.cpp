/*
 * Decides from a node's name and folder flags whether it gets a large preview and of which sort.
 * The extension lists are lower-case and compared exactly, so lookups go through extension, which
 * lower-cases first.
 */
#include "V5GrandApercu.h"

namespace V5GrandApercu {

const QStringList& videoExtensions()
{
    static const QStringList list{"mov", "mp4", "m4v", "avi", "mkv"};
    return list;
}

const QStringList& thumbnailExtensions()
{
    static const QStringList list{"jpg",  "jpeg", "png", "heic",  "gif",     "tiff", "bmp",
                                  "webp", "pdf",  "key", "pages", "numbers", "app"};
    return list;
}

QString extension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // Covers both no dot (-1) and a leading dot (0). "a.tar.GZ" gives "gz", and ".config.json"
    // gives "json".
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isVideo(const V5BrowseNode& node) { return videoExtensions().contains(extension(node.name)); }

bool estMontrable(const V5BrowseNode& node)
{
    // Tested before the extension, so a plain folder named "clip.mov" gets no preview; a bundle
    // passes whatever its extension.
    if (node.isDirectory && !node.bundle) return false;
    const QString ext = extension(node.name);
    if (videoExtensions().contains(ext) || thumbnailExtensions().contains(ext)) return true;
    return node.bundle;
}

QString caption(const V5BrowseNode& node)
{
    return isVideo(node) ? QStringLiteral("LA VIDÉO") : QStringLiteral("L'APERÇU");
}

double areaHeight(double hauteur) { return hauteur - 22; }

Content content(const V5BrowseNode& node, bool hasImage)
{
    // Must precede isVideo, which looks at the name alone and would accept that folder.
    if (!estMontrable(node)) return Content::none;
    if (isVideo(node)) return Content::video;
    return hasImage ? Content::image : Content::loading;
}

QString loadingText(const V5BrowseNode& node) { return QStringLiteral("Aperçu de ") + node.name; }

QString imageAccessibleName(const V5BrowseNode& node) { return QStringLiteral("Aperçu de ") + node.name; }

QString videoAccessibleName(const V5BrowseNode& node) { return QStringLiteral("Lecteur vidéo de ") + node.name; }
}  // namespace V5GrandApercu
