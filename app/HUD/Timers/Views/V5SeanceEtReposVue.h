#pragma once
// What the running-session and eye-rest modules draw at one date, as plain values: the phase, the figures, the
// bar, the rank dots, the cadence rows, the eye-rest state and its texts. One reading of the session or rhythm
// per call, shared by every tile.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "V5BienEtre.h"
#include "V5Pomodoro.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5ModulePomodoroVue {
// "25 min" from 1 minute (halves away), else whole seconds "20 s": {value, unit}.
struct Duree {
    QString valeur;
    QString unite;
    friend bool operator==(const Duree&, const Duree&) = default;
};
Duree ligneDeDuree(double secondes);

struct Point {
    V5DynColor couleur;
    friend bool operator==(const Point&, const Point&) = default;
};
struct Rangee {
    V5Icon icone;
    QString libelle;
    QString valeur;
    QString unite;
    friend bool operator==(const Rangee&, const Rangee&) = default;
};
struct Presentation {
    QString phase;  // "Travail", "Pause", "Grande pause"
    V5DynColor couleur;
    QString figure;
    double avancement = 0;  // the bar's fill, 0…1
    QString libelleDeLaBarre;
    bool suspendue = false;
    QString boutonPause;  // "Suspendre" or "Reprendre"
    QString serie;        // "Série 2"
    std::vector<Point> points;
    QString legende;  // "travail 2 sur 4"
    std::vector<Rangee> cadence;
    friend bool operator==(const Presentation&, const Presentation&) = default;
};
Presentation presenter(const V5Pomodoro& pomodoro, Date a);
}  // namespace V5ModulePomodoroVue

namespace V5ModuleBienEtreVue {
inline constexpr V5DynColor kAmbre = V5Color::dyn(0xDD8A13, 0xF3A627);
inline constexpr V5DynColor kTravail = V5Color::dyn(0x229BC2, 0x48C4EB);

enum class Etat { repos, travail, pause };
struct LigneDeLaRegle {
    V5Icon icone;
    QString titre;
    QString valeur;
    QString unite;
    QString detail;
    std::optional<V5DynColor> teinte;
    QString libelle;  // "Travail : 20 min, sans lever les yeux"
    friend bool operator==(const LigneDeLaRegle&, const LigneDeLaRegle&) = default;
};
struct Presentation {
    Etat etat = Etat::repos;
    int minutes = 20;        // M
    int secondes = 20;       // S
    QString figureDuRythme;  // "20 / 20"
    std::vector<LigneDeLaRegle> regle;
    QString restant;
    V5DynColor couleurDuRestant;  // of the figure and of the bar
    double avancement = 0;        // never negative
    QString puis;                 // "puis 20 secondes à regarder au loin"
    QString compte;
    QString libelleDuCompte;  // singular below 2
    QString rythme;           // "Rythme : 20 min / 20 s"
    friend bool operator==(const Presentation&, const Presentation&) = default;
};
Presentation presenter(const std::optional<V5BienEtre>& bienEtre, Date a);
}  // namespace V5ModuleBienEtreVue
