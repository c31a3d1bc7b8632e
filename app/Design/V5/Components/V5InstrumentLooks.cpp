/*
 * Resolves a score reading into one flat V5ScoreConsoleLook for QML to bind to. scoreConsole()
 * gathers its arguments into a V5ScoreConsole, which supplies the rules, then fits the figure to
 * the width, cuts it into glyphs and works out the meter segments. No state is kept between calls,
 * so a change of reading, width or appearance needs a new call.
 */
#include "V5InstrumentLooks.h"

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Tokens.h"
#include "V5ScoreConsole.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
// The status comes from QML as a plain int, so it is checked before the cast; -1 becomes unknown.
// The test relies on the statuses being numbered from 0 without gaps.
V5Status statusOf(int value)
{
    return value >= 0 && value < int(kAllV5Statuses.size()) ? V5Status(value) : V5Status::unknown;
}

// The font at `scale` of its pixel size; unchanged at 1.
QFont shrunk(const QFont& font, double scale)
{
    // At full scale the font is returned whole; below it a new one is built from family, pixel
    // size and weight alone. The font must be sized in pixels, since pixelSize() is -1 for one
    // sized in points.
    if (scale >= 1) return font;
    QFont result = v5FontAtPixels(font.family(), font.pixelSize() * scale, QFont::Weight(font.weight()));
    return result;
}
}  // namespace

double V5InstrumentLooks::consolePaddingX() { return V5ScoreConsole::kPaddingX; }

V5ReadingValue V5InstrumentLooks::measured(const QString& value, const QString& unit) const
{
    return {V5Reading::measured(value, unit.isEmpty() ? std::nullopt : std::optional<QString>(unit))};
}

V5ReadingValue V5InstrumentLooks::unknown(const QString& reason) const { return {V5Reading::unknown(reason)}; }

