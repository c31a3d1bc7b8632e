/*
 * Builds the design's fonts from fixed pixel sizes and the label styles on top of them. Text fonts
 * go through lato(), and the label variants through labelIn(), differing only in colour.
 * installFaces() has to run before the fonts it registers can be matched by family name.
 */
#include "V5Type.h"

#include "V5Tokens.h"

#include <QFontDatabase>

#include <algorithm>

namespace {
QFont lato(double pixels, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(V5Type::kTextFamily));
    // The cast drops any fraction, which costs nothing with the whole sizes used here.
    font.setPixelSize(int(pixels));
    font.setWeight(weight);
    return font;
}

// Indexed by Metric, so the order is that of the enum and not of size: consoleUnit comes last with
// 20.
constexpr std::array<double, 8> kMetricSizes{12, 17, 24, 34, 46, 88, 72, 20};
constexpr std::array<int, 10> kHudSizes{10, 11, 12, 13, 14, 15, 16, 17, 19, 20};
}  // namespace

namespace V5Type {
QFont title() { return lato(20, QFont::DemiBold); }
QFont headline() { return lato(15, QFont::DemiBold); }
QFont body() { return lato(13, QFont::Normal); }
QFont bodyStrong() { return lato(13, QFont::Medium); }
QFont callout() { return lato(13, QFont::Normal); }
QFont label() { return lato(12, QFont::DemiBold); }
QFont metricSmall() { return lato(17, QFont::Medium); }
QFont unit() { return lato(13, QFont::Medium); }

QFont mono()
{
    QFont font(QString::fromLatin1(kMonoFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    return font;
}

double size(Metric metric) { return kMetricSizes[std::size_t(metric)]; }

std::optional<Metric> metricFromSize(double size)
{
    for (const Metric candidate : kAllMetrics)
        if (kMetricSizes[std::size_t(candidate)] == size) return candidate;
    return std::nullopt;
}

// The table's smallest size is 12 already, so the floor only matters if a smaller one is added.
QFont metric(Metric metric, QFont::Weight weight) { return lato(std::max(size(metric), 12.0), weight); }

int size(Hud step) { return kHudSizes[std::size_t(step)]; }

QFont hud(Hud step, QFont::Weight weight)
{
    const bool tooThin = weight == QFont::ExtraLight || weight == QFont::Thin || weight == QFont::Light;
    return lato(std::max(size(step), 10), tooThin ? QFont::Normal : weight);
}

bool installFaces()
{
    bool loaded = true;
    // The call stands before `&& loaded`, so a face that fails does not stop the next ones from
    // being registered.
    for (const char* face : {":/fonts/Lato-Medium.ttf", ":/fonts/Lato-Semibold.ttf", ":/fonts/DejaVuSansMono.ttf"})
        loaded = QFontDatabase::addApplicationFont(QString::fromLatin1(face)) >= 0 && loaded;
    return loaded;
}
}  // namespace V5Type

namespace {
V5LabelStyle labelIn(V5DynColor colour)
{
    QFont font = V5Type::label();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    font.setCapitalization(QFont::AllUppercase);
    return {font, colour};
}
}  // namespace

V5LabelStyle v5Label() { return labelIn(V5Tokens::ink2); }
V5LabelStyle v5Label(V5Tone tone) { return labelIn(V5Color::readableOnSurface(tone)); }
V5LabelStyle v5LabelOnMatter()
{
    V5DynColor colour = V5Tokens::ink;
    // Changes a copy of the ink token, setting the same alpha in its light and dark halves.
    colour.lightAlpha = colour.darkAlpha = 0.72;
    return labelIn(colour);
}
