#pragma once
// Which screen carries the notch panel: the one the user saved, else the one with the top bar, else one with a
// camera housing, else the main screen, else the first. Asked afresh at each use, never cached. Main thread.

#include "Screens/DesktopScreens.h"

#include <QString>

#include <optional>
#include <vector>

class Defaults;

namespace V5EcranPorteur {

inline constexpr const char* kCle = "orvanel.hud.ecran.uuid";

struct Candidat {
    std::optional<QString> identite;
    bool aUneEncoche = false;  // no screen of this system reports a camera housing
    bool porteLaBarre = false;
    bool estPrincipal = false;
    friend bool operator==(const Candidat&, const Candidat&) = default;
};

// The first rule that finds one: the saved identifier (never matched by a screen without one), the top bar, a
// housing, the main screen, the first. None for no candidate; a saved screen that is gone is skipped, not erased.
std::optional<std::size_t> rangRetenu(const std::vector<Candidat>& parmi, const std::optional<QString>& voulu);

// A stable identifier from what the output says of itself (maker, model, serial, connector), written like a
// display UUID; none when it says nothing.
std::optional<QString> identifiant(const DesktopScreenOutput& sortie);

// The port's screens as candidates, in its order: the top bar is the screen at the space's origin.
std::vector<Candidat> candidats(const DesktopScreens& ecrans);

// The panel's screen among the port's, with the saved choice read from `reglages` (another kind reads as none).
std::optional<DesktopScreen> choisir(const DesktopScreens& ecrans, const Defaults& reglages);

}  // namespace V5EcranPorteur
