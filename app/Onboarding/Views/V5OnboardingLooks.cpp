/*
 * Resolves design tokens, fonts and copy into plain values that the onboarding's views can use
 * directly. look() and entree() take the theme as an argument and build their whole set anew, so a
 * view has to ask again when the theme changes. The remaining methods supply the motion curve, the
 * symbols' text and font, and the names by which a view finds its button or panel.
 */
#include "V5OnboardingLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Motion.h"
#include "Design/V5/V5Tokens.h"
#include "Proc/BlockDevices.h"
#include "Design/V5/V5Type.h"
#include "Onboarding/V5OnboardingFrame.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// Works on a copy, so the shared type styles stay as they are. A pixel size replaces any point
// size the font had.
QFont sized(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The capitals are applied when drawing; the string itself keeps its case.
QFont tracked(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

}  // namespace

// Each half of the tone is adjusted against its own theme's reference colour, so resolved() can
// later pick either one.
V5DynColor V5OnboardingLooks::counterColour(V5Tone tone)
{
    return V5Color::dyn(V5Color::readableAsText(tone.light, 0xF8F7F3, 4.5),
                        V5Color::readableAsText(tone.dark, 0x15181F, 4.5), 1.0);
}

V5OnboardingLook V5OnboardingLooks::look(bool isDark) const
{
    // A copy of the token: changing its alphas here leaves the shared ink untouched.
    V5DynColor matter = V5Tokens::ink;
    matter.lightAlpha = matter.darkAlpha = 0.72;
    V5DynColor done = V5Color::dyn(kTone.light, kTone.dark, 0.22);
    // Designated initialisers must follow the struct's declaration order, and a field left out
    // silently takes its default.
    return V5OnboardingLook{
        .brandFont = V5Type::bodyStrong(),
        .labelFont = V5Type::label(),
        .trackedLabelFont = tracked(V5Type::label()),
        .titleFont = sized(V5Type::body(), 28, QFont::DemiBold),
        .bodyFont = V5Type::body(),
        .bodyStrongFont = V5Type::bodyStrong(),
        .calloutFont = V5Type::callout(),
        .panelTitleFont = sized(V5Type::body(), 24, QFont::DemiBold),
        .figureFont = sized(V5Type::metric(V5Type::Metric::card, QFont::DemiBold), 46, QFont::DemiBold),
        .percentFont = V5Type::metric(V5Type::Metric::card, QFont::DemiBold),
        .toneLabel = v5Label(kTone).colour.resolved(isDark),
        .canvas = V5Tokens::canvas.resolved(isDark),
        .surface = V5Tokens::surface.resolved(isDark),
        .raised = V5Tokens::raised.resolved(isDark),
        .sunken = V5Tokens::sunken.resolved(isDark),
        .ink = V5Tokens::ink.resolved(isDark),
        .ink2 = V5Tokens::ink2.resolved(isDark),
        .ink3 = V5Tokens::ink3.resolved(isDark),
        .matterInk = matter.resolved(isDark),
        .tone = V5Color::dyn(kTone.light, kTone.dark).resolved(isDark),
        .toneDone = done.resolved(isDark),
        .counter = counterColour(kTone).resolved(isDark),
        .accent = V5ToneValue{kTone},
        .sceneSurface = static_cast<int>(V5Surface::blueRoseFold),
    };
}

V5EntreeLook V5OnboardingLooks::entree(bool isDark) const
{
    return V5EntreeLook{
        .titleFont = sized(V5Type::body(), 24, QFont::DemiBold),
        .subtitleFont = V5Type::callout(),
        .canvas = V5Tokens::canvas.resolved(isDark),
        .ink = V5Tokens::ink.resolved(isDark),
        .ink2 = V5Tokens::ink2.resolved(isDark),
        .title = V5EntreeCopy::title(),
        .subtitle = V5EntreeCopy::subtitle(),
    };
}

QList<qreal> V5OnboardingLooks::stepCurve() const
{
    // A QML Bézier easing lists its control points and then the end point, which has to be 1, 1.
    return {V5Motion::kEntrance.x1, V5Motion::kEntrance.y1, V5Motion::kEntrance.x2, V5Motion::kEntrance.y2, 1, 1};
}

QVariantList V5OnboardingLooks::features() const
{
    QVariantList rows;
    // Symbol names become glyph text here, so the view must draw them with symbolFont().
    for (const V5FirstGenerationOnboarding::Feature& f : V5FirstGenerationOnboarding::features(homeVolumeDiskKind()))
        rows.push_back(QVariantMap{{u"glyph"_s, glyph(f.symbol)}, {u"title"_s, f.title}, {u"detail"_s, f.detail}});
    return rows;
}

QString V5OnboardingLooks::welcomeSymbol() const { return glyph(u"eye.circle.fill"_s); }

QFont V5OnboardingLooks::symbolFont() const
{
    QFont font(QString::fromLatin1(V5Symbols::kFamily));
    font.setPixelSize(16);
    return font;
}

QString V5OnboardingLooks::glyph(const QString& symbol) const { return V5Symbols::text(symbol); }

QString V5OnboardingLooks::buttonKey(int step) const { return V5FirstGenerationOnboarding::buttonKey(step); }

QString V5OnboardingLooks::panelName(const QString& stepName) const
{
    // Built once, at the first call. The keys are the steps' raw names, so a new step needs an
    // entry here too; an unknown name gives an empty string.
    static const QHash<QString, QString> names = {
        {u"welcome"_s, u"objetBienvenue"_s},      {u"privacy"_s, u"objetViePrivee"_s},
        {u"background"_s, u"objetArrierePlan"_s}, {u"permission"_s, u"objetAcces"_s},
        {u"engine"_s, u"objetMoteur"_s},          {u"ready"_s, u"objetPret"_s}};
    return names.value(stepName);
}
