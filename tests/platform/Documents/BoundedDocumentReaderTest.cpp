#include "Documents/BoundedDocumentReader.h"
#include "Documents/DocumentDecoders.h"
#include "FifoGuard.h"
#include "HostileDocuments.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <sys/stat.h>

namespace {

namespace H = HostileDocuments;
using BoundedDocumentReader::Outcome;
using BoundedDocumentReader::PictureKind;

class BoundedReading : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    static QByteArray png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        return bytes;
    }
    QTemporaryDir m_folder;
};

// What the child answers is what the same decoders give in this process.
TEST_F(BoundedReading, TheChildsAnswerIsTheDecodersOwn)
{
    const QByteArray pdf = H::plainPdf("Bonjour tout le monde");
    const QString pdfPath = write(QStringLiteral("lettre.pdf"), pdf);
    const BoundedDocumentReader::PagesReading pages = BoundedDocumentReader::pdfPages(pdfPath, 1000, 10);
    ASSERT_EQ(pages.outcome, Outcome::read);
    EXPECT_EQ(pages.pages, DocumentDecoders::pdfPages(pdf, 1000, 10));
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.pages[0].value_or(QString()).trimmed(), QStringLiteral("Bonjour tout le monde"));

    const BoundedDocumentReader::PictureReading page =
        BoundedDocumentReader::picture(PictureKind::pdfFirstPage, pdfPath, 100);
    ASSERT_EQ(page.outcome, Outcome::read);
    EXPECT_EQ(page.picture, DocumentDecoders::pdfFirstPage(pdf, 100));
    EXPECT_EQ(page.picture.height(), 100);

    QImage halves(200, 100, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) halves.setPixel(x, y, qRgb(0, 0, 255));
    const QByteArray picture = png(halves);
    const BoundedDocumentReader::PictureReading scaled =
        BoundedDocumentReader::picture(PictureKind::picture, write(QStringLiteral("moitiés.png"), picture), 50);
    ASSERT_EQ(scaled.outcome, Outcome::read);
    EXPECT_EQ(scaled.picture.size(), QSize(50, 25));
    EXPECT_EQ(scaled.picture, DocumentDecoders::picture(picture, "png", 50));
}

