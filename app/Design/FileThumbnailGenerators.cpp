#include "FileThumbnailGenerators.h"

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

#include <libheif/heif.h>
#include <poppler-qt6.h>
#include <zlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

namespace FileThumbnailGenerators {
namespace {

constexpr qint64 kMaxZipEntry = 64 * 1024 * 1024;
// The most of a file read for its picture (an image, a PDF, a HEIF file), and of a cached thumbnail.
constexpr std::size_t kMaxSourceBytes = std::size_t(128) << 20;
constexpr std::size_t kMaxCachedThumbnailBytes = std::size_t(4) << 20;

std::filesystem::path nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file read whole through the bounded reader: a FIFO, a device or a file past `limit` gives nothing.
std::optional<QByteArray> contents(const QString& path, std::size_t limit)
{
    std::optional<std::string> bytes = smallFileBytes(nativePath(path), limit);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

QSize fitted(QSize size, int pixels)
{
    if (size.width() <= pixels && size.height() <= pixels) return size;
    return size.scaled(pixels, pixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

std::optional<QImage> nonEmpty(QImage image, int pixels)
{
    if (image.isNull()) return std::nullopt;
    if (image.width() > pixels || image.height() > pixels)
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QImage> readImage(QImageReader& reader, int pixels)
{
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        // Scaled decoding works on the stored size; a quarter turn swaps the sides but not the fit.
        reader.setScaledSize(fitted(size, pixels));
    }
    return nonEmpty(reader.read(), pixels);
}

std::uint16_t le16(const char* p) { return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8); }
std::uint32_t le32(const char* p) { return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16; }

std::optional<QImage> imageFromBytes(const QByteArray& bytes, int pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readImage(reader, pixels);
}

std::optional<QImage> firstPage(std::unique_ptr<Poppler::Document> document, int pixels)
{
    if (!document || document->isLocked() || document->numPages() < 1) return std::nullopt;
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) return std::nullopt;
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty()) return std::nullopt;
    const double dpi = 72.0 * pixels / std::max(points.width(), points.height());
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return nonEmpty(page->renderToImage(dpi, dpi), pixels);
}

std::optional<QImage> pdfFromBytes(const QByteArray& bytes, int pixels)
{
    return firstPage(Poppler::Document::loadFromData(bytes), pixels);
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
        if (auto image = nonEmpty(reader.read(), pixels)) return image;
    }
    return std::nullopt;
}

std::optional<QImage> picture(const QString& path, int pixels)
{
    const std::optional<QByteArray> bytes = contents(path, kMaxSourceBytes);
    if (!bytes) return std::nullopt;
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.canRead()) return readImage(reader, pixels);
    // The extension names only the formats that cannot be told by their first bytes: forced on any other, a file
    // that merely carries its name would be decoded as one (and its plugin complain).
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix != "tga" && suffix != "wbmp") return std::nullopt;
    buffer.seek(0);
    QImageReader hinted(&buffer, suffix);
    return readImage(hinted, pixels);
}

std::optional<QImage> heifFullSize(const QString& path)
{
    struct Free {
        void operator()(heif_context* c) const { heif_context_free(c); }
        void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
        void operator()(heif_image* i) const { heif_image_release(i); }
    };
    const std::optional<QByteArray> bytes = contents(path, kMaxSourceBytes);
    std::unique_ptr<heif_context, Free> context(heif_context_alloc());
    // The context reads from the bytes, which outlive it.
    if (!bytes || !context ||
        heif_context_read_from_memory_without_copy(context.get(), bytes->constData(), std::size_t(bytes->size()),
                                                   nullptr)
                .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) return std::nullopt;
    std::unique_ptr<heif_image_handle, Free> handle(rawHandle);
    const qint64 area = qint64(heif_image_handle_get_width(handle.get())) * heif_image_handle_get_height(handle.get());
    if (area <= 0 || area * 4 > qint64(kAllocationLimitMb) * 1024 * 1024) return std::nullopt;
    heif_image* rawImage = nullptr;  // the file's rotation and mirroring are applied by the decoder
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, Free> image(rawImage);
    int stride = 0;
    const std::uint8_t* data = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!data || w <= 0 || h <= 0) return std::nullopt;
    return QImage(data, w, h, stride, QImage::Format_RGBA8888).copy();
}

std::optional<QImage> heif(const QString& path, int pixels)
{
    auto image = heifFullSize(path);
    if (!image) return std::nullopt;
    return nonEmpty(*std::move(image), pixels);
}

