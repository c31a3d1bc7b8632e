#pragma once
// The countdown: a deadline with its total length, pausable, read at any date; its changes as functions of a value
// and a date; its stored form; and the three preset durations with their stored text and labels.

#include "Date.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

class Defaults;

struct V5Minuteur {
    Date echeance;
    double duree = 0;               // seconds asked
    std::optional<double> enPause;  // seconds that remained at the pause

    // Seconds left at `a`: enPause while paused, else up to the deadline; negative or NaN reads 0.
    double restant(Date a) const;
    // Rounded up to the second: "m:ss" under an hour, "h:mm:ss" from an hour on.
    QString texte(Date a) const;

    // The changes the controller makes at `maintenant`.
    static V5Minuteur demarrer(double secondes, Date maintenant);
    // Pauses a running countdown (not once its deadline is reached) or resumes a paused one.
    V5Minuteur basculerLaPause(Date maintenant) const;
    V5Minuteur prolonger(double secondes) const;
    // Extending no countdown changes nothing.
    static std::optional<V5Minuteur> prolonger(const std::optional<V5Minuteur>& minuteur, double secondes);

    friend bool operator==(const V5Minuteur&, const V5Minuteur&) = default;
};

namespace V5MinuteurPersistance {
inline constexpr const char* kCleEcheance = "orvanel.hud.minuteur.echeance";
inline constexpr const char* kCleDuree = "orvanel.hud.minuteur.duree";
inline constexpr const char* kClePause = "orvanel.hud.minuteur.pause";
inline constexpr const char* kCleAnnonce = "orvanel.hud.minuteur.annonce";

// None when no deadline above 0 is stored, or when a running one passed an hour or more before `maintenant`
// (its keys are then left in place).
std::optional<V5Minuteur> lire(const Defaults& defaults, Date maintenant);
// Always removes the announced flag first; none removes the countdown's keys.
void ecrire(const std::optional<V5Minuteur>& minuteur, Defaults& defaults);
}  // namespace V5MinuteurPersistance

class V5MinuteurDurees {
public:
    inline static constexpr const char* kCle = "orvanel.hud.minuteur.durees";
    static constexpr double kMinimum = 60;
    static constexpr double kMaximum = 43200;

    // The only way to build presets: values that are not finite and above 0 are dropped, the rest rounded to whole
    // seconds within 60...43200, the first three kept, missing places filled from the defaults by place.
    explicit V5MinuteurDurees(std::span<const double> valeurs);

    // 5, 10 and 25 minutes: the one default every reader uses.
    static const V5MinuteurDurees parDefaut;

    const std::array<double, 3>& valeurs() const { return m_valeurs; }

    // The value at `index` replaced, normalised again; unchanged for an index outside the values.
    V5MinuteurDurees remplacant(int index, double secondes) const;
    // Whole minutes joined by ",".
    QString texte() const;
    void ecrire(Defaults& defaults) const;
    // From the stored text: pieces split at ",", trimmed, each wholly a decimal number of minutes; the defaults
    // when no piece reads.
    static V5MinuteurDurees depuis(const QString& texte);
    // The stored presets, the defaults when the key is absent or not a text.
    static V5MinuteurDurees lire(const Defaults& defaults);
    // "5 min", "1 h", "1 h 30".
    static QString libelle(double secondes);

    friend bool operator==(const V5MinuteurDurees&, const V5MinuteurDurees&) = default;

private:
    std::array<double, 3> m_valeurs{};
};
