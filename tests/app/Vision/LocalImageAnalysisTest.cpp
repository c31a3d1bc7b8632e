#include "Vision/V5VisionLecteur.h"
#include "Vision/ImageAnalysis.h"

#include "Clock.h"
#include "Documents/BoundedDocumentReader.h"
#include "FifoGuard.h"
#include "HostileDocuments.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPortrait = QStringLiteral(ORVANEL_FIXTURES_DIR "/vision/portrait.jpg");

// A scanned-looking A4 page of an invoice in French, at 150 dots per inch.
QImage invoicePage()
{
    QImage page(1240, 1754, QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(34);
    painter.setFont(font);
    const QStringList lines = {u"FACTURE"_s,
                               u"Facture numéro 2024-0157"_s,
                               u"Client : Atelier Dupont"_s,
                               u"Désignation          Quantité      Prix"_s,
                               u"Réparation chaudière     1        180,00"_s,
                               u"Déplacement              1         45,00"_s,
                               u"Total hors taxes                  225,00"_s,
                               u"Total à payer                     270,00"_s,
                               u"Merci pour votre confiance"_s};
    int y = 160;
    for (const QString& line : lines) {
        painter.drawText(120, y, line);
        y += 90;
    }
    return page;
}

// A JPEG whose Exif block names the camera's maker, as cameras and telephones write it.
QByteArray jpegWithCameraMake(const QImage& image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    const QByteArray make("Canon\0", 6);
    QByteArray tiff("II*\0\x08\0\0\0", 8);               // little-endian, first directory at 8
    tiff.append("\x01\0", 2);                            // one entry
    tiff.append("\x0f\x01\x02\0", 4);                    // Make, ASCII
    tiff.append(char(make.size())).append("\0\0\0", 3);  // count
    tiff.append("\x1a\0\0\0", 4);                        // value at 26
    tiff.append("\0\0\0\0", 4);                          // no next directory
    tiff.append(make);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const int length = payload.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool hasLabel(const ImageObservations& seen, const QString& label)
{
    return std::any_of(seen.labels.begin(), seen.labels.end(),
                       [&](const ImageLabel& l) { return l.identifier == label && l.confidence > 0.45f; });
}

}  // namespace

TEST(LocalImageAnalysis, ReducesToTheLongestSideAndSkipsWhatIsNoImage)
{
    QTemporaryDir dir;
    auto analysis = makeLocalImageAnalysis();

    const auto page = analysis->reduce(write(dir, u"page.png"_s, png(invoicePage())));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->image.size(), QSize(724, 1024));
    EXPECT_EQ(page->originalSize, QSize(1240, 1754));

    QFile portrait(kPortrait);
    ASSERT_TRUE(portrait.open(QIODevice::ReadOnly));
    const QByteArray portraitBytes = portrait.readAll();

    QImage dot(1, 1, QImage::Format_RGB888);
    dot.fill(Qt::red);
    // A PNG header announcing 40,000 × 40,000 pixels: past the reader's allocation limit.
    QByteArray huge = png(QImage(8, 8, QImage::Format_RGB888));
    huge.replace(16, 8, QByteArray("\0\0\x9c\x40\0\0\x9c\x40", 8));

    const std::pair<QString, QByteArray> rejected[] = {
        {u"notes.jpg"_s, "Ceci est un texte, pas une image.\n"},
        {u"cut.jpg"_s, portraitBytes.left(portraitBytes.size() / 3)},
        {u"dot.png"_s, png(dot)},
        {u"huge.png"_s, huge},
    };
    for (const auto& [name, bytes] : rejected)
        EXPECT_FALSE(analysis->reduce(write(dir, name, bytes))) << name.toStdString();
    EXPECT_FALSE(analysis->reduce(dir.filePath(u"missing.jpg"_s)));
}

// What another user or a download can put where a picture is expected: a FIFO (no writer ever comes), a link to an
// endless device, a sparse giant. None is read, at once; the picture after them still is.
TEST(LocalImageAnalysis, AFifoALinkToAnEndlessDeviceOrASparseGiantIsNoImageAndNeverBlocks)
{
    QTemporaryDir dir;
    auto analysis = makeLocalImageAnalysis();
    for (const char* name : {"a.jpg", "b.png", "c.heic"}) {
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"fifo-"_s + QString::fromLatin1(name)));
        ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
        const auto guarded =
            readBesideFifo(fifo.toStdString(), [&] { return analysis->reduce(QFile::decodeName(fifo)); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << name;
        EXPECT_FALSE(guarded.result) << name;

        const QString endless = dir.filePath(u"endless-"_s + QString::fromLatin1(name));
        ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(endless).constData()), 0);
        EXPECT_FALSE(analysis->reduce(endless)) << name;

        QFile giant(dir.filePath(u"sparse-"_s + QString::fromLatin1(name)));
        ASSERT_TRUE(giant.open(QIODevice::WriteOnly));
        ASSERT_TRUE(giant.write(png(invoicePage())) > 0);
        ASSERT_TRUE(giant.resize(qint64(6) << 30));
        giant.close();
        EXPECT_FALSE(analysis->reduce(giant.fileName())) << name;
    }
    EXPECT_TRUE(analysis->reduce(write(dir, u"page.png"_s, png(invoicePage()))));
}

