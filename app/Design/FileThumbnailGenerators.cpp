#include "FileThumbnailGenerators.h"

#include "Documents/BoundedDocumentReader.h"
#include "Documents/DocumentDecoders.h"
#include "Files/FileContents.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <array>
#include <filesystem>
#include <memory>

namespace FileThumbnailGenerators {
namespace {

// The most of a cached thumbnail read, and the largest side it may claim: the desktop makes them at most 1024
// pixels, and a small file claiming a huge picture would take minutes to decode.
constexpr std::size_t kMaxCachedThumbnailBytes = std::size_t(4) << 20;
constexpr int kMaxCachedThumbnailSide = 2048;

std::filesystem::path nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file read whole through the bounded reader: a FIFO, a device or a file past `limit` gives nothing.
std::optional<QByteArray> contents(const QString& path, std::size_t limit)
{
    std::optional<std::string> bytes = smallFileBytes(nativePath(path), limit);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

std::optional<QImage> nonEmpty(QImage image, int pixels)
{
    if (image.isNull()) return std::nullopt;
    if (image.width() > pixels || image.height() > pixels)
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The tEXt entries before the picture data of a PNG (Qt's reader splits keys at ":", and the thumbnail keys hold
// two of them).
QHash<QByteArray, QByteArray> pngTexts(QIODevice& file)
{
    QHash<QByteArray, QByteArray> texts;
    if (file.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return texts;
    for (int chunks = 0; chunks < 64; ++chunks) {
        const QByteArray head = file.read(8);
        if (head.size() != 8) break;
        const quint32 length = quint32(std::uint8_t(head[0])) << 24 | quint32(std::uint8_t(head[1])) << 16 |
                               quint32(std::uint8_t(head[2])) << 8 | quint32(std::uint8_t(head[3]));
        const QByteArray type = head.mid(4);
        if (type == "IDAT" || type == "IEND" || length > 64 * 1024) break;
        const QByteArray data = file.read(length);
        if (data.size() != qsizetype(length) || !file.seek(file.pos() + 4)) break;
        if (type == "tEXt") {
            const qsizetype zero = data.indexOf('\0');
            if (zero > 0) texts.insert(data.left(zero), data.mid(zero + 1));
        }
    }
    return texts;
}

}  // namespace

void startOnPool(std::function<void()> work, std::function<void()> late)
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;  // never deleted: work may still run at exit, and no one waits for it then
        made->setMaxThreadCount(kPoolThreads);
        made->setObjectName(QStringLiteral("thumbnails"));
        return made;
    }();
    const auto due = std::chrono::steady_clock::now() + kStartDeadline;
    pool->start([work = std::move(work), late = std::move(late), due] {
        if (std::chrono::steady_clock::now() <= due)
            work();
        else if (late)
            late();
    });
}

QString systemThumbnailCache()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

std::optional<QImage> fromExistingThumbnail(const QString& path, int pixels, const QString& cacheFolder)
{
    if (cacheFolder.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    const QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex()) + ".png";
    const QString mtime = QString::number(info.lastModified().toSecsSinceEpoch());
    // The smallest size that covers the request, else the largest there is.
    static const std::array<std::pair<int, const char*>, 4> folders{
        {{128, "normal"}, {256, "large"}, {512, "x-large"}, {1024, "xx-large"}}};
    std::vector<const char*> order;
    for (const auto& [side, folder] : folders)
        if (side >= pixels) order.push_back(folder);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (it->first < pixels) order.push_back(it->second);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    for (const char* folder : order) {
        const std::optional<QByteArray> bytes =
            contents(cacheFolder + '/' + folder + '/' + name, kMaxCachedThumbnailBytes);
        if (!bytes) continue;
        QBuffer file;
        file.setData(*bytes);
        file.open(QIODevice::ReadOnly);
        // A thumbnail of another file that hashed alike, or of an older version of this one, is not its picture.
        const auto texts = pngTexts(file);
        if (texts.value("Thumb::URI") != uri.toUtf8() || texts.value("Thumb::MTime") != mtime.toUtf8()) continue;
        file.seek(0);
        QImageReader reader(&file, "png");
        const QSize claimed = reader.size();
        if (!claimed.isValid() || claimed.width() > kMaxCachedThumbnailSide ||
            claimed.height() > kMaxCachedThumbnailSide)
            continue;
        if (auto image = nonEmpty(reader.read(), pixels)) return image;
    }
    return std::nullopt;
}

std::optional<QImage> bounded(BoundedDocumentReader::PictureKind kind, const QString& path, int pixels)
{
    BoundedDocumentReader::PictureReading made = BoundedDocumentReader::picture(kind, path, pixels);
    if (made.outcome != BoundedDocumentReader::Outcome::read) return std::nullopt;
    return std::move(made.picture);
}

std::optional<QImage> picture(const QString& path, int pixels)
{
    return bounded(BoundedDocumentReader::PictureKind::picture, path, pixels);
}

std::optional<QImage> heifFullSize(const QString& path)
{
    const std::optional<std::string> bytes = smallFileBytes(nativePath(path), DocumentDecoders::kLargestPicture);
    if (!bytes) return std::nullopt;
    return DocumentDecoders::heifFullSize(QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size())));
}

std::optional<QImage> heif(const QString& path, int pixels)
{
    return bounded(BoundedDocumentReader::PictureKind::heif, path, pixels);
}

std::optional<QImage> pdfFirstPage(const QString& path, int pixels)
{
    return bounded(BoundedDocumentReader::PictureKind::pdfFirstPage, path, pixels);
}

std::optional<QImage> documentPreview(const QString& path, int pixels)
{
    return bounded(BoundedDocumentReader::PictureKind::documentPreview, path, pixels);
}

std::optional<QByteArray> zipEntry(const QString& archive, const QString& name)
{
    return DocumentDecoders::zipEntry(archive, name);
}

std::optional<QImage> videoFrame(const QString& path, int pixels, CommandRunner& runner)
{
    QTemporaryDir folder;
    if (!folder.isValid()) return std::nullopt;
    const QString out = folder.filePath(QStringLiteral("frame.png"));
    // The path goes as its own argument after -i, so a name starting with "-" stays a file name.
    const CommandResult result =
        runner.run({"ffmpegthumbnailer", "-i", QFile::encodeName(path).toStdString(), "-o",
                    QFile::encodeName(out).toStdString(), "-s", std::to_string(pixels), "-c", "png"},
                   kVideoTimeout);
    if (result.timedOut || result.exitStatus != 0) return std::nullopt;
    return picture(out, pixels);
}

std::optional<QImage> generate(const QString& path, int pixels, const Context& context)
{
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    const QFileInfo info(path);
    if (!info.exists() || pixels <= 0) return std::nullopt;
    if (auto existing = fromExistingThumbnail(path, pixels, context.thumbnailCache)) return existing;
    const QString extension = info.suffix().toLower();
    if (extension == QLatin1String("key") || extension == QLatin1String("pages") ||
        extension == QLatin1String("numbers"))
        return documentPreview(path, pixels);
    if (info.isDir()) return std::nullopt;  // a folder is no picture, whatever it holds
    // A FIFO, a device or a socket is no picture either: refused before any reader or tool is given it.
    if (!info.isFile()) return std::nullopt;
    if (extension == QLatin1String("pdf")) return pdfFirstPage(path, pixels);
    if (extension == QLatin1String("heic") || extension == QLatin1String("heif")) return heif(path, pixels);
    static const std::array<const char*, 10> videos{"mov",  "mp4", "m4v",  "avi", "mkv",
                                                    "webm", "mpg", "mpeg", "wmv", "3gp"};
    for (const char* video : videos)
        if (extension == QLatin1String(video))
            return context.runner ? videoFrame(path, pixels, *context.runner) : std::nullopt;
    return picture(path, pixels);
}

}  // namespace FileThumbnailGenerators
