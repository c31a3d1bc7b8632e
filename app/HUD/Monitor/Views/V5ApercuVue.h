#pragma once
// What the monitor module draws, as plain values: the composition for a height, the score figure and meter, the
// verdict line, measure lines, bars, dials and the reading's freshness. The QML view only lays these out.

#include "V5ModuleApercu.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace V5ApercuVue {
inline constexpr double kHauteurAmple = 180;  // from this height on, the wide composition

// True from 180 points on; a height that is not a number is not wide.
bool estAmple(double hauteur);

// The overall score in plain digits, or "—" without a score.
QString chiffreDuScore(const V5ModuleApercu& module);
QString chiffreDuScore(std::optional<std::int64_t> score);
// "47 sur 100", or why there is no score.
QString valeurAccessibleDuScore(const V5ModuleApercu& module);
// The five meter segments' fills, all 0 without a score.
QList<double> remplissagesDuMetre(const V5ModuleApercu& module);
QList<double> remplissagesDuMetre(std::optional<std::int64_t> score);

struct LigneDePesee {
    V5Icon icone = V5Icon::statusUnknown;
    V5DynColor couleur;
    QString texte;
    friend bool operator==(const LigneDePesee&, const LigneDePesee&) = default;
};
// Beside the score: without one, why there is none; else the window's verdict in its status, its title when
// folded and its detail when wide.
LigneDePesee ligneDePesee(const V5ModuleApercu& module, bool compact);

// "Voir Processus" appears only in the wide composition, when the window's verdict names what the processes page
// explains.
bool montreProcessus(const V5ModuleApercu& module, bool ample);

// A bar or dial fill: the fraction clamped to 0…1; nothing to draw when absent or not a number.
std::optional<double> remplissage(std::optional<double> fraction);

struct LigneDeMesure {
    QString titre;
    QString valeur;
    V5DynColor couleurValeur;
    QString unite;    // empty: not shown
    QString legende;  // only for a measured disk; empty: not shown
    std::optional<double> barre;
    V5DynColor couleurBarre;  // the status colour at 85 %
    friend bool operator==(const LigneDeMesure&, const LigneDeMesure&) = default;
};
LigneDeMesure ligneDeMesure(const V5HudVital& vital);

struct Cadran {
    QString titre;
    QString valeur;
    QString unite;
    V5Icon icone = V5Icon::measureCPU;
    std::optional<double> arc;  // share of the whole circle, 0…0.75
    V5DynColor couleurArc;
    V5DynColor couleurTitre;
    QString legende;  // empty: not shown
    QString valeurAccessible;
    friend bool operator==(const Cadran&, const Cadran&) = default;
};
Cadran cadran(const V5HudVital& vital, bool avecLegende);

struct Fraicheur {
    QString texte;       // "relevé il y a 3 min"
    QString accessible;  // "Relevé il y a 3 min"
    friend bool operator==(const Fraicheur&, const Fraicheur&) = default;
};
// Only with a score at least two minutes old at the module's build time.
std::optional<Fraicheur> fraicheur(const V5ModuleApercu& module);
}  // namespace V5ApercuVue
