#pragma once
// Focus sessions: the five methods and their settings, a session read at any date, its remaining-time text, the
// changes the notch controller makes to it, the chimes of a phase change, and the stored form that lets a session
// survive a relaunch. Plain values; nothing here keeps time by itself.

#include "Date.h"
#include "V5SonDeFin.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class Defaults;

struct V5PomodoroReglage {
    double travail = 1500;     // seconds of a work phase
    double pauseCourte = 300;  // seconds
    double pauseLongue = 900;  // seconds
    int avantLaLongue = 4;     // work phases in one series

    // The settings every computation uses: work and long break at least 60 s, short break at least 20 s, count
    // 1...12; a value that is not a number counts as below its floor.
    V5PomodoroReglage effectif() const;
    // Seconds of one series, with the effective settings.
    double serie() const;

    friend bool operator==(const V5PomodoroReglage&, const V5PomodoroReglage&) = default;
};

enum class V5MethodeDeConcentration {
    pomodoro,
    cinquanteDeuxDixSept,
    quatreVingtDixVingt,
    vingtVingtVingt,
    perso,
};

enum class V5PomodoroPhase { travail, pauseCourte, pauseLongue };

// A change of phase of the running session, as the controller sees it between two readings.
struct V5TransitionDePhase {
    V5PomodoroPhase quittee = V5PomodoroPhase::travail;
    V5PomodoroPhase entree = V5PomodoroPhase::travail;
    int rang = 1;
    friend bool operator==(const V5TransitionDePhase&, const V5TransitionDePhase&) = default;
};

namespace V5MethodesDeConcentration {
inline constexpr std::array<V5MethodeDeConcentration, 5> tous = {
    V5MethodeDeConcentration::pomodoro, V5MethodeDeConcentration::cinquanteDeuxDixSept,
    V5MethodeDeConcentration::quatreVingtDixVingt, V5MethodeDeConcentration::vingtVingtVingt,
    V5MethodeDeConcentration::perso};

inline constexpr const char* kCleMethode = "orvanel.hud.concentration.methode";
inline constexpr const char* kCleSon = "orvanel.hud.concentration.son";
inline constexpr const char* kClePersoTravail = "orvanel.hud.concentration.perso.travail";
inline constexpr const char* kClePersoPause = "orvanel.hud.concentration.perso.pause";
inline constexpr const char* kClePersoLongue = "orvanel.hud.concentration.perso.longue";
inline constexpr const char* kClePersoSerie = "orvanel.hud.concentration.perso.serie";

std::string_view rawValue(V5MethodeDeConcentration methode);                 // the case name
std::optional<V5MethodeDeConcentration> fromRawValue(std::string_view raw);  // exact, case included

// The one table of the methods' settings; the custom method gives `perso`.
V5PomodoroReglage reglage(V5MethodeDeConcentration methode, const V5PomodoroReglage& perso);

// The chosen method; pomodoro is stored as no key.
void ecrire(V5MethodeDeConcentration methode, Defaults& defaults);
// The chosen method as stored; pomodoro when absent or not a method.
V5MethodeDeConcentration lire(const Defaults& defaults);
// The custom settings, each key that is absent or not of its kind at its default, with the floors.
V5PomodoroReglage lirePerso(const Defaults& defaults);
void ecrirePerso(const V5PomodoroReglage& reglage, Defaults& defaults);
// Phase-change chimes: off only when the key holds false.
bool sonActif(const Defaults& defaults);
// How many chimes mark a phase change with `son`.
int coups(const V5TransitionDePhase& transition, V5SonDeFin son);
}  // namespace V5MethodesDeConcentration

struct V5PomodoroInstant {
    V5PomodoroPhase phase = V5PomodoroPhase::travail;
    int rang = 1;  // of the work phase, or of the one a break follows
    std::int64_t serie = 1;
    double restant = 0;     // seconds, never negative
    double avancement = 0;  // 0...1

    // Rounded up to the second: "m:ss" under an hour, "h:mm:ss" from an hour on.
    QString texte() const;

    friend bool operator==(const V5PomodoroInstant&, const V5PomodoroInstant&) = default;
};

enum class V5PomodoroGeste { demarrer, pause, arreter };

struct V5Pomodoro {
    Date debut;
    V5PomodoroReglage reglage;
    std::optional<double> enPause;  // elapsed seconds at the pause

    // Seconds elapsed at `a`: since debut while running, enPause while paused; negative or NaN reads 0.
    double ecoule(Date a) const;
    V5PomodoroInstant instant(Date a) const;

    // The changes the controller makes at `maintenant`.
    static V5Pomodoro demarrer(const V5PomodoroReglage& reglage, Date maintenant);
    // Pauses a running session, resumes a paused one where it stopped.
    V5Pomodoro basculerLaPause(Date maintenant) const;
    // Moves to the start of the next phase, running or paused.
    V5Pomodoro sauter(Date maintenant) const;
    // A gesture on the session, if any; `choisi`: the chosen method's settings, for a start.
    static std::optional<V5Pomodoro> apres(V5PomodoroGeste geste, const std::optional<V5Pomodoro>& session,
                                           const V5PomodoroReglage& choisi, Date maintenant);

    friend bool operator==(const V5Pomodoro&, const V5Pomodoro&) = default;
};

namespace V5PomodoroPersistance {
inline constexpr const char* kCleDebut = "orvanel.hud.pomodoro.debut";
inline constexpr const char* kClePause = "orvanel.hud.pomodoro.pause";
inline constexpr const char* kCleTravail = "orvanel.hud.pomodoro.travail";
inline constexpr const char* kCleCourte = "orvanel.hud.pomodoro.courte";
inline constexpr const char* kCleLongue = "orvanel.hud.pomodoro.longue";
inline constexpr const char* kCleAvantLaLongue = "orvanel.hud.pomodoro.avantLaLongue";

// None unless the start holds a number.
std::optional<V5Pomodoro> lire(const Defaults& defaults);
V5PomodoroReglage reglage(const Defaults& defaults);
// None removes the six session keys.
void ecrire(const std::optional<V5Pomodoro>& session, Defaults& defaults);
}  // namespace V5PomodoroPersistance
