/*
 * Supplies the security views with fonts, colours, sizes and icon numbers as plain values that QML
 * can read. All functions are static, and the only stored state is two constant tables built on
 * first use. A standing becomes a colour in one path: its raw text is parsed, toneOf maps it to a
 * tone or to nothing, and the tone is resolved for the light or dark appearance, with the
 * secondary ink as the fallback. The three tone constants feed both the named colours and the
 * standings, so altering one shifts both.
 */
#include "V5SecurityLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

using namespace Qt::StringLiterals;

namespace {

// Each tone carries a light and a dark value; the pair stays together until a function is told
// which appearance to resolve.
constexpr V5Tone kGreen{0x007D42, 0x58C78B};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
constexpr V5Tone kRed{0xB22622, 0xFF6C61};

// Starts from the body style and overrides size and weight alone, so the family and other traits
// follow V5Type. `pixels` must be above zero, as QFont refuses other pixel sizes.
QFont lato(int pixels, QFont::Weight weight)
{
    QFont font = V5Type::body();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Text that does not parse is treated as unknown, so a bad value from QML ends in the neutral ink
// instead of failing.
std::optional<V5Tone> toneOf(const QString& standing)
{
    switch (v5SecurityStandingFromString(standing).value_or(V5SecurityStanding::unknown)) {
    case V5SecurityStanding::conform: return kGreen;
    case V5SecurityStanding::review: return kAmber;
    case V5SecurityStanding::exposed: return kRed;
    // Unknown and listed carry no judgement, hence no tone. Both are spelled out rather than left
    // to a default, which lets a compiler that checks switches point out a newly added standing.
    case V5SecurityStanding::unknown:
    case V5SecurityStanding::listed: break;
    }
    return std::nullopt;
}

QColor ink2(bool isDark) { return V5TokenPalette::of(isDark).ink2; }

}  // namespace

QFont V5SecurityLooks::headline() { return V5Type::headline(); }
QFont V5SecurityLooks::body() { return V5Type::body(); }
QFont V5SecurityLooks::bodyStrong() { return V5Type::bodyStrong(); }
QFont V5SecurityLooks::callout() { return V5Type::callout(); }
QFont V5SecurityLooks::calloutStrong() { return lato(13, QFont::DemiBold); }
QFont V5SecurityLooks::label() { return V5Type::label(); }

// Changes the weight on a local copy, so the shared label style keeps its own.
QFont V5SecurityLooks::labelRegular()
{
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

QFont V5SecurityLooks::eyebrow() { return v5Label().font; }
QFont V5SecurityLooks::stageHeadline() { return lato(21, QFont::DemiBold); }
QFont V5SecurityLooks::heroHeadline() { return lato(28, QFont::DemiBold); }
QFont V5SecurityLooks::bigFigure() { return lato(46, QFont::DemiBold); }
QFont V5SecurityLooks::symbol() { return lato(11, QFont::DemiBold); }

QFont V5SecurityLooks::glyphFont()
{
    QFont font(QString::fromLatin1(V5Symbols::kFamily));
    font.setPixelSize(13);  // the glyphs sit inside their em: 13 draws them at the size of an 11-pixel text
    return font;
}

// Both glyph strings come from the same symbol set as glyphFont and are meant to be drawn with it.
QString V5SecurityLooks::chevronGlyph() { return V5Symbols::text(u"chevron.right"); }
QString V5SecurityLooks::closeGlyph() { return V5Symbols::text(u"xmark"); }
// Read in pairs: first control point (0.22, 1.0), second (0.36, 1.0), end point (1.0, 1.0). A QML
// bezier curve must finish at (1, 1), so the last two numbers have to stay.
QList<qreal> V5SecurityLooks::foldCurve() { return {0.22, 1.0, 0.36, 1.0, 1.0, 1.0}; }
QList<qreal> V5SecurityLooks::centreCurve() { return {0.2, 0.8, 0.2, 1.0, 1.0, 1.0}; }
// These hand over the whole tone, light and dark together, whereas greenColor and its neighbours
// return a colour already resolved for one appearance.
V5ToneValue V5SecurityLooks::green() { return {kGreen}; }
V5ToneValue V5SecurityLooks::amber() { return {kAmber}; }
V5ToneValue V5SecurityLooks::red() { return {kRed}; }
// The properties are declared as int, so the enum values are cast. Views should read them from
// here, since the numbers follow the order of the enums.
int V5SecurityLooks::fileScanIcon() { return static_cast<int>(V5Icon::contentFileScan); }
int V5SecurityLooks::securityFold() { return static_cast<int>(V5Surface::securityFold); }
int V5SecurityLooks::custodyPrivacy() { return static_cast<int>(V5Surface::custodyPrivacy); }

QVariantMap V5SecurityLooks::sizes()
{
    // Built once, on the first call; later calls return a copy that shares its data. QML looks
    // entries up by key, so a renamed key gives undefined in the view, not a build error.
    static const QVariantMap table{
        // the page
        {u"inset"_s, 32.0},
        {u"gap"_s, 16.0},
        // the analysis scene
        {u"scrimOpacity"_s, 0.34},
        {u"sceneWidth"_s, 560.0},
        {u"sceneMaxHeight"_s, 640.0},
        {u"sceneRadius"_s, 22.0},
        {u"scenePadding"_s, 24.0},
        {u"sceneSpacing"_s, 16.0},
        {u"sceneActionsTop"_s, 12.0},
        {u"buttonSpacing"_s, 8.0},
        {u"leadingSpacer"_s, 12.0},
        {u"headerSpacing"_s, 12.0},
        {u"headerIconBox"_s, 28.0},
        {u"headerIconGlyph"_s, 18.0},
        {u"kickerSpacing"_s, 2.0},
        {u"progressSpacing"_s, 4.0},
        {u"stepsSpacing"_s, 12.0},
        {u"stepsPadding"_s, 12.0},
        {u"stepsRadius"_s, 12.0},
        {u"stepMarker"_s, 22.0},
        {u"stepGlyph"_s, 16.0},
        {u"stepSpinner"_s, 14.0},
        {u"stepTextSpacing"_s, 1.0},
        {u"waitingOpacity"_s, 0.6},
        {u"focusRadius"_s, 10.0},
        {u"focusWidth"_s, 1.5},
        // sheets and alerts
        {u"sheetPadding"_s, 24.0},
        {u"sheetSpacing"_s, 16.0},
        {u"reportWidth"_s, 560.0},
        {u"inspectWidth"_s, 520.0},
        {u"alertWidth"_s, 420.0},
        // the decision desk and the fact lines
        {u"deskPadding"_s, 12.0},
        {u"deskRadius"_s, 17.0},
        {u"deskFillOpacity"_s, 0.08},
        {u"deskStrokeOpacity"_s, 0.3},
        {u"deskSpacing"_s, 8.0},
        {u"deskTrailingGap"_s, 8.0},
        {u"deskTextSpacing"_s, 3.0},
        {u"deskChevronSpacing"_s, 4.0},
        {u"deskFactsIndent"_s, 40.0},
        {u"deskFactSpacing"_s, 3.0},
        {u"acceptBox"_s, 24.0},
        {u"foldDuration"_s, 300},
        {u"factLabelWidth"_s, 110.0},
        {u"factSpacing"_s, 8.0},
        {u"inspectIcon"_s, 44.0},
        {u"inspectRowSpacing"_s, 8.0},
        // the complete perspective and the report
        {u"cardInset"_s, 16.0},
        {u"workbenchSpacing"_s, 12.0},
        {u"searchMaxWidth"_s, 280.0},
        {u"registerSpacing"_s, 8.0},
        {u"loadingMinHeight"_s, 240.0},
        {u"centreDuration"_s, 150},
        {u"compactTrailingMargin"_s, 48.0},
        {u"rowIconBox"_s, 34.0},
        {u"registerMinHeight"_s, 440.0},
        {u"inspectorBottom"_s, 86.0},
        {u"inspectorCompactHeight"_s, 420.0},
        {u"tabPaddingX"_s, 12.0},
        {u"tabPaddingY"_s, 10.0},
        {u"reportBodyMaxHeight"_s, 340.0},
        {u"sheetMargin"_s, 12.0},
        {u"reportPanelSpacing"_s, 12.0},
    };
    return table;
}

QVariantMap V5SecurityLooks::icons()
{
    // The lambda runs once to fill the map, which can then stay const.
    static const QVariantMap table = [] {
        QVariantMap icons;
        // Every pair must have the same type for the braced list to deduce, which is why the names
        // are QString literals.
        for (const auto& [name, icon] :
             {std::pair{u"statusOK"_s, V5Icon::statusOK}, std::pair{u"statusWarning"_s, V5Icon::statusWarning},
              std::pair{u"statusCritical"_s, V5Icon::statusCritical}, std::pair{u"statusInfo"_s, V5Icon::statusInfo},
              std::pair{u"statusPartial"_s, V5Icon::statusPartial},
              std::pair{u"statusProgress"_s, V5Icon::statusProgress}, std::pair{u"statusLocal"_s, V5Icon::statusLocal},
              std::pair{u"actionSearch"_s, V5Icon::actionSearch}, std::pair{u"actionInspect"_s, V5Icon::actionInspect},
              std::pair{u"contentFileScan"_s, V5Icon::contentFileScan},
              std::pair{u"navSecurity"_s, V5Icon::navSecurity}, std::pair{u"contentHistory"_s, V5Icon::contentHistory},
              std::pair{u"contentProtection"_s, V5Icon::contentProtection}})
            icons.insert(name, static_cast<int>(icon));
        return icons;
    }();
    return table;
}

QColor V5SecurityLooks::greenColor(bool isDark) { return V5Color::dyn(kGreen.light, kGreen.dark).resolved(isDark); }
QColor V5SecurityLooks::greenInk(bool isDark) { return V5Color::readableOnSurface(kGreen).resolved(isDark); }
QColor V5SecurityLooks::amberColor(bool isDark) { return V5Color::dyn(kAmber.light, kAmber.dark).resolved(isDark); }

// Meant for fills and marks: the tone is used as it is, with no adjustment for legibility. Text
// should use standingInk.
QColor V5SecurityLooks::standingTone(const QString& standing, bool isDark)
{
    const std::optional<V5Tone> tone = toneOf(standing);
    return tone ? V5Color::dyn(tone->light, tone->dark).resolved(isDark) : ink2(isDark);
}

// Goes through the same toneOf as standingTone, so a mark and its text cannot disagree on the
// standing. The secondary ink is returned unadjusted in both.
QColor V5SecurityLooks::standingInk(const QString& standing, bool isDark)
{
    const std::optional<V5Tone> tone = toneOf(standing);
    return tone ? V5Color::readableOnSurface(*tone).resolved(isDark) : ink2(isDark);
}

QColor V5SecurityLooks::onMatter(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }

// Multiplies the opacity the colour already has instead of replacing it: a colour at 0.5 with
// `alpha` 0.5 comes out at 0.25. The product must stay between 0 and 1, the range setAlphaF
// accepts.
QColor V5SecurityLooks::withAlpha(const QColor& color, double alpha)
{
    QColor result = color;
    result.setAlphaF(float(color.alphaF() * alpha));
    return result;
}

#include "moc_V5SecurityLooks.cpp"
