/*
 * Gives QML the fonts, colours, lengths and spoken texts of gauges, readouts, loading states and
 * disclosures. Methods with optional input first turn QML's plain arguments into optionals, let
 * V5Gauge, V5Progress or a small struct such as V5EmptyState decide what shows, then resolve
 * colours for isDark and return a value struct. Nothing is stored between calls, so QML has to
 * call again when an argument changes.
 */
#include "V5MeasureLooks.h"

#include "Design/V5/Components/V5Disclosure.h"
#include "Design/V5/Components/V5Gauge.h"
#include "Design/V5/Components/V5LoadingStates.h"
#include "Design/V5/Components/V5MetricReadout.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Motion.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
// Lengths of the components, in logical pixels.
constexpr double kReadoutSpacing = 4;
// Added to the font's own line spacing by lineHeightWith(), not a full line height;
// kEmptyMessageLineSpacing works the same way.
constexpr double kReadoutLineSpacing = 5.4;
constexpr double kLoadingSpacing = 12;
constexpr double kSmallSpinner = 16;  // the small indeterminate spinner
constexpr double kLongLoadingSpacing = 4;
constexpr double kLongLoadingRowSpacing = 8;
// Separate from V5Gauge::kProgressHeight, which progress() uses: the two are equal, but changing
// one leaves the other bar as it was.
constexpr double kLoadingBarHeight = 6;
constexpr double kEmptyIconBox = 44;
constexpr double kEmptyIconGlyph = 30;
constexpr double kEmptySpacing = 12;
constexpr double kEmptyPadding = 32;
constexpr double kEmptyMessageWidth = 380;
constexpr double kEmptyMessageLineSpacing = 5.85;
constexpr double kEmptyButtonGap = 4;
constexpr double kDisclosureSpacing = 8;
constexpr double kDisclosureRowSpacing = 4;
// The icon font's chevron fills about half its em; at 18 pixels it is as wide as a 9-point system chevron.
constexpr double kChevronFontPixels = 18;
constexpr double kNotePadding = 12;
constexpr double kNoteRadius = 12;

// NaN marks an absent number. Infinity passes through here and is dropped later by
// V5Gauge::measured() or V5Progress::determinate().
std::optional<double> optionalOf(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// An empty string counts as none, so a caller cannot ask for a blank unit, context, message or
// caption.
std::optional<QString> optionalOf(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Distance from one line to the next when `extra` pixels separate the lines.
double lineHeightWith(const QFont& font, double extra) { return QFontMetricsF(font).lineSpacing() + extra; }

// Bits are tested one by one, so vertical flags do not matter: AlignHCenter | AlignVCenter gives
// 0.5. Centre wins over right, and no horizontal flag gives 0.
double alignFactorOf(int alignment)
{
    if (alignment & Qt::AlignHCenter) return 0.5;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) return 1.0;
    return 0.0;
}

// A label whose inherited letter-case change is removed: shown as written.
QFont asWritten(QFont font)
{
    font.setCapitalization(QFont::MixedCase);
    return font;
}
}  // namespace

int V5MeasureLooks::ringMs() { return int(std::lround(V5Gauge::kRingSeconds * 1000)); }

int V5MeasureLooks::fillChangeMs(double from, double to, double width) const
{
    // Travel of the fill's edge in pixels. From 0.5 to 0.502 on a bar 300 wide is 0.6, under one
    // pixel, so the change takes no time; to 0.51 is 3 and takes the full time. A travel that is
    // not finite, as with a NaN fraction, also takes the full time.
    const double moved = std::abs(to - from) * width;
    if (std::isfinite(moved) && moved < 1) return 0;
    return int(std::lround(V5Motion::kProgressSeconds * 1000));
}

