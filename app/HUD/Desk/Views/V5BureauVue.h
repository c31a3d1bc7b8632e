#pragma once
// What each desk widget draws from the desk's data, as plain values: its body lines (captions, figures with or
// without a gauge, the media row, the weather row, the owl invitation, the date), its header controls, the status
// tints, and the module a tap on its tile opens.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "V5CompositionDuBureau.h"
#include "V5DonneesDuBureau.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace V5ModuleBureau {
V5DynColor teinteDe(V5Status statut);
V5DynColor teinteDAlerte();

// The fraction clamped to 0…1; a negative one or one that is not a number fills nothing.
double jauge(double fraction);
// Artist, then source, each trimmed of spaces and tabs (not line breaks), empty ones dropped, joined by " · ".
QString legendeDuMedia(const std::optional<QString>& artiste, const std::optional<QString>& source);

struct Ligne {
    enum class Sorte { legende, valeur, media, meteo, chouette, date };
    Sorte sorte = Sorte::legende;
    QString texte;                // caption, figure, the media title or the weather figure
    V5DynColor teinte;            // of the figure
    std::optional<double> jauge;  // a figure with a gauge under it, already clamped
    QString legende;              // media: its caption
    bool pochette = false;        // media: the artwork goes first
    std::optional<QString> ciel;  // weather: the sky symbol
    QColor teinteDuCiel;          // weather: its colour
    QColor teinteDeTemperature;   // weather: the figure's colour, when a value is known
    bool cacheeAuxAides = false;  // the blank caption under a countdown
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
Ligne legende(const QString& texte);
Ligne valeur(const QString& texte, V5DynColor teinte, std::optional<double> fraction = std::nullopt);
Ligne valeurNeutre(const QString& texte, std::optional<double> fraction = std::nullopt);

// One to three lines; `date` is a single line the view fills with the time.
std::vector<Ligne> corps(V5WidgetDeBureau widget, const V5DonneesDuBureau& donnees);

struct Commande {
    QString symbole;
    QString mot;
    QString geste;  // precedent, bascule, suivant, pauseMinuteur, arretMinuteur, couperLeSon
    friend bool operator==(const Commande&, const Commande&) = default;
};
std::vector<Commande> commandes(V5WidgetDeBureau widget, const V5DonneesDuBureau& donnees);

// Nothing in edit mode, nor for the kinds that lead nowhere.
std::optional<V5ModuleDeLEncoche> ouvrir(V5WidgetDeBureau widget, bool enComposition);
}  // namespace V5ModuleBureau
