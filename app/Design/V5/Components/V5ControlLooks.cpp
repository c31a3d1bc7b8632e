/*
 * Gathers tokens, fonts, metrics and component rules into plain value objects that QML can bind
 * to. A call takes the control's current state, with the appearance and pixel ratio where they
 * matter, and returns a complete look by value; nothing is cached, so a change in an argument
 * needs a new call. Names cross the QML boundary as strings and are parsed here, with a fallback
 * for unknown ones. The looks are filled with designated initializers, which must follow the order
 * in which the header declares the fields.
 */
#include "V5ControlLooks.h"

#include "Design/V5/Components/V5ButtonStyle.h"
#include "Design/V5/Components/V5ConfirmationSheet.h"
#include "Design/V5/Components/V5Segment.h"
#include "Design/V5/Components/V5TextField.h"
#include "Design/V5/Components/V5TextFit.h"
#include "Design/V5/Components/V5UndoBanner.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

#include <QFontMetricsF>
#include <QVariantMap>

#include <optional>

namespace {
// Looks of the undo banner: a card of radius 12 on the raised fill, a 22-point box for a 15-point glyph.
constexpr double kBannerRadius = 12;
constexpr double kBannerSpacing = 12;
constexpr double kBannerPaddingX = 12;
constexpr double kBannerPaddingY = 8;
constexpr double kBannerIconBox = 22;
constexpr double kBannerIconGlyph = 15;
// The toggle: a 32 x 18 track, a 14-point knob 2 points in, 8 points before its label.
constexpr double kToggleTrackWidth = 32;
constexpr double kToggleTrackHeight = 18;
// The knob's inset is derived from this and the track height, (18 - 14) / 2 = 2, so changing
// either one moves the knob's margin as well.
constexpr double kToggleKnobSide = 14;
constexpr double kToggleSpacing = 8;
// The menu picker: as tall as a button, a little tighter, with the icon font's "expand_more" as its chevron.
constexpr double kPickerRadius = 8;
constexpr double kPickerPaddingX = 10;
constexpr double kPickerChevronSize = 16;
// Used as the final alpha of the highlighted row, whatever alpha the accent itself has.
constexpr double kPickerHighlightAlpha = 0.16;
}  // namespace

// Reads the accent of a default-constructed button style, so the default is defined in one place
// and QML follows it.
V5ToneValue V5ControlLooks::defaultAccent() const { return V5ToneValue{V5ButtonStyle{}.accent}; }

QVariantList V5ControlLooks::detailLevelOptions() const
{
    QVariantList options;
    // The tag is the level's case name, for code to compare; the label is the text to display.
    // Options follow the order of kAllV5DetailLevels.
    for (const V5DetailLevel level : kAllV5DetailLevels)
        options.append(QVariantMap{{QStringLiteral("tag"), toString(level)},
                                   {QStringLiteral("label"), V5DetailLevelPicker::label(level)}});
    return options;
}

QString V5ControlLooks::detailLevelAccessibilityLabel() const { return V5DetailLevelPicker::accessibilityLabel(); }

// The state flags act on separate parts: isPressed changes the fill and the scale, isEnabled only
// the opacity, and reduceMotion only the scale.
V5ButtonLook V5ControlLooks::button(const QString& role, const V5ToneValue& accent, bool isPressed, bool isEnabled,
                                    bool reduceMotion, bool isDark, double devicePixelRatio) const
{
    const V5ButtonStyle style{.role = buttonRoleFromString(role).value_or(V5ButtonStyle::Role::secondary),
                              .accent = accent.tone};
    // A style may have no stroke at all. QML gets no optional, so that case is sent as a
    // transparent colour with width 0, and both fields must keep agreeing.
    const std::optional<V5DynColor> stroke = style.stroke();
    return {.labelColor = style.labelInk().resolved(isDark),
            .fill = style.fill(isPressed).resolved(isDark),
            .stroke = stroke ? stroke->resolved(isDark) : QColor(Qt::transparent),
            .strokeWidth = stroke ? V5StatusMetrics::hairline(devicePixelRatio) : 0.0,
            .font = V5Type::label(),
            .radius = V5ButtonStyleRules::kRadius,
            .paddingX = V5ButtonStyleRules::kPaddingX,
            .minimumHeight = V5ButtonStyleRules::kMinimumHeight,
            .opacity = V5ButtonStyleRules::opacity(isEnabled),
            .scale = V5ButtonStyleRules::scale(isPressed, reduceMotion)};
}

