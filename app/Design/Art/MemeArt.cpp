/*
 * Paints a set of small pictures with QPainter and saves them as PNG files. Each picture is a
 * function that draws on a square of 100 by 100 units, and drawings ties these functions to their
 * names. draw looks a name up, scales a transparent image to that square and runs the function;
 * writeAll does this for each entry of names. Some pictures hold text, so a QGuiApplication must
 * exist before they are drawn.
 */
#include "MemeArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// A warm, muted set shared by every picture so they read as one family.
const QColor kInk(0x3D3327);
// QColor ignores the alpha byte of a plain QRgb number, so these six-digit values come out opaque.
const QColor kGold(0xE8A844);
const QColor kGreen(0x6BB88C);
const QColor kBlue(0x619EE6);
const QColor kRose(0xE07385);
const QColor kCream(0xF5EFE4);
const QColor kGrey(0x9A9187);
const QColor kSky(0xCFE3F5);

// The width is in drawing units and scales with the picture: 2.4 comes to about 6 pixels at side
// 256. The brush is left as it was.
void pen(QPainter& p, double width = 2.4) { p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }

void trophee(QPainter& p)
{
    pen(p);
    p.setBrush(kGold);
    QPainterPath cup;
    cup.moveTo(30, 20);
    cup.lineTo(70, 20);
    cup.cubicTo(70, 48, 60, 58, 50, 60);
    cup.cubicTo(40, 58, 30, 48, 30, 20);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 90 and spanning 180 gives the left half of the oval; the next line starts at -90 for the
    // right half.
    p.drawArc(QRectF(18, 24, 16, 18), 90 * 16, 180 * 16);
    p.drawArc(QRectF(66, 24, 16, 18), -90 * 16, 180 * 16);
    p.setBrush(kGold);
    p.drawRect(QRectF(46, 60, 8, 14));
    p.drawRoundedRect(QRectF(34, 74, 32, 8), 2, 2);
}

void calendrier(QPainter& p)
{
    pen(p);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(22, 24, 56, 56), 6, 6);
    p.setBrush(kRose);
    // Shares the page's left, top and width, so it must be painted after the page to cover its
    // upper band.
    p.drawRoundedRect(QRectF(22, 24, 56, 14), 6, 6);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(36, 22), 3, 3);
    p.drawEllipse(QPointF(64, 22), 3, 3);
    p.setPen(QPen(kGreen, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(36, 58), QPointF(46, 68), QPointF(66, 46)}));
}

void gateau(QPainter& p)
{
    pen(p);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(22, 50, 56, 28), 4, 4);
    p.setBrush(kRose);
    QPainterPath icing;
    icing.moveTo(22, 56);
    // Seven scallops, each 8 units wide, run from x 22 to 30 + 6 * 8 = 78, the full width of the
    // cake. Changing the count or the step breaks that fit.
    for (int i = 0; i < 7; ++i) icing.quadTo(26 + i * 8, 64, 30 + i * 8, 56);
    icing.lineTo(78, 50);
    icing.lineTo(22, 50);
    icing.closeSubpath();
    p.drawPath(icing);
    p.setBrush(kBlue);
    p.drawRect(QRectF(47, 30, 6, 20));
    p.setBrush(kGold);
    QPainterPath flame;
    flame.moveTo(50, 16);
    flame.cubicTo(56, 22, 54, 28, 50, 28);
    flame.cubicTo(46, 28, 44, 22, 50, 16);
    p.drawPath(flame);
}

void sieste(QPainter& p)
{
    pen(p);
    p.setBrush(kSky);
    p.drawRoundedRect(QRectF(16, 56, 68, 22), 10, 10);
    p.setBrush(kGold);
    QPainterPath moon;
    moon.addEllipse(QPointF(40, 34), 16, 16);
    QPainterPath bite;
    bite.addEllipse(QPointF(48, 28), 14, 14);
    // The crescent is one path with the second circle cut out, so its outline follows the inner
    // curve and the ground stays transparent there.
    p.drawPath(moon.subtracted(bite));
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QPointF(62, 36), QStringLiteral("z"));
    font.setPixelSize(16);
    // The painter keeps its own copy of the font, so the new size counts only after it is set
    // again.
    p.setFont(font);
    p.drawText(QPointF(70, 26), QStringLiteral("Z"));
}

void soucoupe(QPainter& p)
{
    pen(p);
    p.setBrush(kSky);
    // Half a turn from three o'clock leaves the upper half, with its flat side at y 42, level with
    // the top of the ellipse painted next.
    p.drawChord(QRectF(34, 26, 32, 32), 0, 180 * 16);
    p.setBrush(kGrey);
    p.drawEllipse(QRectF(14, 42, 72, 16));
    p.setBrush(kGold);
    for (const double x : {30.0, 50.0, 70.0}) p.drawEllipse(QPointF(x, 50), 3, 3);
    p.setPen(QPen(kGold, 1.5, Qt::DashLine));
    p.drawLine(QPointF(40, 60), QPointF(32, 84));
    p.drawLine(QPointF(60, 60), QPointF(68, 84));
}

