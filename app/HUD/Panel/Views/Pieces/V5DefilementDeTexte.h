#pragma once
// When a line of text too wide for its place scrolls, and how long one pass of the strip takes.

namespace V5DefilementDeTexte {
inline constexpr double kEcart = 44;           // points between the two copies of the text
inline constexpr double kVitesse = 26;         // points per second
inline constexpr double kDureeMinimale = 2.4;  // seconds, for very short texts
inline constexpr double kMarge = 1;            // a text wider by at most this stays still

// Scrolls only when allowed and when the text is more than a point wider than its place. A width that is not a
// finite number (an unmeasured text, a place not yet laid out) gives the still form.
bool defile(bool anime, double largeurDuTexte, double largeur);

// Seconds for the strip to move by one text and one gap: max((largeurDuTexte + 44) / 26, 2.4). Depends on the
// text's width only; a width that is not finite gives the floor.
double dureeDuCycle(double largeurDuTexte);
}  // namespace V5DefilementDeTexte
