#pragma once
// Where the current track stands: the bar's fraction, the shown position, the elapsed and remaining texts, the
// dragged position and the accessibility adjustments. Pure; the notch surface formats positions with minutes() too.

#include "Date.h"
#include "V5Media.h"

#include <QString>

#include <chrono>
#include <optional>

namespace V5MediaProgression {

// "m:ss" of the nearest whole second (halves away from zero), minutes not capped; "—" for a value that is not
// finite, below zero, or whose count of seconds does not fit 64 bits. Negative zero reads "0:00".
QString minutes(double secondes);

struct Etat {
    double duree = 0;        // 0 without a length
    double position = 0;     // the dragged one, else the record's at that instant, else 0
    double fraction = 0;     // 0…1; 0 without a length
    bool avecTemps = false;  // the times row shows only with a length
    QString ecoule;
    QString restant;  // U+2212 then the time left, never below 0:00
    friend bool operator==(const Etat&, const Etat&) = default;
};
Etat etat(const V5Media& media, Date a, std::optional<double> tiree);

// The position under the finger at `x` of a bar `largeur` wide, kept within the track; nothing without a length
// or a width.
std::optional<double> positionTiree(double duree, double x, double largeur);
// Ten seconds later (`pas` > 0) or earlier, kept within 0…duree; nothing without a length.
std::optional<double> ajuste(double position, double duree, int pas);

// Every second while playing, every minute otherwise.
std::chrono::milliseconds intervalle(const V5Media& media);
inline constexpr std::chrono::milliseconds kRetourApresTirage{600};

}  // namespace V5MediaProgression