V5SegmentLook V5ControlLooks::segment(const QString& emphasis, bool isDark, double devicePixelRatio) const
{
    // An unknown emphasis falls back to standard here, once, so the radius, the inks and
    // isOnMatter are all derived from the same case.
    const V5Segment::Emphasis kind = V5Segment::emphasisFromString(emphasis).value_or(V5Segment::Emphasis::standard);
    return {.isOnMatter = kind == V5Segment::Emphasis::onMatter,
            .trackRadius = V5Segment::trackRadius(kind),
            .trackBorder = V5Tokens::controlBorder.resolved(isDark),
            .hairline = V5StatusMetrics::hairline(devicePixelRatio),
            .trackInset = V5Segment::kTrackInset,
            .optionSpacing = V5Segment::kOptionSpacing,
            .optionPaddingX = V5Segment::kOptionPaddingX,
            .optionMinimumHeight = V5Segment::kOptionMinimumHeight,
            .indicatorRadius = V5Segment::kIndicatorRadius,
            .indicatorFill = V5Tokens::raised.resolved(isDark),
            .indicatorBorder = V5Tokens::controlBorder.resolved(isDark),
            .font = V5Type::label(),
            .chosenInk = V5Segment::labelInk(true, kind).resolved(isDark),
            .otherInk = V5Segment::labelInk(false, kind).resolved(isDark)};
}

V5TextFieldLook V5ControlLooks::textField(bool hasTone, const V5ToneValue& tone, bool isFocused, bool isDark,
                                          double devicePixelRatio, const QVariant& accessibilityLabel,
                                          const QString& invite) const
{
    // A V5ToneValue always holds some tone, so hasTone carries the "no tone" case. When it is
    // false the tone argument is ignored, and both the ring and the tone colour get an empty
    // optional.
    const std::optional<V5Tone> domainTone = hasTone ? std::optional(tone.tone) : std::nullopt;
    const V5TextField::Ring ring = V5TextField::ring(isFocused, domainTone, devicePixelRatio);
    // An undefined or null value from QML counts as no label. An empty, non-null string is still
    // passed on as a given label, so the choice between label and invite is left to V5TextField.
    const std::optional<QString> label = accessibilityLabel.isValid() && !accessibilityLabel.isNull()
                                             ? std::optional(accessibilityLabel.toString())
                                             : std::nullopt;
    return {.font = V5Type::body(),
            .textColor = V5Tokens::ink.resolved(isDark),
            .placeholderColor = V5Tokens::ink3.resolved(isDark),
            .tone = V5TextField::toneColour(domainTone).resolved(isDark),
            .fill = V5Tokens::inset.resolved(isDark),
            .ringColor = ring.colour.resolved(isDark),
            .ringWidth = ring.width,
            .radius = V5TextField::kRadius,
            .paddingX = V5TextField::kPaddingX,
            .paddingY = V5TextField::kPaddingY,
            .accessibleName = V5TextField::accessibilityLabel(label, invite)};
}

V5ConfirmationSheetLook V5ControlLooks::confirmationSheet(bool isDestructive, bool isDark) const
{
    namespace Rules = V5ConfirmationSheetRules;
    const V5ConfirmationSheet sheet{.isDestructive = isDestructive};
    const QFont body = V5Type::body();
    // The sheet's rules have their own role type, translated here into a button role. It leaves as
    // the role's name, the form in which button() takes it, and anything but destructive becomes
    // primary.
    const bool destructive = sheet.confirmRole() == V5ConfirmationSheet::ConfirmRole::destructive;
    // The consequence's line height is measured on the same body font that is returned as
    // consequenceFont; giving the text another font means measuring that one instead.
    return {.titleFont = V5Type::headline(),
            .subjectFont = V5Type::bodyStrong(),
            .consequenceFont = body,
            .titleColor = V5Tokens::ink.resolved(isDark),
            .subjectColor = sheet.subjectColour().resolved(isDark),
            .consequenceColor = V5Tokens::ink2.resolved(isDark),
            .fill = V5Tokens::surface.resolved(isDark),
            .consequenceLineHeight = QFontMetricsF(body).lineSpacing() + Rules::kConsequenceLineSpacing,
            .spacing = Rules::kSpacing,
            .headingSpacing = Rules::kHeadingSpacing,
            .buttonSpacing = Rules::kButtonSpacing,
            .padding = Rules::kPadding,
            .cancelLabel = V5ConfirmationSheet::cancelLabel(),
            .confirmRole = toString(destructive ? V5ButtonStyle::Role::destructive : V5ButtonStyle::Role::primary),
            .confirmAccent = V5ToneValue{sheet.confirmTone()}};
}

double V5ControlLooks::confirmationSheetWidth(double idealContentWidth) const
{
    // The rule works on the outer width, so the padding of both sides is added first. A caller
    // that had already included the padding would have it counted twice.
    return V5ConfirmationSheetRules::width(idealContentWidth + 2 * V5ConfirmationSheetRules::kPadding);
}

