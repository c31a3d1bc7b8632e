/*
 * Turns page lists and pictures into answer bytes, reads them back, and expects either an equal
 * value or nothing. The writers pages() and picture() feed readPages() and readPicture(), so the
 * first two tests hold the pairs together. The other two feed the readers damaged or invented
 * bytes, starting from real answers or from pictureHeader(). An answer opens with a four-byte
 * mark, ORVP or ORVI, and its numbers follow low byte first.
 */
#include "Documents/DocumentAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DocumentAnswers::Pages;

std::string bytesOf(const QByteArray& answer) { return answer.toStdString(); }

TEST(DocumentAnswers, PagesComeBackAsWritten)
{
    // A page that is present but empty, QString(), must stay apart from an absent one,
    // std::nullopt. The page of 70,000 characters has a length that does not fit in 16 bits.
    const Pages cases[] = {
        {},
        {std::nullopt},
        {QString(), QStringLiteral("Première page"), std::nullopt, QString::fromUtf16(u"émoji \U0001F600 fin")},
        {QString(QChar(0xD83D))},  // a lone half of a character is carried as it is
        {QString(70'000, QChar(u'x'))},
    };
    for (const Pages& pages : cases) {
        const std::optional<Pages> back = DocumentAnswers::readPages(bytesOf(DocumentAnswers::pages(pages)));
        ASSERT_TRUE(back) << pages.size();
        EXPECT_EQ(*back, pages);
    }
}

TEST(DocumentAnswers, PicturesComeBackPixelForPixel)
{
    QImage argb(3, 2, QImage::Format_ARGB32);
    // Alpha runs 30, 90, 150 across a line, so lost transparency or swapped pixels would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) argb.setPixel(x, y, qRgba(40 * x, 90 * y, 200, 30 + 60 * x));
    QImage rgb(5, 3, QImage::Format_RGB888);  // 15 bytes a line: the picture pads its lines, the answer does not
    rgb.fill(QColor(10, 200, 30));
    rgb.setPixel(4, 2, qRgb(250, 1, 2));
    QImage grey(2, 2, QImage::Format_Grayscale16);
    grey.fill(QColor(128, 128, 128));
    // An indexed pixel is a number into a colour table. The answer carries the colours themselves,
    // so the format that comes back differs while pixelColor() still agrees.
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    indexed.setPixel(0, 0, 0);
    const struct {
        const char* name;
        QImage image;
        QImage::Format carried;
    } cases[] = {
        {"argb32", argb, QImage::Format_ARGB32},
        {"rgb888 with padded lines", rgb, QImage::Format_RGB888},
        {"grayscale16", grey, QImage::Format_Grayscale16},
        {"indexed, carried as argb32", indexed, QImage::Format_ARGB32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QImage> back = DocumentAnswers::readPicture(bytesOf(DocumentAnswers::picture(c.image)));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->format(), c.carried);
        EXPECT_EQ(back->size(), c.image.size());
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x)
                EXPECT_EQ(back->pixelColor(x, y), c.image.pixelColor(x, y)) << x << "," << y;
    }
}

// What a child stopped while it wrote, or one that broke, leaves on its output: never an answer.
TEST(DocumentAnswers, AnAnswerCutShortOrTooLongIsNone)
{
    const std::string pages = bytesOf(DocumentAnswers::pages({QStringLiteral("texte"), std::nullopt}));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string picture = bytesOf(DocumentAnswers::picture(image));
    // Tries each strict prefix, from the empty string up to one byte short of the whole.
    for (std::size_t length = 0; length < pages.size(); ++length)
        EXPECT_FALSE(DocumentAnswers::readPages(pages.substr(0, length))) << length;
    for (std::size_t length = 0; length < picture.size(); ++length)
        EXPECT_FALSE(DocumentAnswers::readPicture(picture.substr(0, length))) << length;
    // One byte too many is refused as well: the length must match exactly.
    EXPECT_FALSE(DocumentAnswers::readPages(pages + '\0'));
    EXPECT_FALSE(DocumentAnswers::readPicture(picture + '\0'));
    // Each reader refuses the other kind of answer, even a complete one.
    EXPECT_FALSE(DocumentAnswers::readPages(picture));
    EXPECT_FALSE(DocumentAnswers::readPicture(pages));
}

// Builds the 16 bytes that open a picture answer: the mark, then width, height and format as
// 32-bit numbers. A format of 1000, 0x3e8, becomes e8 03 00 00.
std::string pictureHeader(std::uint32_t width, std::uint32_t height, std::uint32_t format)
{
    std::string out = "ORVI";
    for (const std::uint32_t value : {width, height, format})
        for (int shift = 0; shift < 32; shift += 8) out += char((value >> shift) & 0xff);
    return out;
}

// Sizes and formats an answer claims are checked before anything is made of them.
TEST(DocumentAnswers, ClaimsPastTheAnswerAreRefusedWithoutBeingAllocated)
{
    // The largest picture has permitted sides and a real format, so it is the 64 bytes behind its
    // header, far too few, that must get it refused.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a side past the largest", pictureHeader(DocumentAnswers::kLargestSide + 1, 1, QImage::Format_RGB32)},
        {"no pixels", pictureHeader(0, 5, QImage::Format_RGB32)},
        {"the largest picture without its pixels",
         pictureHeader(DocumentAnswers::kLargestSide, DocumentAnswers::kLargestSide, QImage::Format_RGBA64) +
             std::string(64, 'x')},
        {"a format with a colour table", pictureHeader(1, 1, QImage::Format_Indexed8) + std::string(1, 'x')},
        {"no format", pictureHeader(1, 1, QImage::Format_Invalid) + std::string(4, 'x')},
        {"a format past Qt's", pictureHeader(1, 1, 1000) + std::string(4, 'x')},
    };
    for (const auto& c : cases) EXPECT_FALSE(DocumentAnswers::readPicture(c.bytes)) << c.name;
    // A page count far past what follows, and a page longer than what follows.
    EXPECT_FALSE(DocumentAnswers::readPages(std::string("ORVP\xff\xff\xff\x7f", 8)));
    // The length 15 is given because the bytes contain zeros: mark 4, count 4, presence 1, page
    // length 4, text 2. The literal is split so that "ab" is not read as more hexadecimal digits
    // of \x7f.
    EXPECT_FALSE(DocumentAnswers::readPages(std::string("ORVP\x01\0\0\0\x01\xff\xff\xff\x7f"
                                                        "ab",
                                                        15)));
    EXPECT_FALSE(DocumentAnswers::readPages(std::string("ORVP\x01\0\0\0\x02", 9)));  // neither present nor absent
}

}  // namespace