V5ScoreConsoleLook V5InstrumentLooks::scoreConsole(const V5ReadingValue& reading, double fraction, int status,
                                                   const QString& verdictTitle, const QString& verdictDetail,
                                                   bool isCompact, double contentWidth, bool isDark) const
{
    using C = V5ScoreConsole;
    const V5ScoreConsole console{.reading = reading.reading,
                                 .fraction = std::isnan(fraction) ? std::nullopt : std::optional<double>(fraction),
                                 .status = statusOf(status),
                                 .verdictTitle = verdictTitle,
                                 .verdictDetail = verdictDetail,
                                 .isCompact = isCompact};
    const V5LabelStyle label = v5Label();
    const QFont figureFont = V5Type::metric(console.figureMetric(), QFont::Bold);
    const QFont unitFont = V5Type::metric(V5Type::Metric::consoleUnit, QFont::DemiBold);
    // An unknown reading shows no unit even if it carries one.
    const bool showsUnit = console.reading.isMeasured && console.reading.unit.has_value();
    const QString unitText = console.reading.unit.value_or(QString());

    // Each character stands in a column of its own whole-pixel width, as the view draws it.
    const auto drawnWidth = [&](double scale) {
        // Advances are rounded up one by one, not as a sum: two digits of 20.3 take 42 pixels, not
        // 41. Measuring the whole string could come out too narrow and let the figure overflow.
        const QFontMetricsF value(shrunk(figureFont, scale));
        double width = 0;
        for (const QChar c : console.reading.value) width += std::ceil(value.horizontalAdvance(c));
        if (showsUnit)
            width += C::kFigureSpacing + std::ceil(QFontMetricsF(shrunk(unitFont, scale)).horizontalAdvance(unitText));
        return width;
    };
    // An unknown reading has no figure to fit and keeps scale 1.
    double scale = 1;
    if (console.reading.isMeasured) {
        // The scale found from the full-size width is a first estimate; the loop then goes down by
        // 0.01 until the figure fits. std::max lands it exactly on the minimum, which ends the
        // loop, so at that scale the figure may still be wider than contentWidth.
        scale = C::figureScale(drawnWidth(1), contentWidth);
        // Rounding of the shrunk glyphs may still overflow by a pixel or two.
        while (scale > C::kMinimumFigureScale && drawnWidth(scale) > contentWidth)
            scale = std::max(C::kMinimumFigureScale, scale - 0.01);
    }
    const QFont valueFont = shrunk(figureFont, scale);
    // Taken from the shrunk font and rounded to whole pixels, because it is also the step of the
    // digit strip: at 40 pixels a line, a 7 gets an offset of 280. The strip's rows must have this
    // height for the digit to line up.
    const double lineHeight = std::ceil(QFontMetricsF(valueFont).height());

    QList<V5FigureGlyph> glyphs;
    if (console.reading.isMeasured) {
        for (const QChar c : console.reading.value) {
            const bool isDigit = c >= u'0' && c <= u'9';
            glyphs.append({.text = QString(c),
                           .isDigit = isDigit,
                           .stripOffset = isDigit ? (c.unicode() - u'0') * lineHeight : 0.0});
        }
    }
    QStringList strip;
    // The order matters: stripOffset counts rows from 0, so each digit must stand in the row of
    // its own number.
    for (int digit = 0; digit <= 9; ++digit) strip << QString::number(digit);

    const QList<double> fills = C::segmentFills(console.fraction, C::kSegmentCount);
    QList<int> delays;
    // One delay per segment, in whole milliseconds: 0.045 s becomes 45.
    for (int i = 0; i < fills.size(); ++i) delays << int(std::lround(C::segmentDelaySeconds(i) * 1000));

    QFont detailFont = V5Type::label();
    detailFont.setWeight(QFont::Normal);
    QFont coverageFont = V5Type::label();
    coverageFont.setWeight(QFont::Medium);

    // For segmentWidth the gaps come off before the rest is shared out: ten segments 2 pixels
    // apart in 218 pixels would get (218 - 18) / 10 = 20 each, and a width too small for the gaps
    // gives 0, not a negative one. Figure and unit are shrunk by the same scale and keep their
    // proportion; the dash stays at full size.
    return {.radius = C::kPanelRadius,
            .paddingX = C::kPaddingX,
            .paddingY = C::kPaddingY,
            .caption = C::caption(),
            .captionFont = label.font,
            .secondaryColor = label.colour.resolved(isDark),
            .figureTop = C::kFigureTop,
            .isMeasured = console.reading.isMeasured,
            .valueText = console.reading.value,
            .figureGlyphs = glyphs,
            .figureGlyphCount = int(glyphs.size()),
            .digitStrip = strip,
            .valueFont = valueFont,
            .valueColor = console.figureColour().resolved(isDark),
            .figureLineHeight = lineHeight,
            .figureScale = scale,
            .showsUnit = showsUnit,
            .unitText = unitText,
            .unitFont = shrunk(unitFont, scale),
            .figureSpacing = C::kFigureSpacing,
            .dash = C::unknownMark(),
            .dashFont = figureFont,
            .reason = console.reading.reason,
            .reasonFont = V5Type::callout(),
            .unknownSpacing = C::kUnknownSpacing,
            .segmentFills = fills,
            .segmentDelaysMs = delays,
            .segmentWidth =
                std::max(0.0, (contentWidth - (C::kSegmentCount - 1) * C::kSegmentSpacing) / C::kSegmentCount),
            .segmentSpacing = C::kSegmentSpacing,
            .trackHeight = C::kTrackHeight,
            .trackRadius = C::kTrackRadius,
            .trackBorder = V5Tokens::stroke.resolved(isDark),
            .meterColor = console.meterColour().resolved(isDark),
            .meterTop = C::kMeterTop,
            .meterBottom = C::kMeterBottom,
            .chipSide = C::kChipSide,
            .verdictSpacing = C::kVerdictSpacing,
            .verdictTextSpacing = C::kVerdictTextSpacing,
            .titleFont = V5Type::title(),
            .titleColor = V5Tokens::ink.resolved(isDark),
            .detailFont = detailFont,
            .footerTop = C::kFooterTop,
            .dotSide = C::kDotSide,
            .footerSpacing = C::kFooterSpacing,
            .coverageFont = coverageFont,
            .accessibleName = C::accessibilityLabel(),
            .accessibleValue = console.accessibilityValue()};
}

#include "moc_V5InstrumentLooks.cpp"
