/*
 * Derives what the console shows and announces from the reading, fraction and status it holds.
 */
#include "V5ScoreConsole.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QList<double> V5ScoreConsole::segmentFills(std::optional<double> fraction, int count)
{
    if (count < 1) return {};
    // An absent fraction keeps these zeros, so the meter still has all its segments, empty.
    QList<double> fills(count, 0.0);
    if (!fraction) return fills;
    // NaN fails the comparison and counts as 0 with the negatives.
    const double clamped = *fraction >= 0 ? std::min(*fraction, 1.0) : 0.0;
    const double total = clamped * count;
    // Segment i takes what the total leaves after i full ones: 0.5 of five segments is 2.5, giving
    // 1, 1, 0.5, 0, 0.
    for (int i = 0; i < count; ++i) fills[i] = std::min(1.0, std::max(0.0, total - i));
    return fills;
}

double V5ScoreConsole::figureScale(double naturalWidth, double availableWidth)
{
    // Both tests are negated so that NaN is caught before the clamp.
    if (!(naturalWidth > 0)) return 1;
    if (!(availableWidth > 0)) return kMinimumFigureScale;
    // Natural 200 in 150 gives 0.75; in 100 it stops at 0.6, so the figure is still wider than its
    // room.
    return std::clamp(availableWidth / naturalWidth, kMinimumFigureScale, 1.0);
}

QString V5ScoreConsole::caption() { return u"Votre ordinateur"_s; }
QString V5ScoreConsole::accessibilityLabel() { return u"Score de santé"_s; }
QString V5ScoreConsole::unknownMark() { return u"—"_s; }

QString V5ScoreConsole::accessibilityValue() const
{
    // Without a measurement the verdict is left out and only the reason is read.
    if (!reading.isMeasured) return u"Non mesuré : "_s + reading.reason;
    return reading.value + u" sur 100. "_s + verdictTitle + u". "_s + verdictDetail;
}

V5DynColor V5ScoreConsole::figureColour() const { return V5Color::readableOnSurface(tone(status)); }

V5DynColor V5ScoreConsole::meterColour() const
{
    const V5Tone t = tone(status);
    return V5Color::dyn(t.light, t.dark);
}

V5Type::Metric V5ScoreConsole::figureMetric() const
{
    return isCompact ? V5Type::Metric::consoleCompact : V5Type::Metric::console;
}
