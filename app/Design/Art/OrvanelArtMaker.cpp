// Draws the program's own pictures at build time: the publisher monogram tiles (PublisherLogos/<name>.png), the
// mascot owl's animated GIFs (mascot/orvanel-animated-<variant>-<size>.gif), its still owl (mascot/orvanel-mono-22.png,
// 22 points at twice the pixels) and the end-of-timer illustrations
// (Memes/<name>.png). Usage:
//   OrvanelArtMaker <output folder> <letter font file>
// Everything is drawn from code: no outside artwork or marks.

#include "GifWriter.h"
#include "MemeArt.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
struct Tile {
    const char* name;
    const char* letter;
    QRgb ground;
};
// Muted grounds, told apart by hue only; the letter is the publisher's initial.
constexpr Tile kTiles[] = {
    {"adguard", "A", 0x3F7D5A},   {"macpaw", "M", 0x5A5F73},     {"nordvpn", "N", 0x3E5C8A},
    {"protonvpn", "P", 0x5D4E8C}, {"obsstudio", "O", 0x44474F},  {"tailscale", "T", 0x4A4F57},
    {"google", "G", 0x4F6FA8},    {"cloudflare", "C", 0xB8702F}, {"anthropic", "A", 0x9A6B4F},
    {"setapp", "S", 0x7A4F8C},
};

bool writeTile(const QString& folder, const Tile& tile, const QString& family)
{
    constexpr int side = 128;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(4, 4, side - 8, side - 8), 26, 26);
    painter.fillPath(square, QColor::fromRgb(tile.ground));
    painter.setPen(QColor(255, 255, 255, 235));
    QFont font(family);
    font.setPixelSize(70);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QString::fromLatin1(tile.letter));
    painter.end();
    return image.save(folder + u'/' + QString::fromLatin1(tile.name) + QStringLiteral(".png"), "PNG");
}

struct OwlColours {
    QColor body, belly, face, eye, pupil, beak, outline;
};
// The light variant is drawn for light grounds (dark ink), the dark one for dark grounds.
const OwlColours kLight{QColor(0x6B5A45), QColor(0xE8D9BF), QColor(0xF3EBDC), QColor(0xFFFFFF),
                        QColor(0x1A1714), QColor(0xE89A2B), QColor(0x3D3327)};
const OwlColours kDark{QColor(0xB6AD9C), QColor(0x5E574B), QColor(0x2A251E), QColor(0xF5F1E8),
                       QColor(0x15120D), QColor(0xF4AD3F), QColor(0xF5F1E8)};
constexpr int kFrames = 12;

QList<QColor> paletteOf(const OwlColours& c)
{
    const QList<QColor> base{c.body, c.belly, c.face, c.eye, c.pupil, c.beak, c.outline};
    QList<QColor> palette = base;
    // Blends between every pair keep the antialiased edges smooth inside the 256-colour table.
    for (int i = 0; i < base.size(); ++i)
        for (int j = i + 1; j < base.size(); ++j)
            for (const double t : {0.25, 0.5, 0.75})
                palette << QColor::fromRgbF(float(base[i].redF() * (1 - t) + base[j].redF() * t),
                                            float(base[i].greenF() * (1 - t) + base[j].greenF() * t),
                                            float(base[i].blueF() * (1 - t) + base[j].blueF() * t));
    return palette;
}

