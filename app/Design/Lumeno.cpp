#include "Lumeno.h"

#include "CountText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Lumeno {
namespace {
QColor warm(double r, double g, double b, double opacity) { return QColor::fromRgbF(r, g, b, opacity); }
QColor black(double opacity) { return QColor::fromRgbF(0, 0, 0, opacity); }
}  // namespace

std::array<CardShadow, 2> shadowRest(bool isDark)
{
    if (isDark) return {{{black(0.40), 1, 1}, {black(0.45), 17, 10}}};
    return {{{warm(0.24, 0.16, 0.06, 0.03), 1, 1}, {warm(0.27, 0.20, 0.08, 0.05), 14, 8}}};
}

std::array<CardShadow, 2> shadowHover(bool isDark)
{
    if (isDark) return {{{black(0.45), 3, 2}, {black(0.55), 22, 15}}};
    return {{{warm(0.24, 0.16, 0.06, 0.05), 2, 2}, {warm(0.27, 0.20, 0.08, 0.09), 20, 13}}};
}

ScanLoaderTexts scanLoaderTexts(const QString& title, std::optional<double> progress,
                                std::optional<std::pair<qint64, qint64>> counter, bool finished)
{
    ScanLoaderTexts texts;
    texts.title = finished ? QStringLiteral("Analyse terminée") : title;
    if (counter) {
        texts.counterDone = QString::number(counter->first);
        texts.counterRest = QStringLiteral(" / ") + QString::number(counter->second) +
                            (CountText::isPlural(counter->second) ? QStringLiteral(" apps") : QStringLiteral(" app"));
    } else {
        texts.counterRest = QStringLiteral("100 % local");
    }
    if (finished)
        texts.finishedMark = QStringLiteral("c'est prêt");
    else if (progress && std::isfinite(*progress))
        texts.percent = QString::number(static_cast<qint64>(std::round(*progress * 100))) + QStringLiteral(" %");
    return texts;
}

double scanLoaderFill(double progress)
{
    if (std::isnan(progress)) return 1;
    if (progress < 0) return 0;
    return progress < 1 ? progress : 1;
}

QString mascotImage(bool isDark, int side)
{
    return QStringLiteral("orvanel-animated-%1-%2").arg(isDark ? u"dark" : u"light").arg(side >= 256 ? 256 : 128);
}

QString bricolagePostScript(QFont::Weight weight)
{
    switch (weight) {
    case QFont::Black:
    case QFont::ExtraBold: return QStringLiteral("BricolageGrotesque-ExtraBold");
    case QFont::Bold: return QStringLiteral("BricolageGrotesque-Bold");
    case QFont::DemiBold: return QStringLiteral("BricolageGrotesque-SemiBold");
    case QFont::Medium: return QStringLiteral("BricolageGrotesque-Medium");
    default: return QStringLiteral("BricolageGrotesque-Regular");
    }
}

QFont::Weight weightOfFace(const QString& postScriptName)
{
    const qsizetype dash = postScriptName.indexOf(QLatin1Char('-'));
    if (familyOfFace(postScriptName).isEmpty() || dash < 0) return QFont::Normal;
    const QStringView face = QStringView(postScriptName).mid(dash + 1);
    if (face == u"Black") return QFont::Black;
    if (face == u"ExtraBold") return QFont::ExtraBold;
    if (face == u"Bold") return QFont::Bold;
    if (face == u"SemiBold") return QFont::DemiBold;
    if (face == u"Medium" || face == u"MediumItalic") return QFont::Medium;
    return QFont::Normal;
}

QString familyOfFace(const QString& postScriptName)
{
    if (postScriptName.startsWith(QLatin1String("BricolageGrotesque-"))) return QStringLiteral("Bricolage Grotesque");
    if (postScriptName.startsWith(QLatin1String("Archivo-"))) return QStringLiteral("Archivo");
    if (postScriptName.startsWith(QLatin1String("SplineSansMono-"))) return QStringLiteral("Spline Sans Mono");
    if (postScriptName.startsWith(QLatin1String("Fraunces-"))) return QStringLiteral("Fraunces");
    if (postScriptName.startsWith(QLatin1String("Newsreader-"))) return QStringLiteral("Newsreader");
    return {};
}

