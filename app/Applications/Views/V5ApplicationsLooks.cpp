/*
 * Hands the design system's fonts, tones, colours and measures, and the footprint's attribution
 * texts, to QML through one singleton. It holds no state: its functions are static, and the ones
 * taking isDark resolve a colour for the appearance the caller names, so a view has to call them
 * again when the appearance changes. Gaps, widths and shifts come from the constants the page's
 * C++ code declares, which leaves one place to change each of them.
 */
#include "V5ApplicationsLooks.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Applications/Views/V5ApplicationsContent.h"
#include "Applications/Views/V5ApplicationsFootprint.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"

namespace {
// Each tone holds a light and a dark variant; violetColor below picks between them.
constexpr V5Tone kViolet{0x7D68C5, 0xA698E4};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};

// Lato's digits are of equal width by default, so sizes do not shift as they change.
QFont withFigures(QFont font) { return font; }

// The three metric figures of the page go through here, so they share one weight and differ only
// in metric.
QFont figure(V5Type::Metric metric) { return withFigures(V5Type::metric(metric, QFont::DemiBold)); }
}  // namespace

QFont V5ApplicationsLooks::headline() { return V5Type::headline(); }
QFont V5ApplicationsLooks::body() { return V5Type::body(); }
QFont V5ApplicationsLooks::bodyStrong() { return V5Type::bodyStrong(); }
QFont V5ApplicationsLooks::callout() { return V5Type::callout(); }
QFont V5ApplicationsLooks::calloutFigures() { return withFigures(V5Type::callout()); }
QFont V5ApplicationsLooks::label() { return V5Type::label(); }

QFont V5ApplicationsLooks::labelRegular()
{
    // A local copy is altered, so the shared label style keeps its own weight for other users.
    QFont font = V5Type::label();
    font.setWeight(QFont::Normal);
    return font;
}

QFont V5ApplicationsLooks::caption() { return v5Label().font; }
QFont V5ApplicationsLooks::unit() { return V5Type::unit(); }
QFont V5ApplicationsLooks::readoutFigure() { return figure(V5Type::Metric::page); }
QFont V5ApplicationsLooks::totalFigure() { return figure(V5Type::Metric::card); }
QFont V5ApplicationsLooks::plateFigure() { return figure(V5Type::Metric::dense); }
// Returns the whole tone, both variants, for components that take a V5ToneValue; violetColor gives
// a single resolved colour instead.
V5ToneValue V5ApplicationsLooks::violet() { return {kViolet}; }
V5ToneValue V5ApplicationsLooks::amber() { return {kAmber}; }
double V5ApplicationsLooks::gap() { return V5ApplicationsContent::kGap; }
double V5ApplicationsLooks::inset() { return V5ApplicationsContent::kInset; }
QColor V5ApplicationsLooks::captionColor(bool isDark) { return v5Label().colour.resolved(isDark); }
QColor V5ApplicationsLooks::captionOnMatterColor(bool isDark) { return v5LabelOnMatter().colour.resolved(isDark); }
QColor V5ApplicationsLooks::violetColor(bool isDark)
{
    return V5Color::dyn(kViolet.light, kViolet.dark).resolved(isDark);
}
// Taken from the content's note colour, not from kAmber, so changing the accent above does not
// change this text.
QColor V5ApplicationsLooks::amberText(bool isDark) { return V5ApplicationsContent::noteColour().resolved(isDark); }
double V5ApplicationsLooks::stackWidth() { return V5ApplicationsFootprint::kStackWidth; }
// The same constant that plateShift returns for a chosen plate, so the room reserved equals the
// largest shift.
double V5ApplicationsLooks::plateShiftMax() { return V5ApplicationsFootprint::kPlateShift; }
// The properties are declared as int, hence the casts here and below; the number follows the
// enumerator's place in V5Icon or V5Surface.
int V5ApplicationsLooks::infoIcon() { return static_cast<int>(V5Icon::statusInfo); }
int V5ApplicationsLooks::inspectIcon() { return static_cast<int>(V5Icon::actionInspect); }
int V5ApplicationsLooks::inventoryFold() { return static_cast<int>(V5Surface::inventoryFold); }
QString V5ApplicationsLooks::attributionLabel() { return V5ApplicationsFootprint::attributionLabel(); }
QString V5ApplicationsLooks::attributionNote() { return V5ApplicationsFootprint::attributionNote(); }

double V5ApplicationsLooks::plateShift(bool isSelected, bool reduceMotion)
{
    return V5ApplicationsFootprint::plateShift(isSelected, reduceMotion);
}

#include "moc_V5ApplicationsLooks.cpp"
