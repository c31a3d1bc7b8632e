// This machine's image analysis. Reduction: Qt's readers with the file's orientation applied, libheif for HEIF.
// Faces: the HOG frontal face detector, which needs no model file. Text and text layout: the OCR engine's fast
// French and English models. Labels are rules over those measurements (no classifier model is packaged here).
#include "FaceCounter.h"
#include "Files/FileContents.h"
#include "ImageAnalysis.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <libexif/exif-data.h>
#include <libheif/heif.h>
#include <omp.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <set>
#include <utility>

namespace {

constexpr int kLongestSide = 1024;
constexpr int kMinimumSide = 2;  // a line or a dot holds nothing to look at
// The most of a picture read to look at it.
constexpr std::size_t kLargestPicture = std::size_t(128) << 20;

// The picture's bytes through the bounded reader: a FIFO or a device named like a picture is refused, never waited
// on, and a file past the limit is not read.
std::optional<QByteArray> pictureBytes(const QString& path)
{
    std::optional<std::string> bytes = smallFileBytes(QFile::encodeName(path).toStdString(), kLargestPicture);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

// Confidences of our own, ordered so that the most specific fact leads.
constexpr float kPhotoConfidence = 0.9f;
constexpr float kDocumentConfidence = 0.85f;
constexpr float kScreenshotConfidence = 0.8f;
constexpr float kTextConfidence = 0.6f;

// A page of text: several lines covering a fair part of the picture.
constexpr int kDocumentLines = 6;
constexpr double kDocumentCoverage = 0.15;

QSize fitted(QSize size)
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

struct HeifContextFree {
    void operator()(heif_context* context) const noexcept { heif_context_free(context); }
};
struct HeifHandleRelease {
    void operator()(heif_image_handle* handle) const noexcept { heif_image_handle_release(handle); }
};
struct HeifImageRelease {
    void operator()(heif_image* image) const noexcept { heif_image_release(image); }
};

std::optional<ReducedImage> reduceHeif(const QString& path)
{
    const std::optional<QByteArray> bytes = pictureBytes(path);
    std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    // The context reads from the bytes, which outlive it.
    if (!bytes || !context ||
        heif_context_read_from_memory_without_copy(context.get(), bytes->constData(), std::size_t(bytes->size()),
                                                   nullptr)
                .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) return std::nullopt;
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle);

    ReducedImage reduced;
    reduced.originalSize = QSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
    if (reduced.originalSize.width() < kMinimumSide || reduced.originalSize.height() < kMinimumSide)
        return std::nullopt;

    // The Exif block starts with the offset of its TIFF header; libexif wants the "Exif\0\0" preamble instead.
    heif_item_id exifId = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &exifId, 1) == 1) {
        const std::size_t size = heif_image_handle_get_metadata_size(handle.get(), exifId);
        std::vector<unsigned char> block(size);
        if (size > 4 && heif_image_handle_get_metadata(handle.get(), exifId, block.data()).code == heif_error_Ok) {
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
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage);
    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (pixels == nullptr || width < kMinimumSide || height < kMinimumSide) return std::nullopt;
    const QImage view(pixels, width, height, stride, QImage::Format_RGB888);
    reduced.image = view.scaled(fitted(view.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888);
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

std::optional<ReducedImage> reduceWithQt(const QString& path)
{
    const std::optional<QByteArray> read = pictureBytes(path);
    if (!read) return std::nullopt;
    const QByteArray& bytes = *read;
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
    reader.setScaledSize(fitted(size));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    ReducedImage reduced;
    reduced.originalSize = size;
    reduced.image = image.convertToFormat(QImage::Format_RGB888);
    reduced.hasCameraMake = exifNamesACamera(exif_data_new_from_data(
        reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned>(bytes.size())));
    return reduced;
}

// Sizes of screens as pictures of them come out, in either orientation.
bool isScreenSized(QSize size)
{
    static const std::set<std::pair<int, int>> kScreens = {
        {1280, 720},  {1280, 800},  {1280, 1024}, {1366, 768},  {1440, 900},  {1440, 960},  {1512, 982},
        {1536, 864},  {1536, 960},  {1600, 900},  {1680, 1050}, {1728, 1117}, {1920, 1080}, {1920, 1200},
        {2048, 1152}, {2560, 1080}, {2560, 1440}, {2560, 1600}, {2880, 1800}, {3024, 1964}, {3440, 1440},
        {3456, 2234}, {3840, 2160}, {5120, 2880}, {750, 1334},  {1080, 1920}, {1170, 2532}, {1179, 2556},
        {1284, 2778}, {1290, 2796}, {1125, 2436}, {1242, 2688}, {828, 1792}};
    return kScreens.count({size.width(), size.height()}) > 0 || kScreens.count({size.height(), size.width()}) > 0;
}

class LocalImageAnalysis final : public ImageAnalysis {
public:
    std::optional<ReducedImage> reduce(const QString& path) override
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"heic" || suffix == u"heif") return reduceHeif(path);
        return reduceWithQt(path);
    }

    ImageObservations classifyAndCountFaces(const ReducedImage& image) override
    {
        // The two measurements are independent: faces on a pool thread while the layout is read here.
        std::future<int> faces = std::async(std::launch::async, [this, &image] { return countFaces(image); });
        const TextLayout layout = readLayout(image);

        ImageObservations seen;
        if (image.hasCameraMake) seen.labels.push_back({QStringLiteral("photo"), kPhotoConfidence});
        if (layout.lines >= kDocumentLines && layout.coverage >= kDocumentCoverage)
            seen.labels.push_back({QStringLiteral("document"), kDocumentConfidence});
        if (!image.hasCameraMake && isScreenSized(image.originalSize))
            seen.labels.push_back({QStringLiteral("screenshot"), kScreenshotConfidence});
        if (layout.lines > 0) seen.labels.push_back({QStringLiteral("text"), kTextConfidence});
        std::stable_sort(seen.labels.begin(), seen.labels.end(),
                         [](const ImageLabel& a, const ImageLabel& b) { return a.confidence > b.confidence; });
        seen.faces = faces.get();
        return seen;
    }

    QStringList recognizeText(const ReducedImage& image) override
    {
        tesseract::TessBaseAPI* ocr = engine();
        if (ocr == nullptr) return {};
        ocr->SetPageSegMode(tesseract::PSM_AUTO);
        setImage(*ocr, image);
        if (ocr->Recognize(nullptr) != 0) return {};
        QStringList lines;
        std::unique_ptr<tesseract::ResultIterator> it(ocr->GetIterator());
        if (!it) return {};
        do {
            const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text) continue;
            const QString line = QString::fromUtf8(text.get()).trimmed();
            if (!line.isEmpty()) lines.push_back(line);
        } while (it->Next(tesseract::RIL_TEXTLINE));
        return lines;
    }

