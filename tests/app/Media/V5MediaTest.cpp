// The now-playing record (position carried forward, subtitle, equality by artwork identity), the output devices'
// symbols and the artwork's reading with its limits.

#include "V5AppareilAirPlay.h"
#include "V5LecturePochette.h"
#include "V5Media.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// Checks the arithmetic and comparisons of a now-playing record, the glyph chosen for an output
// device, and the decoding of artwork bytes. The position and equality tests start from
// enLecture(), whose reading instant is set relative to the constant below, so expected positions
// can be worked out by hand without a clock. The artwork tests make their own input: encode()
// turns a QImage into real file bytes, and pngDeclaring() assembles a PNG by hand to announce
// sizes that would be impractical or impossible to draw.
constexpr Date kA{800'000'000.0};

// Position 30 was read ten seconds before kA at rate 1, so at kA playback would stand at 40, past
// the length of 35. That makes the cap visible in the unmodified record.
V5Media enLecture()
{
    V5Media media;
    media.titre = u"Titre"_s;
    media.positionRelevee = 30;
    media.releveA = Date(kA.secondsSinceReference() - 10);
    media.vitesse = 1;
    media.duree = 35;
    return media;
}

QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG whose header declares `width` × `height` pixels, followed by no pixel data worth the name.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // The CRC-32 that PNG puts after each chunk, computed bit by bit. 0u - (c & 1u) is all ones
    // when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
    const auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (const char byte : data) {
            c ^= static_cast<quint8>(byte);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // The length counts the body alone, whereas the check covers type and body. Both must be
    // right, or a decoder could refuse the header as damaged before its declared size mattered.
    const auto chunk = [&](const QByteArray& type, const QByteArray& body) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(body.size()), out.data());
        const QByteArray typed = type + body;
        QByteArray check(4, '\0');
        qToBigEndian<quint32>(crc(typed), check.data());
        return out + typed + check;
    };
    // Width and height fill the first eight of the 13 bytes; the last three, left at zero, select
    // the standard compression and filter methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, '\0')) +
           chunk("IEND", {});
}

struct PositionCase {
    const char* name;
    void (*change)(V5Media&);
    Date a;
    std::optional<double> expected;
};

TEST(V5Media, PositionIsCarriedForwardOnlyWhilePlaying)
{
    // The elapsed time is multiplied by the rate: at double speed, 30 + 2 × 10 = 50. It may be
    // negative: kA - 60 lies 50 seconds before the reading, giving 30 - 50 = -20, which is not
    // clamped to zero.
    const PositionCase cases[] = {
        {"capped at the length", [](V5Media&) {}, kA, 35.0},
        {"no length, no cap", [](V5Media& m) { m.duree.reset(); }, kA, 40.0},
        {"paused", [](V5Media& m) { m.vitesse = 0; }, kA, 30.0},
        {"negative rate reads as paused", [](V5Media& m) { m.vitesse = -1; }, kA, 30.0},
        {"no reading instant", [](V5Media& m) { m.releveA.reset(); }, kA, 30.0},
        {"no position", [](V5Media& m) { m.positionRelevee.reset(); }, kA, std::nullopt},
        {"read ten seconds before the report", [](V5Media&) {}, Date(kA.secondsSinceReference() - 20), 20.0},
        {"no lower bound", [](V5Media&) {}, Date(kA.secondsSinceReference() - 60), -20.0},
        {"double speed", [](V5Media& m) { m.vitesse = 2, m.duree.reset(); }, kA, 50.0},
    };
    for (const PositionCase& c : cases) {
        // A fresh record for each case, so one case's change cannot leak into the next.
        V5Media media = enLecture();
        c.change(media);
        EXPECT_EQ(media.position(c.a), c.expected) << c.name;
    }
}

