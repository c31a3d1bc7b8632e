#include "DocumentDecoders.h"

#include "Files/FileContents.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRectF>
#include <QTextBoundaryFinder>

#include <libexif/exif-data.h>
#include <libheif/heif.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

namespace DocumentDecoders {
namespace {

std::filesystem::path nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
    QImageReader::setAllocationLimit(kAllocationLimitMb);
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

std::unique_ptr<Poppler::Document> openPdf(const QByteArray& bytes)
{
    // Poppler's complaints about a damaged document (a line per bad operator, without end) are of no use to anyone.
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    (void)quiet;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked()) return nullptr;
    return document;
}

constexpr int kLongestSide = kLongestReducedSide;
constexpr int kMinimumSide = 2;  // a line or a dot holds nothing to look at
QSize fittedForAnalysis(QSize size)
{
    const int longest = std::max(size.width(), size.height());
    if (longest <= kLongestSide) return size;
    const double scale = double(kLongestSide) / longest;
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

bool exifNamesACamera(ExifData* exif)
{
    if (exif == nullptr) return false;
    bool named = false;
    if (ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_MAKE)) {
        char value[128] = {};
        exif_entry_get_value(entry, value, sizeof value);
        named = QString::fromUtf8(value).trimmed().size() > 0;
    }
    exif_data_unref(exif);
    return named;
}

struct HeifFree {
    void operator()(heif_context* context) const noexcept { heif_context_free(context); }
    void operator()(heif_image_handle* handle) const noexcept { heif_image_handle_release(handle); }
    void operator()(heif_image* image) const noexcept { heif_image_release(image); }
};

// A HEIF file's context, which reads from the bytes (they must outlive it), and its primary image.
struct HeifPrimary {
    std::unique_ptr<heif_context, HeifFree> context;
    std::unique_ptr<heif_image_handle, HeifFree> handle;
};
std::optional<HeifPrimary> heifPrimary(const QByteArray& bytes)
{
    HeifPrimary primary{std::unique_ptr<heif_context, HeifFree>(heif_context_alloc()), nullptr};
    if (!primary.context || heif_context_read_from_memory_without_copy(primary.context.get(), bytes.constData(),
                                                                       std::size_t(bytes.size()), nullptr)
                                    .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(primary.context.get(), &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    primary.handle.reset(rawHandle);
    return primary;
}

std::optional<Reduction> reduceHeif(const QByteArray& bytes)
{
    const std::optional<HeifPrimary> primary = heifPrimary(bytes);
    if (!primary) return std::nullopt;
    heif_image_handle* const handle = primary->handle.get();

    Reduction reduced;
    reduced.originalSize = QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    if (reduced.originalSize.width() < kMinimumSide || reduced.originalSize.height() < kMinimumSide)
        return std::nullopt;

    // The Exif block starts with the offset of its TIFF header; libexif wants the "Exif\0\0" preamble instead.
    heif_item_id exifId = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &exifId, 1) == 1) {
        const std::size_t size = heif_image_handle_get_metadata_size(handle, exifId);
        std::vector<unsigned char> block(size);
        if (size > 4 && heif_image_handle_get_metadata(handle, exifId, block.data()).code == heif_error_Ok) {
            const std::uint32_t offset = (block[0] << 24) | (block[1] << 16) | (block[2] << 8) | block[3];
            if (4 + std::size_t(offset) < size) {
                std::vector<unsigned char> exif = {'E', 'x', 'i', 'f', 0, 0};
                exif.insert(exif.end(), block.begin() + 4 + offset, block.end());
                reduced.hasCameraMake =
                    exifNamesACamera(exif_data_new_from_data(exif.data(), static_cast<unsigned>(exif.size())));
            }
        }
    }

    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle, &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, HeifFree> image(rawImage);
    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (pixels == nullptr || width < kMinimumSide || height < kMinimumSide) return std::nullopt;
    const QImage view(pixels, width, height, stride, QImage::Format_RGB888);
    // A picture already small enough comes back from scaling and converting as it is, over the decoder's plane,
    // which is freed on return: the reduction takes a copy of its own.
    reduced.image = view.scaled(fittedForAnalysis(view.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888)
                        .copy();
    return reduced;
}

// A JPEG whose last scan never reaches its end-of-image marker was cut short: decoders fill the missing part with
// grey and report success. Inside entropy-coded data a 0xFF byte is always followed by 0x00 or a restart marker, so
// the markers found by a plain search are real ones.
bool jpegIsComplete(const QByteArray& bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xff\xda", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArray("\xff\xd9", 2), lastScan) >= 0;
}

std::optional<Reduction> reduceWithQt(const QByteArray& bytes)
{
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() < kMinimumSide || size.height() < kMinimumSide)
        return std::nullopt;
    if (reader.format() == "jpeg" && !jpegIsComplete(bytes)) return std::nullopt;
    // The scaled size applies before the orientation is, so it keeps the stored proportions.
    reader.setScaledSize(fittedForAnalysis(size));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    Reduction reduced;
    reduced.originalSize = size;
    reduced.image = image.convertToFormat(QImage::Format_RGB888);
    reduced.hasCameraMake = exifNamesACamera(exif_data_new_from_data(
        reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned>(bytes.size())));
    return reduced;
}

}  // namespace

