/*
 * Gathers rules, tokens and fonts into value objects that QML can bind to. Each call builds a
 * fresh look from its arguments and keeps nothing, so a change of selection, hover, text or
 * appearance needs a new call. Optional arguments come in as QVariant and pass through the helpers
 * below, which turn them into std::optional before any rule sees them.
 */
#include "V5RegisterLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "V5RegisterRules.h"

#include <optional>

namespace {
// The icon font's magnifying glass and cross fill about three quarters of the em: at 16 pixels they are as large
// as the 12-point system symbols they stand for.
constexpr double kSearchGlyphPixels = 16;
// Fits in one UTF-16 unit, so a single QChar is enough to make the glyph's text.
constexpr char16_t kClearCodepoint = 0xE5C9;  // the font's filled "cancel" circle

// Undefined from QML arrives as an invalid variant and null as a null one; both mean that no value
// was given.
bool isAbsent(const QVariant& value) { return !value.isValid() || value.isNull(); }

std::optional<QString> optionalText(const QVariant& value)
{
    return isAbsent(value) ? std::nullopt : std::optional<QString>(value.toString());
}

std::optional<V5Status> optionalStatus(const QVariant& value)
{
    if (isAbsent(value)) return std::nullopt;
    bool isNumber = false;
    const int raw = value.toInt(&isNumber);
    // The range check relies on the statuses being numbered from 0 without gaps. A value that is
    // present but unusable, such as -1 or a word, becomes unknown, not absent, so the row still
    // shows a status.
    return isNumber && raw >= 0 && raw < int(kAllV5Statuses.size()) ? V5Status(raw) : V5Status::unknown;
}
}  // namespace

V5RegisterRowLook V5RegisterLooks::row(bool isSelected, bool isHovering, const QVariant& subtitle,
                                       const QVariant& status, bool isDark) const
{
    namespace R = V5RegisterRow;
    const std::optional<QString> shownSubtitle = optionalText(subtitle);
    const std::optional<V5Status> shownStatus = optionalStatus(status);
    // Designated initialisers must keep the order in which the class declares its members.
    // hoverFill is computed as if hovered and unselected whatever the real state, so its colour
    // stays the same while the view fades it. Without a status the number is that of unknown, so
    // hasStatus has to be read first.
    return {.background = R::rowBackground(isSelected, isHovering).resolved(isDark),
            .hoverFill = R::rowBackground(false, true).resolved(isDark),
            .selectedFill = R::rowBackground(true, isHovering).resolved(isDark),
            .titleFont = V5Type::bodyStrong(),
            .titleColor = V5Tokens::ink.resolved(isDark),
            .subtitleFont = V5Type::callout(),
            .subtitleColor = V5Tokens::ink2.resolved(isDark),
            .hasSubtitle = shownSubtitle.has_value(),
            .subtitle = shownSubtitle.value_or(QString()),
            .hasStatus = shownStatus.has_value(),
            .status = int(shownStatus.value_or(V5Status::unknown)),
            .statusLabel = shownStatus ? accessibilityLabel(*shownStatus) : QString(),
            .dotSide = R::kDotSide,
            .radius = R::kRadius,
            .paddingX = R::kPaddingX,
            .spacing = R::kSpacing,
            .lineSpacing = R::kLineSpacing,
            .minimumHeight = R::kMinimumHeight};
}

double V5RegisterLooks::listHeight(double available, double pitch, double spacing, int count) const
{
    // With 100 available, pitch 41, spacing 1 and 5 rows, the rows need 204; two whole ones fit
    // and the result is 81.
    return V5RegisterRow::listHeight(available, pitch, spacing, count);
}

QString V5RegisterLooks::rowAccessibleName(const QString& title, const QVariant& subtitle, const QString& leading,
                                           const QString& trailing, const QVariant& status) const
{
    // Uses the same conversions as row(), so what is read aloud and what is drawn agree on whether
    // a subtitle or status exists.
    return V5RegisterRow::accessibilityLabel(title, optionalText(subtitle), leading, trailing, optionalStatus(status));
}

V5SearchFieldLook V5RegisterLooks::searchField(const QString& text, bool isDark) const
{
    namespace S = V5SearchField;
    return {.glyph = V5Symbols::text(u"magnifyingglass"),
            .clearGlyph = QString(QChar(kClearCodepoint)),
            .glyphFont = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), kSearchGlyphPixels, QFont::Medium),
            .glyphColor = V5Tokens::ink2.resolved(isDark),
            .font = V5Type::callout(),
            .textColor = V5Tokens::ink.resolved(isDark),
            .placeholderColor = V5Tokens::ink2.resolved(isDark),
            .border = V5Tokens::stroke.resolved(isDark),
            .clearLabel = S::clearLabel(),
            .showsClear = S::showsClear(text),
            .spacing = S::kSpacing,
            .paddingX = S::kPaddingX,
            .minimumHeight = S::kMinimumHeight,
            .radius = S::kRadius};
}

#include "moc_V5RegisterLooks.cpp"
