/*
 * Resolves tokens, tones, symbols and fonts into plain value records that QML can bind to.
 * Integers coming from QML pass through statusOf() or iconOf() before they are used as enum
 * values. The chip is the base of the other status looks: a dot is a chip with its glyph removed,
 * and a badge embeds a chip of fixed size. Nothing is cached, so a change of appearance or screen
 * shows only after a new call.
 */
#include "V5QmlValues.h"

#include "V5Icon.h"
#include "V5Status.h"
#include "V5Tokens.h"
#include "V5Type.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
V5Status statusOf(int value)
{
    // The range is tested before the cast, which relies on the statuses being numbered from 0
    // without gaps.
    return value >= 0 && value < int(kAllV5Statuses.size()) ? V5Status(value) : V5Status::unknown;
}

// With 89 icons, 0 to 88 pass; -1 and 89 both become statusUnknown.
V5Icon iconOf(int value) { return value >= 0 && value < int(kV5IconCount) ? V5Icon(value) : V5Icon::statusUnknown; }

constexpr double kIconGlyphRatio = 0.86;  // of the nominal glyph size
}  // namespace

QFont v5FontAtPixels(const QString& family, double pixels, QFont::Weight weight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A point is 1/72 inch, so pixels * 72 / dpi cancels Qt's own conversion: 16 pixels at 96 dpi
    // are 12 points. Without a screen, 96 is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    QFont font(family);
    // A size bound to a layout that has not run yet reads 0: the face takes one pixel rather than a size Qt
    // refuses with a warning.
    font.setPointSizeF(std::max(pixels, 1.0) * 72.0 / dpi);
    font.setWeight(weight);
    return font;
}

V5TokenPalette V5TokenPalette::of(bool isDark)
{
    namespace T = V5Tokens;
    // The values are matched to the members by position. All are QColor, so a swapped pair would
    // still compile; keep this list in the declaration order of V5TokenPalette.
    return {T::canvas.resolved(isDark),      T::sidebar.resolved(isDark),      T::toolbar.resolved(isDark),
            T::surface.resolved(isDark),     T::raised.resolved(isDark),       T::sunken.resolved(isDark),
            T::inset.resolved(isDark),       T::scene.resolved(isDark),        T::ink.resolved(isDark),
            T::ink2.resolved(isDark),        T::ink3.resolved(isDark),         T::inkShellLabel.resolved(isDark),
            T::stroke.resolved(isDark),      T::strokeStrong.resolved(isDark), T::controlBorder.resolved(isDark),
            T::shadowColor.resolved(isDark), T::focusRing.resolved(isDark),    V5Focus::anneau.resolved(isDark)};
}

V5ChipLook V5Looks::chip(int status, double side, bool isDark) const
{
    const V5Status kind = statusOf(status);
    // The leading :: is needed because the new local variable already hides the function of the
    // same name inside its own initializer.
    const V5Tone tone = ::tone(kind);
    return {.fill = V5Color::dyn(tone.light, tone.dark).resolved(isDark),
            .border = V5Tokens::stroke.resolved(isDark),
            .glyphColor = tone.onColor().resolved(isDark),
            .glyph = V5Symbols::text(knockoutSymbol(kind)),
            .glyphFont = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily),
                                        side * V5StatusMetrics::kKnockoutGlyphRatio, QFont::Bold),
            .side = side,
            .accessibilityLabel = accessibilityLabel(kind)};
}

V5ChipLook V5Looks::dot(int status, double side, bool isDark, const QString& accessibilityLabel) const
{
    // Fill and side stay those of the chip; the border becomes the stronger stroke, and the
    // caller's label replaces the one derived from the status.
    V5ChipLook look = chip(status, side, isDark);
    look.border = V5Tokens::strokeStrong.resolved(isDark);
    look.glyph.clear();
    look.accessibilityLabel = accessibilityLabel;
    look.isAccessible = !accessibilityLabel.isEmpty();
    return look;
}

V5StatusBadgeLook V5Looks::badge(int status, const QString& text, bool isDark) const
{
    // The embedded chip keeps isAccessible at false; the badge's own accessibleName combines
    // status and text.
    return {.chip = chip(status, V5StatusMetrics::kBadgeChipSide, isDark),
            .font = V5Type::label(),
            .textColor = V5Tokens::ink.resolved(isDark),
            .background = V5Tokens::sunken.resolved(isDark),
            .border = V5Tokens::stroke.resolved(isDark),
            .spacing = V5StatusMetrics::kBadgeSpacing,
            .paddingX = V5StatusMetrics::kBadgePaddingX,
            .paddingY = V5StatusMetrics::kBadgePaddingY,
            .accessibleName = V5StatusBadgeText::accessibilityLabel(statusOf(status), text)};
}

V5IconLook V5Looks::icon(int icon, double glyph, const QString& accessibilityLabel) const
{
    // The font is smaller than the nominal size: a glyph of 20 is set at 17.2 pixels.
    return {.glyph = glyphText(iconOf(icon)),
            .font = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), glyph * kIconGlyphRatio, QFont::Normal),
            .isAccessible = !accessibilityLabel.isEmpty(),
            .accessibleName = accessibilityLabel};
}

double V5Looks::hairline(double devicePixelRatio) const { return V5StatusMetrics::hairline(devicePixelRatio); }

double V5Looks::hairline() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A missing screen is passed on as nullopt, so the fallback width is chosen by V5StatusMetrics
    // and not here.
    return V5StatusMetrics::mainScreenHairline(screen ? std::optional(screen->devicePixelRatio()) : std::nullopt);
}

#include "moc_V5QmlValues.cpp"