// One frame of the owl thinking: it bobs, looks from side to side and blinks once per loop.
QImage owlFrame(int side, int frame, const OwlColours& c)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    const double phase = 2 * std::numbers::pi * frame / kFrames;
    p.translate(0, 2.0 * std::sin(phase));
    p.setPen(QPen(c.outline, 2.2));

    QPainterPath body;  // ears, head and body in one outline
    body.moveTo(22, 30);
    body.lineTo(26, 10);
    body.lineTo(40, 22);
    body.quadTo(50, 19, 60, 22);
    body.lineTo(74, 10);
    body.lineTo(78, 30);
    body.cubicTo(90, 50, 86, 86, 50, 92);
    body.cubicTo(14, 86, 10, 50, 22, 30);
    body.closeSubpath();
    p.setBrush(c.body);
    p.drawPath(body);

    p.setBrush(c.belly);
    p.drawEllipse(QRectF(32, 54, 36, 34));
    p.setPen(QPen(c.outline, 1.6));
    for (int row = 0; row < 2; ++row)  // feather marks
        for (int i = 0; i < 3; ++i) p.drawArc(QRectF(37 + i * 9 + row * 4.5, 62 + row * 9, 7, 6), 200 * 16, 140 * 16);

    p.setPen(QPen(c.outline, 2.0));
    p.setBrush(c.face);
    p.drawEllipse(QRectF(24, 28, 26, 26));
    p.drawEllipse(QRectF(50, 28, 26, 26));
    const bool blinking = frame == kFrames / 2;
    const double look = 3.5 * std::sin(phase);
    for (const double cx : {37.0, 63.0}) {
        if (blinking) {
            p.setPen(QPen(c.pupil, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(cx - 7, 41), QPointF(cx + 7, 41));
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c.eye);
        p.drawEllipse(QPointF(cx, 41), 9, 9);
        p.setBrush(c.pupil);
        p.drawEllipse(QPointF(cx + look, 42), 4.6, 4.6);
    }
    p.setPen(QPen(c.outline, 1.4));
    p.setBrush(c.beak);
    QPainterPath beak;
    beak.moveTo(45, 50);
    beak.lineTo(55, 50);
    beak.lineTo(50, 60);
    beak.closeSubpath();
    p.drawPath(beak);
    p.end();
    return image;
}

bool writeOwl(const QString& folder, const QString& variant, int side, const OwlColours& colours)
{
    QList<QImage> frames;
    for (int i = 0; i < kFrames; ++i) frames << owlFrame(side, i, colours);
    QFile file(folder + QStringLiteral("/orvanel-animated-%1-%2.gif").arg(variant).arg(side));
    return file.open(QIODevice::WriteOnly) && file.write(GifWriter::write(frames, paletteOf(colours), 9)) > 0;
}
// The still owl of the tray item: the resting frame in one ink, its eyes open through it, so whoever shows it can
// tint it like a symbol.
bool writeStillOwl(const QString& folder, int side)
{
    const QColor ink(Qt::black);
    QImage image = owlFrame(side, 0, OwlColours{ink, ink, ink, ink, ink, ink, ink});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const double cx : {37.0, 63.0}) {
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(cx, 41), 9, 9);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawEllipse(QPointF(cx, 42), 4.6, 4.6);
    }
    p.end();
    return image.save(folder + QStringLiteral("/orvanel-mono-%1.png").arg(side / 2), "PNG");
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: OrvanelArtMaker <output folder> <letter font file>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int font = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
    if (font < 0) {
        std::fprintf(stderr, "cannot load %s\n", argv[2]);
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);
    bool ok = QDir().mkpath(out + QStringLiteral("/PublisherLogos")) && QDir().mkpath(out + QStringLiteral("/mascot"));
    for (const Tile& tile : kTiles) ok = writeTile(out + QStringLiteral("/PublisherLogos"), tile, family) && ok;
    const QString mascot = out + QStringLiteral("/mascot");
    for (const int side : {128, 256}) {
        ok = writeOwl(mascot, QStringLiteral("light"), side, kLight) && ok;
        ok = writeOwl(mascot, QStringLiteral("dark"), side, kDark) && ok;
    }
    ok = writeOwl(mascot, QStringLiteral("dark"), 44, kDark) && ok;
    ok = writeStillOwl(mascot, 44) && ok;
    ok = QDir().mkpath(out + QStringLiteral("/Memes")) && MemeArt::writeAll(out + QStringLiteral("/Memes"), 256) && ok;
    if (!ok) std::fprintf(stderr, "OrvanelArtMaker: a picture could not be written in %s\n", argv[1]);
    return ok ? 0 : 1;
}