// A file that is no document of the kind asked, or that the bounded reader refuses, is refused, not stopped: the
// child said so, at once.
TEST_F(BoundedReading, WhatIsNoDocumentOfTheKindIsRefused)
{
    const QString text = write(QStringLiteral("notes.pdf"), "du texte, pas un PDF");
    const QString picture = write(QStringLiteral("photo.heic"), png(QImage(8, 8, QImage::Format_RGB32)));
    const QString fifo = m_folder.filePath(QStringLiteral("tube.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString absent = m_folder.filePath(QStringLiteral("absent.png"));
    const QString folder = m_folder.path();
    EXPECT_EQ(BoundedDocumentReader::pdfPages(text, 1000, 10).outcome, Outcome::refused);
    EXPECT_EQ(BoundedDocumentReader::picture(PictureKind::pdfFirstPage, text, 64).outcome, Outcome::refused);
    EXPECT_EQ(BoundedDocumentReader::picture(PictureKind::heif, picture, 64).outcome, Outcome::refused);
    EXPECT_EQ(BoundedDocumentReader::picture(PictureKind::picture, text, 64).outcome, Outcome::refused);
    EXPECT_EQ(BoundedDocumentReader::picture(PictureKind::picture, absent, 64).outcome, Outcome::refused);
    EXPECT_EQ(BoundedDocumentReader::picture(PictureKind::documentPreview, folder, 64).outcome, Outcome::refused);
    const auto guarded = readBesideFifo(QFile::encodeName(fifo).toStdString(),
                                        [&] { return BoundedDocumentReader::pdfPages(fifo, 1000, 10).outcome; });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    EXPECT_EQ(guarded.result, Outcome::refused);
}

// Past its caps the child is stopped: a PDF whose nested forms draw a word four million times runs into the time
// cap, one that saves its state a million times into the memory cap. Each ends within its cap and a few seconds of
// starting and stopping the child, which never grew past the program, the file and the inflation allowed.
TEST_F(BoundedReading, PastItsCapsTheChildIsStopped)
{
    const BoundedDocumentReader::Caps caps{std::size_t(256) << 20, std::chrono::seconds(2)};
    const QString fanOut = write(QStringLiteral("eventail.pdf"), H::fanOutPdf(22));
    const QString deep = write(QStringLiteral("profond.pdf"), H::deepStatePdf(1'000'000));
    const QString bomb = write(QStringLiteral("bombe.pdf"), H::inflatingTextPdf(3000));
    const struct {
        const char* name;
        std::function<Outcome()> read;
    } cases[] = {
        {"text of the fan-out", [&] { return BoundedDocumentReader::pdfPages(fanOut, 1000, 10, caps).outcome; }},
        {"page of the fan-out",
         [&] { return BoundedDocumentReader::picture(PictureKind::pdfFirstPage, fanOut, 64, caps).outcome; }},
        {"text of the deep one", [&] { return BoundedDocumentReader::pdfPages(deep, 1000, 10, caps).outcome; }},
        {"page of the deep one",
         [&] { return BoundedDocumentReader::picture(PictureKind::pdfFirstPage, deep, 64, caps).outcome; }},
        {"text of the bomb", [&] { return BoundedDocumentReader::pdfPages(bomb, 1000, 10, caps).outcome; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(c.read(), Outcome::stopped);
        EXPECT_LT(std::chrono::steady_clock::now() - started, caps.time + std::chrono::seconds(5));
        EXPECT_LT(H::childrenPeakKilobytes(), 512 * 1024);
    }
}

// A BMP cut short after its first rows: Qt's reader leaves the missing rows as they were allocated. The child's
// picture of it is the same whatever its heap held (here: whatever byte the C library fills it with), and blank
// where the file says nothing.
TEST_F(BoundedReading, APictureCutShortDependsOnTheFileAlone)
{
    constexpr int kSide = 40, kRows = 4;
    QByteArray bmp("BM");
    const auto le32 = [&bmp](quint32 v) {
        for (int i = 0; i < 4; ++i) bmp.append(char(v >> (8 * i)));
    };
    const auto le16 = [&bmp](quint16 v) { bmp.append(char(v)).append(char(v >> 8)); };
    le32(54 + kSide * kSide * 3), le16(0), le16(0), le32(54);  // the file header, pixels at 54
    le32(40), le32(kSide), le32(kSide), le16(1), le16(24), le32(0), le32(kSide * kSide * 3), le32(2835), le32(2835),
        le32(0), le32(0);
    bmp += QByteArray("\x20\x40\xc0", 3).repeated(kSide * kRows);  // the bottom rows only
    const QString path = write(QStringLiteral("coupé.bmp"), bmp);

    std::vector<QImage> pictures;
    for (const char* fill : {"", "90", "165"}) {
        SCOPED_TRACE(fill);
        const auto argv = BoundedDocumentReader::commandLine(
            BoundedDocumentReader::readerProgram(), BoundedDocumentReader::kPictureCaps, "picture", path, {kSide});
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (*fill) environment.insert(QStringLiteral("MALLOC_PERTURB_"), QString::fromLatin1(fill));
        child.setProcessEnvironment(environment);
        QStringList arguments;
        for (std::size_t i = 1; i < argv.size(); ++i) arguments << QString::fromStdString(argv[i]);
        child.start(QString::fromStdString(argv[0]), arguments);
        ASSERT_TRUE(child.waitForFinished(60'000));
        ASSERT_EQ(child.exitCode(), 0);
        const std::optional<QImage> picture = DocumentAnswers::readPicture(child.readAllStandardOutput().toStdString());
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->size(), QSize(kSide, kSide));
        pictures.push_back(*picture);
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_EQ(QColor(pictures[0].pixel(5, kSide - 1)), QColor(0xc0, 0x40, 0x20));  // a row the file holds
    EXPECT_EQ(qGray(pictures[0].pixel(5, 0)), 0);                                  // one it does not
}

TEST_F(BoundedReading, TheCommandLineCarriesTheCapsAndThePathAsItsBytes)
{
    const QString name = QFile::decodeName("/tmp/caf\xc3\xa9 -x.pdf");
    const auto argv = BoundedDocumentReader::commandLine("/opt/o/orvanel-document-reader",
                                                         {std::size_t(384) << 20, std::chrono::milliseconds(1500)},
                                                         "pdf-text", name, {2097152, 2000});
    const std::vector<std::string> expected = {"/opt/o/orvanel-document-reader", "402653184", "2",   "pdf-text",
                                               "/tmp/caf\xc3\xa9 -x.pdf",        "2097152",   "2000"};
    EXPECT_EQ(argv, expected);
    EXPECT_EQ(BoundedDocumentReader::readerProgram().filename(), "orvanel-document-reader");
}

}  // namespace