int characters(const QString& text)
{
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (graphemes.toNextBoundary() >= 0) ++n;
    return n;
}

std::optional<PdfPages> pdfPages(const QByteArray& bytes, int characterLimit, int pageLimit)
{
    const std::unique_ptr<Poppler::Document> document = openPdf(bytes);
    if (!document) return std::nullopt;
    PdfPages pages;
    qint64 kept = 0;
    const int count = std::min(document->numPages(), std::max(pageLimit, 0));
    for (int i = 0; i < count && kept < characterLimit; ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page) {
            pages.emplace_back();
            continue;
        }
        // An empty rectangle asks for the whole page.
        QString text = page->text(QRectF());
        kept += characters(text.trimmed());
        pages.emplace_back(std::move(text));
    }
    return pages;
}

std::optional<QImage> pdfFirstPage(const QByteArray& bytes, int pixels)
{
    const std::unique_ptr<Poppler::Document> document = openPdf(bytes);
    if (!document || document->numPages() < 1) return std::nullopt;
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) return std::nullopt;
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty()) return std::nullopt;
    const double dpi = 72.0 * pixels / std::max(points.width(), points.height());
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return nonEmpty(page->renderToImage(dpi, dpi), pixels);
}

std::optional<QImage> picture(const QByteArray& bytes, const QByteArray& suffix, int pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.canRead()) return readImage(reader, pixels);
    // The extension names only the formats that cannot be told by their first bytes: forced on any other, a file
    // that merely carries its name would be decoded as one (and its plugin complain).
    if (suffix != "tga" && suffix != "wbmp") return std::nullopt;
    buffer.seek(0);
    QImageReader hinted(&buffer, suffix);
    return readImage(hinted, pixels);
}

std::optional<QImage> heifFullSize(const QByteArray& bytes)
{
    const std::optional<HeifPrimary> primary = heifPrimary(bytes);
    if (!primary) return std::nullopt;
    const auto& handle = primary->handle;
    const qint64 area = qint64(heif_image_handle_get_width(handle.get())) * heif_image_handle_get_height(handle.get());
    if (area <= 0 || area * 4 > qint64(kAllocationLimitMb) * 1024 * 1024) return std::nullopt;
    heif_image* rawImage = nullptr;  // the file's rotation and mirroring are applied by the decoder
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, HeifFree> image(rawImage);
    int stride = 0;
    const std::uint8_t* data = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!data || w <= 0 || h <= 0) return std::nullopt;
    return QImage(data, w, h, stride, QImage::Format_RGBA8888).copy();
}

std::optional<QImage> heif(const QByteArray& bytes, int pixels)
{
    auto image = heifFullSize(bytes);
    if (!image) return std::nullopt;
    return nonEmpty(*std::move(image), pixels);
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
    constexpr qint64 kLargest = qint64(kLargestZipEntry);
    const qint64 size = file->endOffset();
    const qint64 tail = std::min<qint64>(size, 22 + 65535);
    if (tail < 22) return std::nullopt;
    const QByteArray end = read(size - tail, tail);
    const qsizetype at = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < 0 || at + 22 > end.size()) return std::nullopt;
    const std::uint32_t directorySize = le32(end.constData() + at + 12);
    const std::uint32_t directoryOffset = le32(end.constData() + at + 16);
    if (qint64(directoryOffset) + directorySize > size || directorySize > kLargest) return std::nullopt;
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
            if (uncompressed > kLargest || compressed > kLargest) return std::nullopt;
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
            bytes = contents(path + '/' + entry, kLargestZipEntry);
        } else {
            bytes = zipEntry(path, QString::fromLatin1(entry));
        }
        if (bytes)
            if (auto image = picture(*bytes, QByteArray(), pixels)) return image;
    }
    if (info.isDir()) {
        const auto pdf = contents(path + QStringLiteral("/QuickLook/Preview.pdf"), kLargestZipEntry);
        return pdf ? pdfFirstPage(*pdf, pixels) : std::nullopt;
    }
    if (auto pdf = zipEntry(path, QStringLiteral("QuickLook/Preview.pdf"))) return pdfFirstPage(*pdf, pixels);
    return std::nullopt;
}

std::optional<Reduction> reduction(const QByteArray& bytes, bool isHeif)
{
    return isHeif ? reduceHeif(bytes) : reduceWithQt(bytes);
}

}  // namespace DocumentDecoders
