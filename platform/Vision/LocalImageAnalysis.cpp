// This machine's image analysis. Reduction: Qt's readers with the file's orientation applied, libheif for HEIF.
// Faces: the HOG frontal face detector, which needs no model file. Text and text layout: the OCR engine's fast
// French and English models. Labels are rules over those measurements (no classifier model is packaged here).
#include "Documents/BoundedDocumentReader.h"
#include "FaceCounter.h"
#include "ImageAnalysis.h"

#include <QFileInfo>

#include <omp.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <set>
#include <utility>

namespace {

// Confidences of our own, ordered so that the most specific fact leads.
constexpr float kPhotoConfidence = 0.9f;
constexpr float kDocumentConfidence = 0.85f;
constexpr float kScreenshotConfidence = 0.8f;
constexpr float kTextConfidence = 0.6f;

// A page of text: several lines covering a fair part of the picture.
constexpr int kDocumentLines = 6;
constexpr double kDocumentCoverage = 0.15;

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
        // Decoded by the document reader's child program, within its caps: a picture of a few megabytes can claim
        // billions of pixels, and its reading would take minutes.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const BoundedDocumentReader::ReductionReading read =
            BoundedDocumentReader::reduction(path, suffix == u"heic" || suffix == u"heif");
        if (read.outcome != BoundedDocumentReader::Outcome::read) return std::nullopt;
        return ReducedImage{read.reduction.image, read.reduction.originalSize, read.reduction.hasCameraMake};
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