void bombe(QPainter& p)
{
    pen(p);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(46, 58), 24, 24);
    p.setBrush(kGrey);
    p.drawRect(QRectF(56, 30, 10, 10));
    p.setBrush(Qt::NoBrush);
    QPainterPath fuse;
    fuse.moveTo(61, 30);
    fuse.quadTo(64, 18, 74, 18);
    p.drawPath(fuse);
    p.setPen(QPen(kGold, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        // Six rays, 60 degrees apart, each from radius 4 to radius 9 around (76, 16); the first
        // runs from (80, 16) to (85, 16).
        const double a = i * std::numbers::pi / 3;
        p.drawLine(QPointF(76 + 4 * std::cos(a), 16 + 4 * std::sin(a)),
                   QPointF(76 + 9 * std::cos(a), 16 + 9 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(38, 50), 6, 4);
}

void crayon(QPainter& p)
{
    // Moving the origin first makes the turn happen about the centre of the square, and the shapes
    // below use coordinates around (0, 0). Negative angles turn counter-clockwise, so the tip at
    // (32, 0) ends up at the upper right, near (74.5, 29.4).
    p.translate(50, 50);
    p.rotate(-40);
    pen(p);
    p.setBrush(kGold);
    p.drawRect(QRectF(-30, -7, 44, 14));
    p.setBrush(kRose);
    p.drawRoundedRect(QRectF(-40, -7, 10, 14), 3, 3);
    p.setBrush(kCream);
    p.drawPolygon(QPolygonF({QPointF(14, -7), QPointF(32, 0), QPointF(14, 7)}));
    p.setBrush(kInk);
    // The half-height 2.3 keeps this small tip on the slanted sides of the cream triangle: 6 units
    // back from the point, 6 * 7 / 18 is about 2.3.
    p.drawPolygon(QPolygonF({QPointF(26, -2.3), QPointF(32, 0), QPointF(26, 2.3)}));
}

void enveloppe(QPainter& p)
{
    pen(p);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(18, 30, 64, 42), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(18, 32), QPointF(50, 56), QPointF(82, 32)}));
    p.setBrush(kRose);
    p.drawEllipse(QPointF(78, 30), 9, 9);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The box is the bounding square of the badge (centre 78, 30, radius 9), so centring the text
    // in it centres it on the disc.
    p.drawText(QRectF(69, 21, 18, 18), Qt::AlignCenter, QStringLiteral("3"));
}

void oiseau(QPainter& p)
{
    pen(p);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(26, 36, 44, 34));
    p.drawEllipse(QPointF(66, 38), 12, 12);
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({QPointF(77, 36), QPointF(88, 40), QPointF(77, 43)}));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(68, 35), 2, 2);
    p.setBrush(kSky);
    QPainterPath wing;
    wing.moveTo(36, 50);
    wing.quadTo(46, 40, 56, 54);
    wing.quadTo(46, 60, 36, 50);
    p.drawPath(wing);
    p.drawLine(QPointF(42, 70), QPointF(40, 80));
    p.drawLine(QPointF(54, 70), QPointF(56, 80));
}

void reperes(QPainter& p)
{
    pen(p);
    p.setBrush(kSky);
    p.drawPolygon(QPolygonF({QPointF(14, 30), QPointF(38, 22), QPointF(62, 30), QPointF(86, 22), QPointF(86, 74),
                             QPointF(62, 82), QPointF(38, 74), QPointF(14, 82)}));
    p.setPen(QPen(kInk, 2, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath route;
    route.moveTo(28, 66);
    route.cubicTo(40, 40, 58, 70, 70, 44);
    p.drawPath(route);
    // Back to the solid line, or the pins would be outlined with the dashes of the route.
    pen(p);
    // Each pin is built from offsets to its point, with the tip 6 units below: (28, 62) puts the
    // tip at (28, 68), just under the start of the route. Move a pin and the route has to move
    // too.
    for (const auto& [point, colour] : {std::pair{QPointF(28, 62), kGreen}, std::pair{QPointF(70, 40), kRose}}) {
        p.setBrush(colour);
        QPainterPath pin;
        pin.moveTo(point + QPointF(0, 6));
        pin.cubicTo(point + QPointF(-9, -6), point + QPointF(-6, -16), point + QPointF(0, -16));
        pin.cubicTo(point + QPointF(6, -16), point + QPointF(9, -6), point + QPointF(0, 6));
        p.drawPath(pin);
    }
}

void tirelire(QPainter& p)
{
    pen(p);
    p.setBrush(kRose);
    p.drawEllipse(QRectF(20, 34, 56, 40));
    p.drawEllipse(QRectF(70, 46, 12, 14));
    p.drawRect(QRectF(30, 70, 8, 10));
    p.drawRect(QRectF(58, 70, 8, 10));
    p.drawPolygon(QPolygonF({QPointF(30, 38), QPointF(34, 26), QPointF(42, 35)}));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(62, 46), 2, 2);
    p.drawRoundedRect(QRectF(40, 36, 14, 3), 1.5, 1.5);
    p.setBrush(kGold);
    // Centred on x 47, the middle of the slot (40 + 14 / 2), so that the coin hangs right above
    // it.
    p.drawEllipse(QPointF(47, 24), 7, 7);
}

void baleine(QPainter& p)
{
    pen(p);
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(16, 58);
    body.cubicTo(16, 36, 56, 34, 70, 50);
    body.lineTo(84, 40);
    body.lineTo(80, 58);
    body.lineTo(86, 70);
    body.lineTo(70, 62);
    body.cubicTo(56, 76, 16, 76, 16, 58);
    p.drawPath(body);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(28, 54), 2, 2);
    p.setPen(QPen(kSky, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36, 38), QPointF(36, 26));
    p.drawLine(QPointF(36, 28), QPointF(30, 20));
    p.drawLine(QPointF(36, 28), QPointF(42, 20));
}