TEST(V5Media, SubtitleIsTheFirstNonEmptyOfArtistThenAlbum)
{
    struct Case {
        std::optional<QString> artiste, album, expected;
    };
    // An empty artist is passed over like an absent one, and two empty texts give no subtitle
    // rather than an empty one.
    const Case cases[] = {
        {u"Artiste"_s, u"Album"_s, u"Artiste"_s},   {u""_s, u"Album"_s, u"Album"_s},
        {std::nullopt, u"Album"_s, u"Album"_s},     {u""_s, u""_s, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        V5Media media;
        media.artiste = c.artiste;
        media.album = c.album;
        EXPECT_EQ(media.sousTitre(), c.expected) << c.artiste.value_or(u"-"_s).toStdString();
    }
}

TEST(V5Media, EqualityTakesTheInstantAndTheArtworksIdentity)
{
    QImage art(8, 8, QImage::Format_ARGB32);
    art.fill(Qt::red);
    const QByteArray bytes = encode(art, "PNG");

    V5Media premier = enLecture();
    premier.pochette = V5LecturePochette::depuis(bytes);
    ASSERT_TRUE(premier.pochette);

    V5Media copie = premier;
    EXPECT_EQ(copie, premier);

    V5Media plusTard = premier;
    plusTard.releveA = Date(premier.releveA->secondsSinceReference() + 1);
    EXPECT_NE(plusTard, premier);

    V5Media relue = premier;
    // Decoding the same bytes again gives equal pixels but an unequal record. Code that compares
    // records to detect a change will therefore see one whenever the artwork is decoded anew,
    // while a plain copy stays equal.
    relue.pochette = V5LecturePochette::depuis(bytes);
    ASSERT_TRUE(relue.pochette);
    EXPECT_EQ(*relue.pochette, *premier.pochette);  // same pixels
    EXPECT_NE(relue, premier);                      // yet another decoding

    V5Media sansPochette = premier;
    sansPochette.pochette.reset();
    EXPECT_NE(sansPochette, premier);

    V5Media teintee = premier;
    teintee.teinte = V5MediaTeinte{0.1, 0.2, 0.3};
    EXPECT_NE(teintee, premier);
}

TEST(V5AppareilAirPlay, GlyphFollowsTheFirstMatchingWordOfTheKind)
{
    struct Case {
        const char* sorte;
        QString expected;
    };
    // Case is ignored, and the order of the tests matters: "speaker computer" contains two known
    // words and gets the laptop, so "computer" is tried before "speaker". "television" contains
    // none and falls to the general symbol, as does an empty kind.
    const Case cases[] = {
        {"HomePod mini", u"homepod.fill"_s},
        {"Apple TV", u"appletv.fill"_s},
        {"computer", u"laptopcomputer"_s},
        {"AirPort Express", u"airport.express"_s},
        {"AIRPORT", u"airport.express"_s},
        {"airport", u"airport.express"_s},
        {"Bluetooth speaker", u"hifispeaker.fill"_s},
        {"speaker computer", u"laptopcomputer"_s},
        {"television", u"airplayaudio"_s},
        {"", u"airplayaudio"_s},
    };
    for (const Case& c : cases) {
        const V5AppareilAirPlay appareil{u"Salon"_s, QString::fromUtf8(c.sorte), true, true};
        EXPECT_EQ(appareil.glyphe(), c.expected) << c.sorte;
    }
}

TEST(V5LecturePochette, RefusesWhatDoesNotDecodeOrExceedsTheLimit)
{
    // Forty bytes hold the 8-byte signature and the 25-byte header chunk, so the truncated PNG
    // still announces its size but lacks its pixels.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"no bytes", {}},
        {"not an image", QByteArray("just some text, no picture at all")},
        {"a truncated PNG", encode(QImage(4, 4, QImage::Format_RGB32), "PNG").left(40)},
        {"40000 x 40000 declared", pngDeclaring(40000, 40000)},
        {"0 x 0 declared", pngDeclaring(0, 0)},
    };
    for (const auto& c : cases) EXPECT_FALSE(V5LecturePochette::depuis(c.data)) << c.name;
}

TEST(V5LecturePochette, DecodesLargeArtworkAtAReducedSize)
{
    // The longer side is brought down to 512 and the ratio kept: 2000 × 1000 is scaled by 0.256 to
    // 512 × 256. Images already within 512 keep their size and are not enlarged.
    const struct {
        QSize source, expected;
    } cases[] = {
        {{300, 200}, {300, 200}},
        {{512, 512}, {512, 512}},
        {{2000, 1000}, {512, 256}},
        {{600, 1200}, {256, 512}},
    };
    for (const auto& c : cases) {
        QImage art(c.source, QImage::Format_RGB32);
        art.fill(QColor(200, 40, 40));
        // JPEG is lossy, so only the sizes are compared.
        for (const char* format : {"PNG", "JPEG"}) {
            const std::optional<QImage> read = V5LecturePochette::depuis(encode(art, format));
            ASSERT_TRUE(read) << format;
            EXPECT_EQ(read->size(), c.expected) << format << " " << c.source.width();
        }
    }
}

}  // namespace