private:
    struct TextLayout {
        int lines = 0;
        double coverage = 0;  // share of the picture inside text blocks
    };

    // Started on first use: loading the models takes a fraction of a second.
    // The OCR engine forks a team of threads for each step of its recogniser; on a busy machine a full team spins
    // far longer than it computes. Dynamic teams shrink with the system's load. Set on the calling thread.
    tesseract::TessBaseAPI* engine()
    {
        omp_set_dynamic(1);
        if (!m_ocr) {
            auto ocr = std::make_unique<tesseract::TessBaseAPI>();
            if (ocr->Init(nullptr, "fra+eng", tesseract::OEM_LSTM_ONLY) != 0) return nullptr;
            m_ocr = std::move(ocr);
        }
        return m_ocr.get();
    }

    static void setImage(tesseract::TessBaseAPI& ocr, const ReducedImage& image)
    {
        ocr.SetImage(image.image.constBits(), image.image.width(), image.image.height(), 3,
                     static_cast<int>(image.image.bytesPerLine()));
    }

    TextLayout readLayout(const ReducedImage& image)
    {
        tesseract::TessBaseAPI* ocr = engine();
        if (ocr == nullptr) return {};
        ocr->SetPageSegMode(tesseract::PSM_AUTO_ONLY);
        setImage(*ocr, image);
        std::unique_ptr<tesseract::PageIterator> it(ocr->AnalyseLayout());
        TextLayout layout;
        if (!it) return layout;
        double textArea = 0;
        do {
            if (!PTIsTextType(it->BlockType())) continue;
            int left = 0, top = 0, right = 0, bottom = 0;
            if (it->BoundingBox(tesseract::RIL_BLOCK, &left, &top, &right, &bottom))
                textArea += double(right - left) * double(bottom - top);
        } while (it->Next(tesseract::RIL_BLOCK));
        it->Begin();
        do {
            if (PTIsTextType(it->BlockType())) ++layout.lines;
        } while (it->Next(tesseract::RIL_TEXTLINE));
        const double area = double(image.image.width()) * image.image.height();
        layout.coverage = area > 0 ? std::min(1.0, textArea / area) : 0;
        return layout;
    }

    int countFaces(const ReducedImage& image)
    {
        return m_faces.count(image.image.convertToFormat(QImage::Format_Grayscale8));
    }

    std::unique_ptr<tesseract::TessBaseAPI> m_ocr;
    FaceCounter m_faces;
};

}  // namespace

std::unique_ptr<ImageAnalysis> makeLocalImageAnalysis() { return std::make_unique<LocalImageAnalysis>(); }
