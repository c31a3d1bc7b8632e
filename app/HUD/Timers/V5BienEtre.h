#pragma once
// The eye-rest rhythm: a screen interval then a short break for the eyes, repeated without end, read at any date.
// Never stored; plain values.

#include "Date.h"

#include <QString>

#include <cstdint>
#include <optional>

struct V5BienEtreReglage {
    double intervalle = 1200;  // seconds of screen
    double pause = 20;         // seconds of an eye break

    // Interval at least 60 s, break at least 5 s; a value that is not a number counts as below its floor.
    V5BienEtreReglage effectif() const;

    friend bool operator==(const V5BienEtreReglage&, const V5BienEtreReglage&) = default;
};

struct V5BienEtreInstant {
    bool enPause = false;              // in an eye break
    double restant = 0;                // seconds, never negative
    double avancement = 0;             // 0...1
    std::int64_t pausesProposees = 0;  // breaks offered since debut, the current one included

    // Rounded up to the second: "20 s" under a minute, else "m:ss" with the minutes uncapped.
    QString texte() const;

    friend bool operator==(const V5BienEtreInstant&, const V5BienEtreInstant&) = default;
};

enum class V5BienEtreGeste { demarrer, pauseMaintenant, repartir, arreter };

struct V5BienEtre {
    Date debut;
    V5BienEtreReglage reglage;
    std::optional<double> enPause;  // elapsed seconds the rhythm is held at

    V5BienEtreInstant instant(Date a) const;

    // A gesture on the rhythm, if any, at `maintenant`; a new rhythm has the standard settings.
    static std::optional<V5BienEtre> apres(V5BienEtreGeste geste, const std::optional<V5BienEtre>& rythme,
                                           Date maintenant);

    friend bool operator==(const V5BienEtre&, const V5BienEtre&) = default;
};
