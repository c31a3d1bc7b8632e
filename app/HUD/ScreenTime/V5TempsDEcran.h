#pragma once
// Screen time of a period: how long each application was in front while the machine was awake and the user
// present, from the period's application activations, sleeps and absences. Pure functions over values, callable
// from any thread.

#include "Date.h"
#include "V5Intervalle.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One moment at which an application came to the front; it stays in front until the next activation.
// Stored as {"identifiant": text, "nom": text, "a": seconds since 2001}; decoding needs all three keys.
struct V5Activation {
    std::string identifiant;  // the application's desktop-file id
    std::string nom;          // its name then, or the identifier when it has none
    Date a;
    friend bool operator==(const V5Activation&, const V5Activation&) = default;
};

// One application's share of a period.
struct V5PartDApp {
    std::string identifiant;
    std::string nom;   // the name of its latest activation in the period
    double duree = 0;  // awake seconds in front
    double part = 0;   // duree / the period's total
    friend bool operator==(const V5PartDApp&, const V5PartDApp&) = default;
};

struct V5JourneeDEcran {
    std::vector<V5PartDApp> apps;  // longest first, equal durations by name in code-point order
    double total = 0;
    std::int64_t changements = 0;  // times the front application changed

    static const V5JourneeDEcran vide;
    friend bool operator==(const V5JourneeDEcran&, const V5JourneeDEcran&) = default;
};

namespace V5TempsDEcran {
// The activations at or after `depuis`, led by a copy dated `depuis` of the last one before it (the application
// in front when the period began). A `depuis` not later than kDistantPast cuts nothing.
std::vector<V5Activation> coupees(const std::vector<V5Activation>& activations, Date depuis);
// Sorted by start, overlapping and touching intervals joined.
std::vector<V5Intervalle> fusionner(std::vector<V5Intervalle> intervalles);
// The seconds of `span` outside every break, each break counted once and only where it meets the span.
double eveille(const V5Intervalle& span, const std::vector<V5Intervalle>& pauses);
// The period from `depuis` to `jusqua`; the last activation counts up to `jusqua`. Switches count even during a
// break.
V5JourneeDEcran journee(std::vector<V5Activation> activations, const std::vector<V5Intervalle>& sommeils,
                        const std::vector<V5Intervalle>& absences, Date depuis, Date jusqua);
// Whole minutes rounded down: "N min" below an hour (0 when negative), else "H h MM".
QString duree(double secondes);
}  // namespace V5TempsDEcran