QString frauncesPostScript(QFont::Weight weight)
{
    return weight == QFont::Medium ? QStringLiteral("Fraunces-MediumItalic") : QStringLiteral("Fraunces-Italic");
}
}  // namespace Lumeno

namespace Workbench {
OKLCH::RGB OKLCH::linearSRGB() const
{
    const double angle = hue * std::numbers::pi / 180.0;
    const V5Color::Channels linear = V5Color::linearSRGB(lightness, chroma * std::cos(angle), chroma * std::sin(angle));
    return {linear.red, linear.green, linear.blue};
}

double OKLCH::clampedChannel(double linear)
{
    linear = std::min(linear, 1.0);
    if (linear < 0) linear = 0;  // NaN stays, and encodes to NaN
    return linear;
}

OKLCH::RGB OKLCH::sRGB() const
{
    const RGB linear = linearSRGB();
    return {V5Color::encodeChannel(clampedChannel(linear.r)), V5Color::encodeChannel(clampedChannel(linear.g)),
            V5Color::encodeChannel(clampedChannel(linear.b))};
}

std::uint32_t OKLCH::hex() const
{
    const RGB rgb = sRGB();
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255.0)); };
    return byte(rgb.r) << 16 | byte(rgb.g) << 8 | byte(rgb.b);
}

V5DynColor vezuda(OKLCH light, OKLCH dark) { return V5Color::dyn(light.hex(), dark.hex()); }

V5DynColor paperDeep()
{
    static const V5DynColor colour = vezuda({0.928, 0.012, 80}, {0.188, 0.012, 70});
    return colour;
}
V5DynColor paper()
{
    static const V5DynColor colour = vezuda({0.962, 0.012, 85}, {0.185, 0.013, 70});
    return colour;
}
V5DynColor paperWarm()
{
    static const V5DynColor colour = vezuda({0.978, 0.016, 82}, {0.265, 0.015, 72});
    return colour;
}
V5DynColor hairline()
{
    static const V5DynColor colour = vezuda({0.86, 0.012, 75}, {0.36, 0.012, 72});
    return colour;
}
V5DynColor inkFaint()
{
    static const V5DynColor colour = vezuda({0.52, 0.014, 70}, {0.58, 0.012, 75});
    return colour;
}
V5DynColor paperCool()
{
    static const V5DynColor colour = vezuda({0.948, 0.009, 230}, {0.245, 0.01, 250});
    return colour;
}
V5DynColor reliefTop()
{
    static const V5DynColor colour = vezuda({0.998, 0.014, 82}, {0.3, 0.015, 72});
    return colour;
}
V5DynColor reliefBottom()
{
    static const V5DynColor colour = vezuda({0.966, 0.016, 82}, {0.248, 0.015, 72});
    return colour;
}
V5DynColor ink()
{
    static const V5DynColor colour = vezuda({0.275, 0.015, 60}, {0.92, 0.012, 82});
    return colour;
}
V5DynColor inkSoft()
{
    static const V5DynColor colour = vezuda({0.46, 0.014, 65}, {0.74, 0.012, 78});
    return colour;
}
V5DynColor hairlineSoft()
{
    static const V5DynColor colour = vezuda({0.9, 0.01, 78}, {0.3, 0.012, 72});
    return colour;
}
V5DynColor ochre()
{
    static const V5DynColor colour = vezuda({0.7, 0.16, 60}, {0.76, 0.15, 65});
    return colour;
}
V5DynColor ochreDeep()
{
    static const V5DynColor colour = vezuda({0.6, 0.15, 55}, {0.72, 0.15, 62});
    return colour;
}
V5DynColor ochreWash()
{
    static const V5DynColor colour = vezuda({0.93, 0.045, 70}, {0.32, 0.05, 65});
    return colour;
}
V5DynColor onOchre()
{
    static const V5DynColor colour = vezuda({0.22, 0.03, 60}, {0.18, 0.02, 60});
    return colour;
}
V5DynColor dataBlue()
{
    static const V5DynColor colour = vezuda({0.45, 0.085, 250}, {0.7, 0.09, 248});
    return colour;
}
V5DynColor dataBlueWash()
{
    static const V5DynColor colour = vezuda({0.93, 0.04, 250}, {0.32, 0.06, 252});
    return colour;
}
V5DynColor signalGood()
{
    static const V5DynColor colour = vezuda({0.58, 0.108, 152}, {0.7, 0.115, 152});
    return colour;
}
V5DynColor signalGoodWash()
{
    static const V5DynColor colour = vezuda({0.922, 0.048, 152}, {0.31, 0.06, 152});
    return colour;
}
V5DynColor signalGoodInk()
{
    static const V5DynColor colour = vezuda({0.47, 0.11, 152}, {0.7, 0.115, 152});
    return colour;
}
V5DynColor signalHot()
{
    static const V5DynColor colour = vezuda({0.565, 0.138, 36}, {0.675, 0.13, 38});
    return colour;
}
V5DynColor scoreCalm()
{
    static const V5DynColor colour = vezuda({0.45, 0.085, 250}, {0.7, 0.09, 248});
    return colour;
}
V5DynColor scoreWarm()
{
    static const V5DynColor colour = vezuda({0.66, 0.13, 75}, {0.74, 0.12, 78});
    return colour;
}
V5DynColor scoreHot()
{
    static const V5DynColor colour = vezuda({0.58, 0.15, 45}, {0.68, 0.15, 45});
    return colour;
}

