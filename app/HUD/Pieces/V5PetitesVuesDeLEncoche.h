#pragma once
// The rules behind the notch panel's small shared views: the waiting dots and the level bars over time, the
// detail sheet's fields and columns, the row actions' look, the enlarged hit target, the temperature colour and
// the countdown text. Pure functions; the views only place what they return.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace V5PetitesVues {
// Both timelines redraw at most twelve times a second, and only while they move.
inline constexpr int kIntervalleMs = 83;

// Waiting loader: three dots; t in seconds since 2001-01-01.
inline constexpr int kPointsDAttente = 3;
inline constexpr double kOpaciteAuRepos = 0.28;
double opaciteDuPoint(int indice, double t, bool anime);

// Media visualiser: bar height in points for a relative height h.
double hauteurDeBarre(int indice, double h, double t, bool anime);

// Columns of a detail sheet: the asked number, between 1 and 3.
int colonnesDeFiche(int colonnes);

// Row actions: full opacity on the hovered row, 0.7 otherwise; a destructive one is the critical red.
inline constexpr double kOpaciteSurvolee = 1.0;
inline constexpr double kOpaciteCalme = 0.7;
inline constexpr double kDureeDuSurvol = 0.15;  // seconds, on the standard curve
constexpr double opaciteDesActions(bool survolee) { return survolee ? kOpaciteSurvolee : kOpaciteCalme; }
inline constexpr V5DynColor kRougeCritique = V5Color::dyn(0xB22622, 0xFF6C61);
V5DynColor teinteDAction(bool destructeur);

// Empty-state capsules: a secondary one is quiet ink on a faint fill; a primary one is white text on its tint, or
// black text on white without one.
V5DynColor encreDeGeste(bool secondaire, bool aTeinte);

// Enlarged hit target: at least `kCible` points on each side around a drawing of `dessin` points.
inline constexpr double kCible = 24;
double margeHorizontale(double dessin);
double margeVerticale(double dessin, std::optional<double> verticale);
}  // namespace V5PetitesVues

// One field of a detail sheet. Equal when identity and texts are; the icon and tint are looks only.
struct V5ChampDeDetail {
    QString id;
    QString etiquette;
    QString valeur;
    QString precision;  // second line, may be empty
    V5Icon glyphe = V5Icon::statusUnknown;
    std::optional<V5DynColor> teinte;

    // "Étiquette : valeur", then ", précision" when there is one.
    QString libelle() const;

    friend bool operator==(const V5ChampDeDetail& a, const V5ChampDeDetail& b)
    {
        return a.id == b.id && a.etiquette == b.etiquette && a.valeur == b.valeur && a.precision == b.precision;
    }
};

// Temperature in degrees Celsius to a colour on a fixed cold-to-hot scale of seven stops, mixed in sRGB.
namespace V5TeinteDeTemperature {
struct Arret {
    double degres;
    double rouge, vert, bleu;
};
inline constexpr std::array<Arret, 7> kArrets{{
    {-10, 0.55, 0.75, 1.00},
    {0, 0.47, 0.83, 1.00},
    {10, 0.55, 0.90, 0.93},
    {18, 0.86, 0.92, 0.90},
    {25, 0.98, 0.85, 0.55},
    {31, 0.99, 0.65, 0.36},
    {38, 1.00, 0.45, 0.42},
}};
// At or below -10 the first stop, at or above 38 the last; a temperature that is not a number gives the first.
QColor teinte(double degres);
}  // namespace V5TeinteDeTemperature
