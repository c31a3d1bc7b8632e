/*
 * Adapts V5AssistantPanelRules to QML: names given as text become enum values, and colours that
 * differ between light and dark become one plain QColor. The object keeps no state and does not
 * watch the appearance, so a caller must ask again with the new isDark when it changes.
 */
#include "V5AssistantLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;

namespace {
V5Destination destinationOf(const QString& name)
{
    return V5Destinations::fromString(name).value_or(V5Destination::overview);
}
}  // namespace

QString V5AssistantLooks::contextLine(const QString& destinationName) const
{
    return V5AssistantPanelRules::contextLine(destinationOf(destinationName));
}

int V5AssistantLooks::contextIcon(const QString& destinationName) const
{
    // QML receives the enum as its plain number, so the value follows the order of V5Icon.
    return static_cast<int>(V5AssistantPanelRules::contextIcon(destinationOf(destinationName)));
}

V5AssistantBubbleLook V5AssistantLooks::bubble(const QString& role, bool isDark) const
{
    // The role is read once, so label, label colour and ground always agree, also for an unknown
    // role text.
    const AIRole aiRole = V5AssistantPanelRules::roleFromText(role);
    return {.label = V5AssistantPanelRules::roleLabel(aiRole),
            .labelColor = V5AssistantPanelRules::roleLabelColour(aiRole).resolved(isDark),
            .ground = V5AssistantPanelRules::bubbleGround(aiRole).resolved(isDark)};
}

QColor V5AssistantLooks::green(bool isDark) const
{
    const V5Tone tone = V5AssistantPanelRules::assistantGreen();
    // The tone is just a pair of shades; dyn() joins them so that resolved() can pick the one for
    // isDark.
    return V5Color::dyn(tone.light, tone.dark).resolved(isDark);
}

QColor V5AssistantLooks::sendGlyphColor(bool isDark) const
{
    return V5AssistantPanelRules::sendGlyphColour().resolved(isDark);
}

QColor V5AssistantLooks::amber(bool isDark) const { return V5AssistantPanelRules::localBadgeAmber().resolved(isDark); }

QString V5AssistantLooks::owlName(bool isDark) const
{
    return isDark ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s;
}

// To be drawn with sendGlyphFont(): the text and the font family both come from V5Symbols.
QString V5AssistantLooks::sendGlyph() const { return V5Symbols::text(u"arrow.up"); }

// The icon font's arrow fills about two thirds of its em: at 18 pixels it matches a 13-point arrow.
QFont V5AssistantLooks::sendGlyphFont() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 18, QFont::Bold);
}

QFont V5AssistantLooks::labelFont() const { return V5Type::label(); }
// Only the font member of v5Label() is passed on.
QFont V5AssistantLooks::trackedLabelFont() const { return v5Label().font; }
QFont V5AssistantLooks::calloutFont() const { return V5Type::callout(); }
QFont V5AssistantLooks::bodyFont() const { return V5Type::body(); }
QFont V5AssistantLooks::headlineFont() const { return V5Type::headline(); }

#include "moc_V5AssistantLooks.cpp"