V5LinearGaugeLook V5MeasureLooks::linearGauge(double width, double height, double fraction, double threshold,
                                              double devicePixelRatio, bool isDark,
                                              const QString& accessibilityValue) const
{
    // V5Gauge::linear() applies measured() again, which leaves an accepted value as it is; the
    // result is kept because the fill fraction and the spoken value need it too.
    const auto measured = V5Gauge::measured(optionalOf(fraction));
    const V5Gauge::LinearGeometry geometry =
        V5Gauge::linear(width, height, measured, optionalOf(threshold), devicePixelRatio);
    // The fill goes out as a clamped fraction, the mark in pixels. A fraction of 1.4 gives
    // fillFraction 1, yet V5Gauge keeps the caller's text as the spoken value. Without a mark its
    // four numbers are 0, so hasMark must be checked first.
    return {.trackColor = V5Tokens::sunken.resolved(isDark),
            .markColor = V5Tokens::ink2.resolved(isDark),
            .hasFill = geometry.hasFill,
            .fillFraction = measured ? V5Gauge::clamped(*measured) : 0.0,
            .hasMark = geometry.hasMark,
            .markX = geometry.mark.x(),
            .markY = geometry.mark.y(),
            .markWidth = geometry.mark.width(),
            .markHeight = geometry.mark.height(),
            .accessibleValue = V5Gauge::accessibilityValue(measured, accessibilityValue)};
}

V5RingGaugeLook V5MeasureLooks::ringGauge(double fraction, bool isDark, const QString& accessibilityValue) const
{
    const auto measured = V5Gauge::measured(optionalOf(fraction));
    // arcFraction is 0 both for a measured zero and for no measure; isMeasured tells them apart.
    return {.trackColor = V5Tokens::sunken.resolved(isDark),
            .isMeasured = measured.has_value(),
            .arcFraction = measured ? V5Gauge::clamped(*measured) : 0.0,
            .accessibleValue = V5Gauge::accessibilityValue(measured, accessibilityValue)};
}

V5MetricReadoutLook V5MeasureLooks::metricReadout(const V5ReadoutValue& value, const QString& unit,
                                                  const QString& context, int size, const QColor& tint, int alignment,
                                                  bool isDark) const
{
    const V5MetricReadout readout{
        .value = {value.isMeasured, value.text}, .unit = optionalOf(unit), .context = optionalOf(context)};
    // A size outside the list of metrics falls back to readout instead of being cast to an invalid
    // one.
    const auto metric =
        size >= 0 && size < int(V5Type::kAllMetrics.size()) ? V5Type::Metric(size) : V5Type::Metric::readout;
    const QColor secondary = V5Tokens::ink2.resolved(isDark);
    const QFont second = V5Type::callout();
    // Keeps the horizontal bits only: AlignRight | AlignVCenter becomes AlignRight. With none of
    // the three flags, as with 0 or AlignJustify, the text goes left, in line with the 0 from
    // alignFactorOf().
    const int textAlignment = alignment & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignTrailing)
                                  ? alignment & Qt::AlignHorizontal_Mask
                                  : Qt::AlignLeft;
    // tint colours only a measured value; any other takes the secondary colour, so a missing
    // measure does not look like a reading. secondLineHeight is computed from the font returned as
    // secondFont, so the two must change together.
    return {.valueText = readout.shownValue(),
            .valueFont = V5Type::metric(metric, QFont::DemiBold),
            .valueColor = value.isMeasured ? tint : secondary,
            .showsUnit = readout.showsUnit(),
            .unitFont = V5Type::unit(),
            .hasSecondLine = readout.secondLine().has_value(),
            .secondLine = readout.secondLine().value_or(QString()),
            .secondFont = second,
            .secondLineHeight = lineHeightWith(second, kReadoutLineSpacing),
            .secondaryColor = secondary,
            .spacing = kReadoutSpacing,
            .alignFactor = alignFactorOf(alignment),
            .textAlignment = textAlignment,
            .accessibleName = readout.accessibilityLabel()};
}

V5TextLook V5MeasureLooks::unknownValue(const QString& reason, bool isDark) const
{
    return {.font = V5Type::callout(),
            .color = V5Tokens::ink2.resolved(isDark),
            .accessibleName = V5UnknownValue{reason}.accessibilityLabel()};
}

V5TextLook V5MeasureLooks::cardLoading(const QString& what, bool centred, bool isDark) const
{
    return {.font = V5Type::callout(),
            .color = V5Tokens::ink2.resolved(isDark),
            .spacing = kLoadingSpacing,
            .alignFactor = centred ? 0.5 : 0.0,
            .spinnerSide = kSmallSpinner,
            .accessibleName = V5CardLoading{what}.accessibilityLabel()};
}