void peche(QPainter& p)
{
    pen(p);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(50, 10), QPointF(50, 38));
    // From 180 degrees, half a turn counter-clockwise passes through the bottom, which gives the
    // lower half of the circle. The fish is painted later and covers part of it.
    p.drawArc(QRectF(44, 34, 12, 12), 180 * 16, 180 * 16);
    p.setBrush(kGreen);
    QPainterPath fish;
    fish.moveTo(50, 44);
    fish.cubicTo(66, 52, 66, 70, 50, 78);
    fish.cubicTo(34, 70, 34, 52, 50, 44);
    p.drawPath(fish);
    p.drawPolygon(QPolygonF({QPointF(50, 76), QPointF(42, 88), QPointF(58, 88)}));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(46, 54), 2, 2);
}

void courbe(QPainter& p)
{
    pen(p, 2);
    p.drawLine(QPointF(18, 82), QPointF(84, 82));
    p.drawLine(QPointF(18, 82), QPointF(18, 16));
    p.setBrush(kSky);
    p.setPen(Qt::NoPen);
    // Top and height change by the same 10 units, so each bar stands on the axis: 70 + 12 = 82 for
    // the first, 40 + 42 = 82 for the last.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(26 + i * 14, 70 - i * 10, 8, 12 + i * 10));
    p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(24, 70), QPointF(40, 60), QPointF(54, 64), QPointF(76, 30)}));
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    // The triangle covers the end of the line at (76, 30), so it has to move along with that
    // point.
    p.drawPolygon(QPolygonF({QPointF(80, 22), QPointF(82, 36), QPointF(70, 30)}));
}

const std::map<QString, std::function<void(QPainter&)>>& drawings()
{
    // Built on the first call and shared afterwards. A new picture needs its function and a row
    // here; the key also becomes the file name.
    static const std::map<QString, std::function<void(QPainter&)>> table = {
        {QStringLiteral("trophee"), trophee},   {QStringLiteral("calendrier"), calendrier},
        {QStringLiteral("gateau"), gateau},     {QStringLiteral("sieste"), sieste},
        {QStringLiteral("soucoupe"), soucoupe}, {QStringLiteral("bombe"), bombe},
        {QStringLiteral("crayon"), crayon},     {QStringLiteral("enveloppe"), enveloppe},
        {QStringLiteral("oiseau"), oiseau},     {QStringLiteral("reperes"), reperes},
        {QStringLiteral("tirelire"), tirelire}, {QStringLiteral("baleine"), baleine},
        {QStringLiteral("peche"), peche},       {QStringLiteral("courbe"), courbe},
    };
    return table;
}

}  // namespace

QStringList MemeArt::names()
{
    QStringList list;
    // The map is sorted by key, so the list starts with baleine and bombe, whatever the order of
    // the rows in the table.
    for (const auto& [name, drawing] : drawings()) list << name;
    return list;
}

QImage MemeArt::draw(const QString& name, int side)
{
    const auto found = drawings().find(name);
    if (found == drawings().end()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 100 units onto the image: at side 256 one unit is 2.56 pixels. It must come before
    // the drawing runs, since each function counts in units.
    painter.scale(side / 100.0, side / 100.0);
    found->second(painter);
    // Painting has to be finished before the image is handed out, while the painter still points
    // at it.
    painter.end();
    return image;
}

bool MemeArt::writeAll(const QString& folder, int side)
{
    bool ok = true;
    // The save stands to the left of && ok, so one failure does not stop the remaining pictures
    // from being written. The folder must already exist, as save does not create it.
    for (const QString& name : names())
        ok = draw(name, side).save(folder + u'/' + name + QStringLiteral(".png"), "PNG") && ok;
    return ok;
}
