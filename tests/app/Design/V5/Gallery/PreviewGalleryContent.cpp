// What the gallery's preview section shows, from files written once per run into a folder of the process, one
// set for each half.
#include "../V5GalleryContent.h"

#include "Storage/Views/V5GrandApercuLooks.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace {
// Returns the folder's path, or an empty string if a file could not be written. The folder is
// static because QTemporaryDir deletes its directory when destroyed, which would leave the
// returned paths pointing at nothing.
QString writtenFiles()
{
    static QTemporaryDir folder;
    // The initialiser runs on the first call only; later calls reuse its result, a failure
    // included.
    static const bool written = [] {
        QImage picture(640, 400, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 400);
        sky.setColorAt(0, QColor(0x3B6EA5));
        sky.setColorAt(1, QColor(0xE8C07A));
        painter.fillRect(picture.rect(), sky);
        painter.fillRect(0, 280, 640, 120, QColor(0x2F5D3A));
        painter.end();
        bool saved = true;
        for (const QString& half : {u"clair"_s, u"sombre"_s}) {
            QDir(folder.path()).mkpath(half);
            QFile notes(folder.filePath(half + u"/notes.txt"_s));
            QFile clip(folder.filePath(half + u"/Vacances.mov"_s));
            // The earlier result is tested last, so a failure in the first half does not
            // short-circuit the writing of the second.
            saved = picture.save(folder.filePath(half + u"/Paysage.png"_s)) && notes.open(QIODevice::WriteOnly) &&
                    notes.write("Liste") > 0 && clip.open(QIODevice::WriteOnly) && clip.write("pas une vidéo") > 0 &&
                    saved;
        }
        return saved;
    }();
    return written ? folder.path() : QString();
}
}  // namespace

namespace V5GalleryContent {
QVariantMap previewSection()
{
    const QString folder = writtenFiles();
    // Rapport.pdf and absent.png are never written, so they stand for missing files, while
    // Vacances.mov exists but holds only a few words of text.
    const auto files = [&](const QString& half) {
        const auto at = [&](const QString& name) { return folder + u'/' + half + u'/' + name; };
        const auto node = [&](const QString& name) {
            return QVariant::fromValue(V5GrandApercuLooks::node(name, at(name), false, false));
        };
        return QVariantMap{
            {"thumbnails", QStringList{at(u"Paysage.png"_s), at(u"notes.txt"_s), at(u"absent.png"_s)}},
            {"previews", QVariantList{node(u"Paysage.png"_s), node(u"Rapport.pdf"_s), node(u"Vacances.mov"_s)}}};
    };
    return {{"light", files(u"clair"_s)}, {"dark", files(u"sombre"_s)}};
}
}  // namespace V5GalleryContent
