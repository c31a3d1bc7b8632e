/*
 * Decides the segmented control's look and tap behaviour and the detail picker's French texts as
 * plain functions that keep no state, so each result depends on its arguments alone.
 */
#include "V5Segment.h"

#include "Design/V5/V5Tokens.h"

using namespace Qt::StringLiterals;

namespace V5Segment {
QString toString(Emphasis emphasis) { return emphasis == Emphasis::onMatter ? u"onMatter"_s : u"standard"_s; }

std::optional<Emphasis> emphasisFromString(QStringView raw)
{
    // Parsing goes through toString, so both directions agree; a case absent from this list would
    // come back as nullopt, as unknown text does.
    for (const Emphasis emphasis : {Emphasis::standard, Emphasis::onMatter})
        if (raw == toString(emphasis)) return emphasis;
    return std::nullopt;
}

double trackRadius(Emphasis emphasis) { return emphasis == Emphasis::onMatter ? 12 : 11; }

V5DynColor labelInk(bool isChosen, Emphasis emphasis)
{
    if (isChosen) return V5Tokens::ink;
    if (emphasis == Emphasis::standard) return V5Tokens::ink2;
    V5DynColor faded = V5Tokens::ink;
    faded.lightAlpha = faded.darkAlpha = kUnchosenOnMatterAlpha;
    return faded;
}

TapOutcome tap(bool isChosen, bool reduceMotion)
{
    if (isChosen) return {};
    return {.writesSelection = true, .glides = !reduceMotion};
}
}  // namespace V5Segment

namespace V5DetailLevelPicker {
QString label(V5DetailLevel level)
{
    // A value that matches no case falls through to a null string.
    switch (level) {
    case V5DetailLevel::essential: return u"Essentiel"_s;
    case V5DetailLevel::complete: return u"Complet"_s;
    }
    return {};
}

QString accessibilityLabel() { return QString::fromUtf16(u"Niveau de détail"); }
}  // namespace V5DetailLevelPicker