QString V5ControlLooks::middleAtWords(const QString& text, const QFont& font, double width) const
{
    return V5TextFit::middleAtWords(text, font, width);
}

QColor V5ControlLooks::sheetBackdrop(bool isDark) const
{
    return QColor::fromRgbF(0, 0, 0,
                            float(isDark ? V5ConfirmationSheetRules::kBackdropOpacityDark
                                         : V5ConfirmationSheetRules::kBackdropOpacityLight));
}

V5UndoBannerLook V5ControlLooks::undoBanner(const QString& message, qint64 secondsRemaining, bool isDark) const
{
    // The visible countdown and the accessible name come from this one banner, so both reflect the
    // same number of seconds.
    const V5UndoBanner banner{.message = message, .secondsRemaining = secondsRemaining};
    return {.iconColor = V5Tokens::ink2.resolved(isDark),
            .messageFont = V5Type::callout(),
            .messageColor = V5Tokens::ink.resolved(isDark),
            .countdownFont = V5Type::label(),
            .countdownColor = V5Tokens::ink2.resolved(isDark),
            .countdownText = banner.countdownText(),
            .undoLabel = V5UndoBanner::undoLabel(),
            .accessibleName = banner.accessibilityLabel(),
            .fill = V5Tokens::raised.resolved(isDark),
            .radius = kBannerRadius,
            .spacing = kBannerSpacing,
            .paddingX = kBannerPaddingX,
            .paddingY = kBannerPaddingY,
            .iconBox = kBannerIconBox,
            .iconGlyph = kBannerIconGlyph,
            .icon = int(V5Icon::actionUndo)};
}

#include "moc_V5ControlLooks.cpp"

V5ToggleLook V5ControlLooks::toggle(bool isOn, const V5ToneValue& accent, bool isDark, double devicePixelRatio) const
{
    // When on, the accent serves as both fill and border, so the outline merges into the track,
    // and the knob loses its border too. When off, the track and the knob share the control border
    // colour.
    const QColor accentColour = V5Color::dyn(accent.tone.light, accent.tone.dark).resolved(isDark);
    return {.trackWidth = kToggleTrackWidth,
            .trackHeight = kToggleTrackHeight,
            .knobSide = kToggleKnobSide,
            .knobInset = (kToggleTrackHeight - kToggleKnobSide) / 2,
            .trackFill = isOn ? accentColour : V5Tokens::inset.resolved(isDark),
            .trackBorder = isOn ? accentColour : V5Tokens::controlBorder.resolved(isDark),
            .knobFill = V5Color::dyn(0xFFFFFF, 0xF5F5F1).resolved(isDark),
            .knobBorder = isOn ? QColor(Qt::transparent) : V5Tokens::controlBorder.resolved(isDark),
            .hairline = V5StatusMetrics::hairline(devicePixelRatio),
            .font = V5Type::callout(),
            .labelColor = V5Tokens::ink2.resolved(isDark),
            .spacing = kToggleSpacing};
}

V5MenuPickerLook V5ControlLooks::menuPicker(const V5ToneValue& accent, bool isDark, double devicePixelRatio) const
{
    // The chevron is a private-use code point, which a text font is not expected to draw, so it
    // travels with its own icon font and must be rendered with it.
    QFont chevronFont(QString::fromLatin1(V5Symbols::kFamily));
    // Pixel sizes are integers in QFont: a fractional kPickerChevronSize would be cut, 16.5
    // becoming 16.
    chevronFont.setPixelSize(int(kPickerChevronSize));
    QColor highlight = V5Color::dyn(accent.tone.light, accent.tone.dark).resolved(isDark);
    // setAlphaF replaces the alpha, so the popup's fill shows through the highlight and the row's
    // text stays readable over a strong accent.
    highlight.setAlphaF(kPickerHighlightAlpha);
    return {.fill = V5Tokens::raised.resolved(isDark),
            .border = V5Tokens::controlBorder.resolved(isDark),
            .hairline = V5StatusMetrics::hairline(devicePixelRatio),
            .radius = kPickerRadius,
            .paddingX = kPickerPaddingX,
            .minimumHeight = V5ButtonStyleRules::kMinimumHeight,
            .font = V5Type::callout(),
            .textColor = V5Tokens::ink.resolved(isDark),
            .chevron = QString(QChar(0xE5CF)),  // Material Icons "expand_more"
            .chevronFont = chevronFont,
            .chevronColor = V5Tokens::ink2.resolved(isDark),
            .popupFill = V5Tokens::raised.resolved(isDark),
            .highlightFill = highlight,
            .shadowColor = V5Tokens::shadowColor.resolved(isDark)};
}
