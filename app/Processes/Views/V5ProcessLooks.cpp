/*
 * Answers the page's look properties from the frame constants, the design system's type and colour
 * helpers, and three tones defined here. Surfaces and icons leave as ints cast from their enums,
 * because their properties are declared int. The methods that take isDark return one resolved
 * colour, while accent, amber and grey hand over the whole tone with its light and dark values.
 * Nothing is stored: a getter works out its value when it is called.
 */
#include "V5ProcessLooks.h"

#include "V5LightenSheetContent.h"
#include "V5ProcessFrame.h"

using namespace Qt::StringLiterals;

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

namespace {
// Each tone is a light value followed by a dark one, the order in which resolved() passes them to
// V5Color::dyn.
constexpr V5Tone kAccent{0x229BC2, 0x48C4EB};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
constexpr V5Tone kGrey{0x5E636C, 0xB0B5BF};

QColor resolved(V5Tone tone, bool isDark) { return V5Color::dyn(tone.light, tone.dark).resolved(isDark); }
}  // namespace

double V5ProcessLooks::bannerTrailing() const { return V5ProcessFrame::kBannerTrailing; }
double V5ProcessLooks::bannerLeading() const { return V5ProcessFrame::kBannerLeading; }
double V5ProcessLooks::bannerBottom() const { return V5ProcessFrame::kBannerBottom; }
V5ToneValue V5ProcessLooks::accent() const { return {kAccent}; }
V5ToneValue V5ProcessLooks::amber() const { return {kAmber}; }
V5ToneValue V5ProcessLooks::grey() const { return {kGrey}; }
QFont V5ProcessLooks::body() const { return V5Type::body(); }
QFont V5ProcessLooks::bodyStrong() const { return V5Type::bodyStrong(); }
QFont V5ProcessLooks::label() const { return v5Label().font; }

QFont V5ProcessLooks::labelRegular() const
{
    // The weight is changed on a local copy, so the shared label font keeps its own. The base is
    // V5Type::label(), not the v5Label() style that label() takes its font from.
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

QFont V5ProcessLooks::stateTitle() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 28, QFont::DemiBold);
}

// The icon font's chevron fills about half its em: 22 pixels match an 11-point chevron.
QFont V5ProcessLooks::chevronFont() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 22, QFont::DemiBold);
}
QString V5ProcessLooks::chevron() const { return V5Symbols::text(u"chevron.right"); }
int V5ProcessLooks::signatureSurface() const { return static_cast<int>(V5Surface::duskCopperFold); }
int V5ProcessLooks::watchSurface() const { return static_cast<int>(V5Surface::briefingEditorial); }
int V5ProcessLooks::okIcon() const { return static_cast<int>(V5Icon::statusOK); }
QString V5ProcessLooks::loadingPrograms() const { return u"Relevé des programmes en cours, premier passage."_s; }
QString V5ProcessLooks::loadingRanking() const { return u"Classement des programmes par ce qu’ils coûtent."_s; }
QColor V5ProcessLooks::labelOnMatter(bool isDark) const { return v5LabelOnMatter().colour.resolved(isDark); }
QColor V5ProcessLooks::plainLabel(bool isDark) const { return v5Label().colour.resolved(isDark); }

QColor V5ProcessLooks::emphasisColor(const QString& emphasis, bool isDark) const
{
    // Any name other than the two tested here, the empty string included, falls through to the
    // accent, so an unknown emphasis is drawn like an ordinary one.
    if (emphasis == u"dominant"_s) return resolved(kAmber, isDark);
    if (emphasis == u"muted"_s) return resolved(kGrey, isDark);
    return resolved(kAccent, isDark);
}

QFont V5ProcessLooks::headline() const { return V5Type::headline(); }
QFont V5ProcessLooks::callout() const { return V5Type::callout(); }
QFont V5ProcessLooks::mono() const { return V5Type::mono(); }
int V5ProcessLooks::searchIcon() const { return static_cast<int>(V5Icon::actionSearch); }
QColor V5ProcessLooks::accentText(bool isDark) const
{
    // Text takes the lighten sheet's readable accent and not kAccent, so changing kAccent does not
    // change this colour.
    return V5LightenSheetContent::readableAccent().resolved(isDark);
}

#include "moc_V5ProcessLooks.cpp"
