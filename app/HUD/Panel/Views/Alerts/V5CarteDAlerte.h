#pragma once
// The notch's alert card as plain values: how full its dial reads, the glyph in its middle, the freshness dot, the
// others text, the buttons' two looks, and when the folded alert's signal shows. QML only lays them out.

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "HUD/State/V5HudPresentation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace V5CarteDAlerte {

inline constexpr double kOuverture = 0.75;  // the dial's 270 degrees, as a share of the circle
inline constexpr double kFraicheSous = 10;  // seconds
inline constexpr double kHauteurDansLaPile = 108;

// The subject's own vital first (by its key's title, exactly), else the first vital whose lower-cased title lies
// in the lower-cased cause; none when no vital matches. The vital's fraction may itself be absent.
std::optional<double> fraction(const V5HudAlerte& alerte, const QList<V5HudVital>& vitaux);
// Where the value arc ends, as a share of the circle: 0.75 × the fraction from 0, the whole 0.75 from 1 on. A
// fraction that is not a number ends it at 0.
double finDeLArc(double fraction);

// The dial's glyph: the shown alert's level, else the processor's, else info.
V5Icon glypheDeSeverite(const V5HudPresentation& presentation);
V5Icon glyphe(V5Status niveau);

// Measured less than ten seconds before `maintenant`; never without a date.
bool estFraiche(const V5HudAlerte& alerte, Date maintenant);
V5DynColor couleurDuPoint(bool fraiche);
QString motDuPoint(bool fraiche);

// "+ 1 autre", "+ 3 autres" (a narrow no-break space after the plus); empty without others.
QString autres(const QStringList& autres);
QString libelleDesAutres(const QStringList& autres);

// A text button of the card's row.
struct LookDuBouton {
    bool gras = false;
    V5DynColor texte;
    V5DynColor fond;
    V5DynColor contour;  // drawn 1 point wide; clear for the key button
    friend bool operator==(const LookDuBouton&, const LookDuBouton&) = default;
};
LookDuBouton look(bool estClef, V5DynColor teinte);

// The folded alert's capsule shows only while the alert is held back and there is one.
bool signalVisible(const V5HudPresentation& presentation);
QString libelleDuSignal(const V5HudAlerte& alerte);

}  // namespace V5CarteDAlerte
