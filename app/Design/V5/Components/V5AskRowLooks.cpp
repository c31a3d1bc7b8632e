/*
 * Resolves the row's fonts, glyphs and colours into one value, computed afresh from the accent,
 * hover state, variant and hairline passed in. Hovering changes only the fill and border colour.
 */
#include "V5AskRowLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;

namespace V5AskRow {
V5DynColor iconTint(V5Tone accent) { return V5Color::readableOnSurface(accent); }

QString accessibilityLabel(const QString& question) { return u"Demander à Orvanel : "_s + question; }
}  // namespace V5AskRow

// The icon font's chevron fills about half its em: at 22 pixels it matches an 11-point chevron.
V5AskRowLook V5AskRowLooks::look(V5ToneValue accent, bool isHovering, bool isDark, double hairline) const
{
    // The hover border uses the accent as given, at 0.55 opacity; only the icon goes through the
    // readable tint.
    QColor border = V5Color::dyn(accent.tone.light, accent.tone.dark).resolved(isDark);
    border.setAlphaF(0.55f);
    // The border width is the same in both states, so hovering does not shift the layout. The
    // chevron's text and font both come from `V5Symbols` and must stay paired for the glyph to be
    // found.
    return {.iconTint = V5AskRow::iconTint(accent.tone).resolved(isDark),
            .icon = static_cast<int>(V5Icon::navAssistant),
            .font = V5Type::callout(),
            .ink = V5Tokens::ink.resolved(isDark),
            .chevron = V5Symbols::text(u"chevron.right"),
            .chevronFont = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 22, QFont::DemiBold),
            .chevronInk = V5Tokens::ink2.resolved(isDark),
            .fill = (isHovering ? V5Tokens::raised : V5Tokens::surface).resolved(isDark),
            .border = isHovering ? border : V5Tokens::strokeStrong.resolved(isDark),
            .borderWidth = hairline};
}

#include "moc_V5AskRowLooks.cpp"
