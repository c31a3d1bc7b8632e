#pragma once
// The safe-to-close scan's texts on the first-generation process page: the last-scan label read from the stored
// memory, the cards' button labels and states, and the scan scene, whose whole motion is a function of the time
// since it was first shown and of its variant (scan or closing). Pure functions; any thread.

#include "Date.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ProcessLumenoScan {

inline constexpr const char* kNeverScanned = "jamais scanné — 2 s suffisent";

// "dernier scan : il y a 4 min · 1,5 Go libérés" from "date|bytes" (empty pieces dropped); the never-scanned
// text for anything else: another number of pieces, a date that is not a number, a count that is not an
// unsigned 64-bit decimal.
QString lastScanLabel(const QString& raw, Date now);

QString cardTitle();     // "Alléger mon ordinateur"
QString cardSubtitle();  // "fermetures sûres, re-vérifiées"
// The full card's button; the compact one shortens below 640 points.
QString fullButtonLabel(bool scanning);
QString compactButtonLabel(bool scanning, double pageWidth);
inline bool buttonEnabled(bool scanning, bool closing) { return !scanning && !closing; }
inline double buttonOpacity(bool scanning, bool closing) { return buttonEnabled(scanning, closing) ? 1 : 0.6; }

namespace Scene {
struct Phase {
    const char* label;
    double at;  // seconds from the start at which it is done
};
enum class PhaseState { done, active, pending };

inline constexpr double kRingSeconds = 2.8;
inline constexpr double kCounterSeconds = 1.2;
inline constexpr double kTrack = 0.75;  // of the circle

const std::array<Phase, 3>& phases(bool closing);
QString title(bool closing);
QString footnote(bool closing);
// Of the track, 0 to 1.
double ringProgress(double elapsed);
std::int64_t counter(double elapsed, std::int64_t total);
// Done once its time is reached; the first not done is active; the rest pending.
std::array<PhaseState, 3> states(double elapsed, bool closing);
// The active dot's opacity, between 0.45 and 1.
double pulse(double elapsed);
}  // namespace Scene

}  // namespace ProcessLumenoScan