// A PNG of 40000 × 40000 pixels in 7 MB, which takes twenty seconds or more to decode even reduced: no image, within
// the caps of the reader's child program, and neither this process nor the child grows past a few hundred megabytes.
TEST(LocalImageAnalysis, AHugePictureIsNoImageWithinTheReadersCaps)
{
    namespace H = HostileDocuments;
    QTemporaryDir dir;
    auto analysis = makeLocalImageAnalysis();
    ASSERT_TRUE(H::writeBlankPng(dir.filePath(u"immense.png"_s), 40'000, 40'000));
    H::resetOwnPeak();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(analysis->reduce(dir.filePath(u"immense.png"_s)));
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              BoundedDocumentReader::kPictureCaps.time + std::chrono::seconds(5));
    EXPECT_LT(H::ownPeakKilobytes(), 400 * 1024);
    EXPECT_LT(H::childrenPeakKilobytes(), 640 * 1024);
    // Stopped by the caps: the picture is one the child reads.
    EXPECT_EQ(BoundedDocumentReader::reduction(dir.filePath(u"immense.png"_s), false).outcome,
              BoundedDocumentReader::Outcome::stopped);
    ASSERT_TRUE(H::writeBlankPng(dir.filePath(u"petit.png"_s), 300, 200));
    EXPECT_EQ(analysis->reduce(dir.filePath(u"petit.png"_s)).value_or(ReducedImage{}).originalSize, QSize(300, 200));
}

// A HEIF picture already small enough keeps its own pixels: red on the left, blue on the right (64 × 64, saved
// from a picture whose left half is red and right half blue).
TEST(LocalImageAnalysis, ASmallHeifPictureKeepsItsOwnPixels)
{
    auto analysis = makeLocalImageAnalysis();
    for (int round = 0; round < 5; ++round) {
        const auto reduced = analysis->reduce(QStringLiteral(ORVANEL_FIXTURES_DIR "/vision/halves.heic"));
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->originalSize, QSize(64, 64));
        ASSERT_EQ(reduced->image.size(), QSize(64, 64));
        for (const int y : {4, 32, 60}) {
            const QColor left = reduced->image.pixelColor(8, y), right = reduced->image.pixelColor(56, y);
            EXPECT_TRUE(left.red() > 150 && left.blue() < 100) << round << " " << y << " " << left.name().toStdString();
            EXPECT_TRUE(right.blue() > 150 && right.red() < 100)
                << round << " " << y << " " << right.name().toStdString();
        }
    }
}

TEST(LocalImageAnalysis, LabelsAPageAPhotoAndCountsAFace)
{
    QTemporaryDir dir;
    auto analysis = makeLocalImageAnalysis();

    const auto page = analysis->reduce(write(dir, u"page.png"_s, png(invoicePage())));
    ASSERT_TRUE(page);
    const ImageObservations pageSeen = analysis->classifyAndCountFaces(*page);
    EXPECT_TRUE(hasLabel(pageSeen, u"document"_s));
    EXPECT_FALSE(hasLabel(pageSeen, u"photo"_s));
    EXPECT_EQ(pageSeen.faces, 0);
    const QString text = analysis->recognizeText(*page).join(u' ').toLower();
    EXPECT_TRUE(text.contains(u"facture"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"total"_s)) << text.toStdString();

    const auto portrait = analysis->reduce(kPortrait);
    ASSERT_TRUE(portrait);
    EXPECT_FALSE(portrait->hasCameraMake);
    EXPECT_EQ(analysis->classifyAndCountFaces(*portrait).faces, 1);

    const auto photo = analysis->reduce(write(dir, u"photo.jpg"_s, jpegWithCameraMake(portrait->image)));
    ASSERT_TRUE(photo);
    EXPECT_TRUE(photo->hasCameraMake);
    EXPECT_TRUE(hasLabel(analysis->classifyAndCountFaces(*photo), u"photo"_s));

    QImage screen(1920, 1080, QImage::Format_RGB888);
    screen.fill(QColor(40, 44, 52));
    const auto screenshot = analysis->reduce(write(dir, u"screen.png"_s, png(screen)));
    ASSERT_TRUE(screenshot);
    EXPECT_TRUE(hasLabel(analysis->classifyAndCountFaces(*screenshot), u"screenshot"_s));
}

TEST(LocalImageAnalysis, ReaderFindsTheInvoiceWordsAndOneFace)
{
    // The reader keeps out of temporary folders, wherever they lie; this one is let in by name.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = write(dir, u"facture.png"_s, png(invoicePage()));
    const std::vector<V5ImageCandidate> candidates = {{page, QFileInfo(page).size(), std::nullopt},
                                                      {kPortrait, QFileInfo(kPortrait).size(), std::nullopt}};
    V5VisionLecteur reader(makeLocalImageAnalysis(), systemClock(),
                           [&](const QString& folder) { return folder == dir.path(); });
    const V5RegardImages result = reader.regardEnAttente(dir.path(), Date(1), candidates);
    EXPECT_EQ(result.examinees, 2);
    EXPECT_EQ(result.avecVisage, 1);
    EXPECT_EQ(result.lues, 1);
    EXPECT_TRUE(result.mots.contains(u"facture"_s)) << result.mots.join(u", "_s).toStdString();
}