QString archivoPostScript(QFont::Weight weight)
{
    switch (weight) {
    case QFont::Black: return QStringLiteral("Archivo-Black");
    case QFont::ExtraBold: return QStringLiteral("Archivo-ExtraBold");
    case QFont::Bold: return QStringLiteral("Archivo-Bold");
    case QFont::DemiBold: return QStringLiteral("Archivo-SemiBold");
    case QFont::Medium: return QStringLiteral("Archivo-Medium");
    default: return QStringLiteral("Archivo-Regular");
    }
}

QString splineLumenoPostScript(QFont::Weight weight)
{
    switch (weight) {
    case QFont::Black:
    case QFont::ExtraBold:
    case QFont::Bold: return QStringLiteral("SplineSansMono-Bold");
    case QFont::DemiBold: return QStringLiteral("SplineSansMono-SemiBold");
    case QFont::Medium: return QStringLiteral("SplineSansMono-Medium");
    default: return QStringLiteral("SplineSansMono-Regular");
    }
}
}  // namespace Workbench

namespace OrvanelColors {
std::uint32_t inAppearance(std::uint32_t colour, bool isDark)
{
    if (!isDark) return colour;
    static constexpr std::pair<std::uint32_t, std::uint32_t> kPairs[] = {
        {vCBg, Dark::vCBg},       {vCCard, Dark::vCCard},     {vCBorder, Dark::vCBorder}, {vCBorder2, Dark::vCBorder2},
        {vCRow, Dark::vCRow},     {vCHover, Dark::vCHover},   {vCText, Dark::vCText},     {vCText2, Dark::vCText2},
        {vCMuted, Dark::vCMuted}, {vCAccent, Dark::vCAccent}, {vCOk, Dark::vCOk},         {vCWarn, Dark::vCWarn},
        {vCCrit, Dark::vCCrit},   {vCViolet, Dark::vCViolet},
    };
    for (const auto& [light, dark] : kPairs)
        if (light == colour) return dark;
    return colour;
}
}  // namespace OrvanelColors
