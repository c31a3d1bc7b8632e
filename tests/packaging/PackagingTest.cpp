// What the package's files say of the programs: each command's --help is the text of its manual's source, the
// diagnostic client's list of selectors is the protocol's, and the icon's SVG is the mark its pictures show.

#include "OrvanelAgentProtocol.h"
#include "orvanel-agentctl-usage.h"
#include "orvanel-defaults-usage.h"
#include "orvanel-startup-admin-usage.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

const QString kBin = QString::fromUtf8(ORVANEL_BIN_DIR);
const QString kIcons = QString::fromUtf8(ORVANEL_PACKAGE_FILES) + QStringLiteral("/icons/hicolor");

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PKEXEC_UID"));
    process.setProcessEnvironment(environment);
    process.start(kBin + u'/' + program, arguments);
    if (!process.waitForFinished(20000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// --help and -h print the manual source's usage and nothing else; a command line that is no use of the program
// prints it on the error output, with the program's usage status.
TEST(CommandUsage, EachProgramPrintsItsManualsUsage)
{
    struct Case {
        const char* program;
        const char* usage;
        QStringList misuse;
        int misuseStatus;
    };
    const Case cases[] = {
        {"orvanel-defaults", kOrvanelDefaultsUsage, {QStringLiteral("lire")}, 2},
        {"orvanel-agentctl", kOrvanelAgentctlUsage, {QStringLiteral("nothing-of-the-kind")}, 64},
        {"orvanel-startup-admin", kOrvanelStartupAdminUsage, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        for (const char* option : {"--help", "-h"}) {
            SCOPED_TRACE(option);
            const Outcome asked = run(QString::fromUtf8(c.program), {QString::fromUtf8(option)});
            EXPECT_EQ(asked.status, 0);
            EXPECT_EQ(asked.out, c.usage);
            EXPECT_EQ(asked.err, "");
        }
        EXPECT_TRUE(std::string(c.usage).starts_with(std::string("usage : ") + c.program + " "));
        if (c.misuseStatus < 0) continue;
        const Outcome misused = run(QString::fromUtf8(c.program), c.misuse);
        EXPECT_EQ(misused.status, c.misuseStatus);
        EXPECT_NE(misused.err.find(c.usage), std::string::npos) << misused.err;
    }
    // The privileged program does nothing for --help that it would do for a gesture: no PKEXEC_UID needed, and
    // without one every gesture is refused.
    const Outcome refused = run(QStringLiteral("orvanel-startup-admin"),
                                {QStringLiteral("enable"), QStringLiteral("daemon"), QStringLiteral("x.service")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "refusé : PKEXEC_UID absent\n");
}

// The selectors the diagnostic client's usage lists, by number, name and arguments, are the protocol's.
TEST(CommandUsage, TheClientsSelectorsAreTheProtocols)
{
    const std::string usage = kOrvanelAgentctlUsage;
    const auto words = [](WireType type) {
        switch (type) {
        case WireType::integer: return "ENTIER";
        case WireType::float64: return "NOMBRE";
        case WireType::bytes: return "JSON";
        case WireType::text: return "TEXTE";
        case WireType::boolean: return "BOOLÉEN";
        }
        return "";
    };
    std::size_t listed = 0;
    for (std::uint8_t n = 1; n <= kAgentSelectorCount; ++n) {
        const AgentSelectorInfo info = *agentSelectorInfo(n);
        std::string line = std::to_string(n);
        line.resize(3, ' ');
        line = "\n    " + line + std::string(info.name);
        for (std::uint8_t i = 0; i < info.argumentCount; ++i) line += std::string(" ") + words(info.arguments[i]);
        line += "\n";
        EXPECT_NE(usage.find(line), std::string::npos) << line;
        listed += usage.find(line) != std::string::npos;
    }
    // Nothing listed beyond them: a numbered line is one of theirs.
    std::size_t lines = 0;
    for (std::size_t at = usage.find("\n    "); at != std::string::npos; at = usage.find("\n    ", at + 1))
        lines += std::isdigit(static_cast<unsigned char>(usage[at + 5])) ? 1 : 0;
    EXPECT_EQ(lines, listed);
    EXPECT_EQ(listed, std::size_t{kAgentSelectorCount});
}

QImage rendered(QSvgRenderer& svg, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return image;
}

// The SVG drawn at a theme size gives the picture of that size: the same parts, colours and places. A path written
// wrong (a curve's points out of order, a figure left open, the parts in another order) shows as pixels apart.
TEST(ApplicationIcon, TheSvgIsThePicturesMark)
{
    QSvgRenderer svg(kIcons + QStringLiteral("/scalable/apps/com.orvanel.app.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 100, 100));
    for (const int side : {48, 256}) {
        SCOPED_TRACE(side);
        const QImage png(kIcons + QStringLiteral("/%1x%1/apps/com.orvanel.app.png").arg(side));
        ASSERT_EQ(png.size(), QSize(side, side));
        const QImage drawn = rendered(svg, side).convertToFormat(QImage::Format_ARGB32);
        const QImage picture = png.convertToFormat(QImage::Format_ARGB32);
        int apart = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = drawn.pixel(x, y), b = picture.pixel(x, y);
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                apart += difference > 48 ? 1 : 0;  // antialiased edges may differ a little
            }
        EXPECT_LE(apart, side / 4) << "pixels apart";
        // The mark on a clear ground: the corners are empty, the face's middle is its light colour, the pupils dark.
        const auto at = [&](double x, double y) {
            return picture.pixelColor(int(x * side / 100), int(y * side / 100));
        };
        EXPECT_EQ(at(1, 99).alpha(), 0);
        EXPECT_EQ(at(50, 88).rgb(), QColor(0xDD8A13).rgb());
        EXPECT_EQ(at(33, 49).rgb(), QColor(0x15171A).rgb());
        EXPECT_EQ(at(20, 20).rgb(), QColor(0xA86508).rgb());
    }
}

}  // namespace