std::optional<QImage> pdfFirstPage(const QString& path, int pixels)
{
    const std::optional<QByteArray> bytes = contents(path, kMaxSourceBytes);
    return bytes ? pdfFromBytes(*bytes, pixels) : std::nullopt;
}

std::optional<QByteArray> zipEntry(const QString& archive, const QString& name)
{
    // A link is resolved first (documents are often reached through one); what it names is opened without waiting
    // and read only when it is a regular file.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(nativePath(archive), error);
    const std::unique_ptr<OpenedFile> file = error ? nullptr : systemFileContents().open(real);
    if (!file) return std::nullopt;
    file->willReadInPieces();
    const auto read = [&file](qint64 offset, qint64 length) {
        QByteArray bytes(qsizetype(std::max<qint64>(length, 0)), Qt::Uninitialized);
        const std::int64_t got = offset < 0 ? -1 : file->readAt(offset, std::span<char>(bytes.data(), bytes.size()));
        bytes.truncate(got < 0 ? 0 : qsizetype(got));
        return bytes;
    };
    const qint64 size = file->endOffset();
    const qint64 tail = std::min<qint64>(size, 22 + 65535);
    if (tail < 22) return std::nullopt;
    const QByteArray end = read(size - tail, tail);
    const qsizetype at = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < 0 || at + 22 > end.size()) return std::nullopt;
    const std::uint32_t directorySize = le32(end.constData() + at + 12);
    const std::uint32_t directoryOffset = le32(end.constData() + at + 16);
    if (qint64(directoryOffset) + directorySize > size || directorySize > kMaxZipEntry) return std::nullopt;
    const QByteArray directory = read(directoryOffset, directorySize);
    const QByteArray wanted = name.toUtf8();
    for (qsizetype p = 0; p + 46 <= directory.size();) {
        const char* e = directory.constData() + p;
        if (le32(e) != 0x02014b50) return std::nullopt;
        const std::uint16_t method = le16(e + 10);
        const std::uint32_t compressed = le32(e + 20);
        const std::uint32_t uncompressed = le32(e + 24);
        const std::uint16_t nameLength = le16(e + 28);
        const std::uint16_t extraLength = le16(e + 30);
        const std::uint16_t commentLength = le16(e + 32);
        const std::uint32_t local = le32(e + 42);
        if (p + 46 + nameLength > directory.size()) return std::nullopt;
        if (QByteArray(e + 46, nameLength) == wanted) {
            if (uncompressed > kMaxZipEntry || compressed > kMaxZipEntry) return std::nullopt;
            const QByteArray header = read(local, 30);
            if (header.size() != 30 || le32(header.constData()) != 0x04034b50) return std::nullopt;
            const qint64 start = qint64(local) + 30 + le16(header.constData() + 26) + le16(header.constData() + 28);
            const QByteArray data = read(start, compressed);
            if (data.size() != qsizetype(compressed)) return std::nullopt;
            if (method == 0) return data.size() == qsizetype(uncompressed) ? std::optional(data) : std::nullopt;
            if (method != 8) return std::nullopt;
            QByteArray out(qsizetype(uncompressed), Qt::Uninitialized);
            z_stream stream{};
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
            stream.avail_in = uInt(data.size());
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            const int status = inflate(&stream, Z_FINISH);
            const uLong produced = stream.total_out;
            inflateEnd(&stream);
            if (status != Z_STREAM_END || produced != uncompressed) return std::nullopt;
            return out;
        }
        p += 46 + nameLength + extraLength + commentLength;
    }
    return std::nullopt;
}

std::optional<QImage> documentPreview(const QString& path, int pixels)
{
    // Newer documents keep "preview.jpg" at the top; older ones a QuickLook folder with a picture or a PDF.
    static const std::array<const char*, 3> pictures{"preview.jpg", "QuickLook/Thumbnail.jpg",
                                                     "QuickLook/Thumbnail.png"};
    const QFileInfo info(path);
    for (const char* entry : pictures) {
        std::optional<QByteArray> bytes;
        if (info.isDir()) {
            bytes = contents(path + '/' + entry, kMaxZipEntry);
        } else {
            bytes = zipEntry(path, QString::fromLatin1(entry));
        }
        if (bytes)
            if (auto image = imageFromBytes(*bytes, pixels)) return image;
    }
    if (info.isDir()) {
        const auto pdf = contents(path + QStringLiteral("/QuickLook/Preview.pdf"), kMaxZipEntry);
        return pdf ? pdfFromBytes(*pdf, pixels) : std::nullopt;
    }
    if (auto pdf = zipEntry(path, QStringLiteral("QuickLook/Preview.pdf"))) return pdfFromBytes(*pdf, pixels);
    return std::nullopt;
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
