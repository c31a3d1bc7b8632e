// Writes the installed files that the product's own code draws or words, from that code: the application's icon in
// the icon theme's sizes and as SVG (the brand mark, V5BrandMarkTrace), and the agent's user unit (agentUnitText).
//   OrvanelPackageFiles <folder> <agent program>
// <folder>/icons/hicolor/<N>x<N>/apps/com.orvanel.app.png, <folder>/icons/hicolor/scalable/apps/com.orvanel.app.svg
// and <folder>/orvanel-agent.service, whose ExecStart is <agent program>. Exit status 0 when every file is written.

#include "Desktop/AgentUnitText.h"
#include "V5BrandMarkTrace.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// A coordinate as SVG writes it: at most three decimals, no trailing zeros.
QString number(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

// The SVG path data of `path`: its moves, lines and cubic curves, each closed figure closed.
QString pathData(const QPainterPath& path)
{
    QStringList parts;
    QPointF start;
    QPointF last;
    const auto close = [&] {
        if (!parts.isEmpty() && last == start) parts << QStringLiteral("Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            close();
            start = element;
            parts << QStringLiteral("M%1 %2").arg(number(element.x), number(element.y));
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L%1 %2").arg(number(element.x), number(element.y));
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element second = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(element.x), number(element.y), number(second.x), number(second.y), number(end.x),
                              number(end.y));
            i += 2;
            last = end;
            continue;
        }
        case QPainterPath::CurveToDataElement: break;  // read with its curve
        }
        last = element;
    }
    close();
    return parts.join(u' ');
}

QByteArray iconSvg()
{
    const V5BrandMarkTrace trace = V5BrandMarkTrace::make();
    const V5BrandMarkPalette colours = V5BrandMarkPalette::forAppearance(false);
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n";
    // In the order the view paints them, each over the ones before.
    const std::pair<const QPainterPath*, QColor> parts[] = {{&trace.oreilles, colours.ears},
                                                            {&trace.visage, colours.face},
                                                            {&trace.yeux, colours.eyes},
                                                            {&trace.pupilles, colours.pupils},
                                                            {&trace.bec, colours.beak}};
    for (const auto& [path, colour] : parts)
        svg += QStringLiteral("  <path fill=\"%1\" fill-rule=\"evenodd\" d=\"%2\"/>\n")
                   .arg(colour.name(), pathData(*path))
                   .toUtf8();
    svg += "</svg>\n";
    return svg;
}

bool save(const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(file.section(u'/', 0, -2))) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes);
    return out.commit();
}

bool savePng(const QString& file, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBrandMark(painter, side, side, false);
    painter.end();
    return QDir().mkpath(file.section(u'/', 0, -2)) && image.save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    // No window: the painting needs the font and image machinery alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: OrvanelPackageFiles <folder> <agent program>\n");
        return 64;
    }
    const QString folder = arguments[1];
    const QString icons = folder + QStringLiteral("/icons/hicolor");
    bool done = save(icons + QStringLiteral("/scalable/apps/com.orvanel.app.svg"), iconSvg());
    for (const int side : kSizes)
        done = savePng(icons + QStringLiteral("/%1x%1/apps/com.orvanel.app.png").arg(side), side) && done;
    done = save(folder + QStringLiteral("/orvanel-agent.service"), agentUnitText(arguments[2].toStdString())) && done;
    if (!done) std::fprintf(stderr, "OrvanelPackageFiles: a file of %s could not be written\n", qPrintable(folder));
    return done ? 0 : 1;
}
