#pragma once
// What the screen-time module draws, as plain values: the applications listed, the rest row, the share the bar's
// tail stands for, the comparison with yesterday, the rank colours, the distribution bar's segments, a row's bar
// and its spoken label.

#include "V5TempsDEcran.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace V5ModuleTempsDEcran {
inline constexpr std::array<double, 6> kEchelonsDeMarque{0.92, 0.79, 0.66, 0.53, 0.41, 0.30};
inline constexpr const char* kIdentifiantDesAutres = "orvanel.autres";

// A total of 0 or less shows the empty state.
bool estVide(const V5JourneeDEcran& journee);
QString motDuVide();
QString precisionDuVide();

// A minute or more, in order; every application when none reaches a minute.
std::vector<V5PartDApp> visibles(const V5JourneeDEcran& journee);
// The time no listed application accounts for, when it makes a minute.
std::optional<V5PartDApp> autres(const V5JourneeDEcran& journee);
// What the first six shares leave, never below 0.
double queue(const V5JourneeDEcran& journee);
// "autant qu’hier", "1 h 10 de plus qu’hier"…; nothing before four hours today or without yesterday.
std::optional<QString> ecartAvecHier(double total, std::optional<double> totalDHier);
// White at the rank's step for the first six, the faint ink after.
QColor teinteDeRang(std::size_t rang);

struct Segment {
    double largeur = 0;
    QColor teinte;
    friend bool operator==(const Segment&, const Segment&) = default;
};
// One segment per application of the first six (3 points at least), then the tail above 0.5 %; the caller clips
// them to `largeur`.
std::vector<Segment> repartition(const V5JourneeDEcran& journee, double largeur);
// The row's bar over a row `largeur` wide: 34 points at least.
double barreDeLigne(double part, double largeur);

struct Ligne {
    QString identifiant;
    QString nom;
    QString duree;
    double part = 0;
    QColor teinte;
    QString voix;  // "Éditeur, 1 h 05"
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
// The listed applications, then the rest row at rank 6.
std::vector<Ligne> lignes(const V5JourneeDEcran& journee);
// "Temps d’écran aujourd’hui, 3 h 05, 42 changements d’application".
QString voixDuTotal(const V5JourneeDEcran& journee);
}  // namespace V5ModuleTempsDEcran
