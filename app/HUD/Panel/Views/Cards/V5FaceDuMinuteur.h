#pragma once
// The countdown's face in the notch, as plain values at one date: which of its three looks shows, the dial's
// elapsed share, its lines and its chips with their texts and spoken labels; and the history column's cards, which
// show and how high. The remaining time and share come from the floating countdown's reading. QML lays them out.

#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"
#include "HUD/Timers/V5Minuteur.h"

#include <QList>
#include <QString>

#include <optional>

namespace V5FaceDuMinuteur {

enum class Etat { repos, enCours, enPause, termine };

inline constexpr double kArcMinimal = 0.001;

struct Pastille {
    QString texte;
    QString libelle;  // spoken
    std::optional<double> secondes;
    friend bool operator==(const Pastille&, const Pastille&) = default;
};

struct Face {
    Etat etat = Etat::repos;
    QString restant;       // "m:ss" or "h:mm:ss"
    double progres = 1;    // the dial's elapsed share, drawn at least kArcMinimal
    bool estompe = false;  // paused
    V5Icon iconeDEtat = V5Icon::contentClock;
    QString ligneDEtat;  // "En pause" or "Se termine à 14:35"
    QString demande;     // "Demandé : 25 min"
    QList<Pastille> rallonges;
    Pastille pause;
    Pastille arret;
};

// Rest without a countdown; paused while paused, whatever its deadline; finished once the deadline is not after
// `maintenant`; else running.
Etat etat(const std::optional<V5Minuteur>& minuteur, Date maintenant);
// Elapsed share: 1 without a length, else 1 − left / length within 0…1; never drawn below kArcMinimal.
double progres(const V5Minuteur& minuteur, Date maintenant);
Face face(const std::optional<V5Minuteur>& minuteur, Date maintenant);
// The presets' chips, in their order.
QList<Pastille> preselections(const V5MinuteurDurees& durees);
// The acknowledge chip of the finished face.
Pastille daccord();
// "MINUTEUR", or none while the module shell is on.
std::optional<QString> titre(bool coquilleActive);
// The end time's hours and minutes: one formatter made at first use, with the locale of that moment, kept.
QString heure(Date instant);

}  // namespace V5FaceDuMinuteur

namespace V5ColonneDeCartes {

inline constexpr double kHauteurDeLAlerte = 108;
inline constexpr double kHauteurDeLaRangee = 184;
inline constexpr double kHauteurDesFichiers = 96;
inline constexpr double kHauteurDesFichiersVide = 70;
inline constexpr double kHauteurDeLaBande = 62;

// What the history column holds: the shown alert alone, or the computer and media row with the file card and the
// countdown band unless their modules were removed.
struct Colonne {
    bool alerteSeule = false;
    bool carteMedia = false;
    std::optional<double> fichiers;  // the file card's height; none when the shelf is removed
    bool bandeDuMinuteur = false;
    friend bool operator==(const Colonne&, const Colonne&) = default;
};
Colonne colonne(const V5HudSurfaceView& surface);

}  // namespace V5ColonneDeCartes