V5ProgressLook V5MeasureLooks::progress(double fraction, bool isDark) const
{
    const auto determinate = V5Progress::determinate(optionalOf(fraction));
    // An absent or non-finite fraction gives 0 with isDeterminate false and an empty spoken value,
    // so no percentage is announced. A finite one is passed on as given: 1.2 stays 1.2 and reads
    // "120 %".
    return {.isDeterminate = determinate.has_value(),
            .fraction = determinate.value_or(0.0),
            .height = V5Gauge::kProgressHeight,
            .trackColor = V5Tokens::sunken.resolved(isDark),
            .accessibleValue = determinate ? V5Progress::percentText(*determinate) : QString()};
}

V5LongLoadingLook V5MeasureLooks::longLoading(const QString& what, const QString& detail,
                                              const V5LoadProgressValue& progress, bool isDark) const
{
    const QColor secondary = V5Tokens::ink2.resolved(isDark);
    // The look tells whether there is a detail but does not carry its text. Count and detail pass
    // through asWritten(), so the label font's letter case does not alter them.
    return {.whatFont = V5Type::callout(),
            .secondaryColor = secondary,
            .countText = progress.progress.countText(),
            .countFont = asWritten(V5Type::label()),
            .countColor = V5Tokens::ink.resolved(isDark),
            .fraction = progress.progress.fraction(),
            .barHeight = kLoadingBarHeight,
            .hasDetail = !detail.isEmpty(),
            .detailFont = asWritten(V5Type::label()),
            .spacing = kLongLoadingSpacing,
            .rowSpacing = kLongLoadingRowSpacing,
            .spinnerSide = kSmallSpinner,
            .accessibleName = V5LongLoading{what, progress.progress}.accessibilityLabel()};
}

V5EmptyStateLook V5MeasureLooks::emptyState(const QString& message, const QString& actionLabel, bool hasAction,
                                            bool isDark) const
{
    // title is left empty because the look returns only its font and colour; this state serves
    // just the message test and showsButton().
    const V5EmptyState state{
        .message = optionalOf(message), .actionLabel = optionalOf(actionLabel), .hasAction = hasAction};
    const QFont body = V5Type::body();
    return {.iconBox = kEmptyIconBox,
            .iconGlyph = kEmptyIconGlyph,
            .iconTint = V5Tokens::ink2.resolved(isDark),
            .titleFont = V5Type::headline(),
            .titleColor = V5Tokens::ink.resolved(isDark),
            .showsMessage = state.message.has_value(),
            .messageFont = body,
            .messageColor = V5Tokens::ink2.resolved(isDark),
            .messageLineHeight = lineHeightWith(body, kEmptyMessageLineSpacing),
            .messageMaxWidth = kEmptyMessageWidth,
            .showsButton = state.showsButton(),
            .buttonGap = kEmptyButtonGap,
            .spacing = kEmptySpacing,
            .padding = kEmptyPadding};
}

V5DisclosureLook V5MeasureLooks::disclosure(bool isOpen, bool isDark) const
{
    // Only the chevron's rotation and the spoken value are computed from isOpen; glyph, fonts, ink
    // and spacing are the same in both states, so toggling does not shift the row.
    return {.labelFont = V5Type::callout(),
            .ink = V5Tokens::ink2.resolved(isDark),
            .chevronGlyph = V5Disclosure::chevronGlyph(),
            .chevronFont = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), kChevronFontPixels, QFont::Normal),
            .chevronRotation = V5Disclosure::chevronDegrees(isOpen),
            .accessibleValue = V5Disclosure::accessibilityValue(isOpen),
            .spacing = kDisclosureSpacing,
            .rowSpacing = kDisclosureRowSpacing};
}

V5DisclosureNoteLook V5MeasureLooks::disclosureNote(bool isDark) const
{
    return {.font = V5Type::callout(),
            .ink = V5Tokens::ink2.resolved(isDark),
            .padding = kNotePadding,
            .radius = kNoteRadius,
            .border = V5Tokens::stroke.resolved(isDark)};
}

#include "moc_V5MeasureLooks.cpp"
