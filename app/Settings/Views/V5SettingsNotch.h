#pragma once
// The notch group's rules: its widths and what stands side by side, a module tile's removed test and its flip,
// the timer block's presence, the screens offered, a duration field's step and write, the current end sound and
// the sound list's rows, the pictures line and the line of the panel turned off. Pure but for the writes to the
// settings given.

#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Timers/V5SonDeFin.h"
#include "Screens/DesktopScreens.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Defaults;

namespace V5SettingsNotch {

// From the group's width w: W = w - 30, c = (W - 16) / 3 for the three rows, t = (W - 112) / 15 for the tiles,
// a = (W - 16) / 3 for the duration fields, b = (W - 8) / 2 for the sound and pictures rows.
struct Widths {
    double inner = 0;
    double row = 0;
    double tile = 0;
    double field = 0;
    double half = 0;
    bool rowsSideBySide = false;    // c >= 330
    bool tilesInARow = false;       // t >= 200
    bool fieldsSideBySide = false;  // a >= 200
    bool halvesSideBySide = false;  // b >= 300
};
Widths widths(double groupWidth);

// The stored text's pieces split at commas, empty ones dropped, compared exactly (no trimming).
bool retire(const QString& stored, V5ModuleDeLEncoche module);
// One flip of a module: the choice read, toggled, written back; nothing for the desk.
void basculer(Defaults& defaults, V5ModuleDeLEncoche module);
// The timer block stands while the timer module is not removed.
bool avecLeMinuteur(const QString& stored);

// A screen as listed: its identifier and its name, maker and model, else its output's name, then " (encoche)"
// for a screen with a camera housing. A screen without an identifier is left out.
struct EcranPropose {
    QString uuid;
    QString nom;
    friend bool operator==(const EcranPropose&, const EcranPropose&) = default;
};
struct SortieDEcran {
    DesktopScreenOutput sortie;
    bool encoche = false;  // no screen of this system reports one
};
std::vector<EcranPropose> ecransDisponibles(const std::vector<SortieDEcran>& sorties);

// A field's minutes as shown, from the stored seconds; its step from the shown value (5 below 60, else 15), and
// the next value up or down within 1 to 720.
int minutes(double secondes);
int pas(int minutes);
int monter(int minutes);
int descendre(int minutes);
// The field's new value: the stored presets read again, the place replaced with max(x, 1) minutes, written back.
void ecrireDuree(Defaults& defaults, int index, int minutes);

// The pictures row's detail for a count of the user's own pictures.
QString lesMemes(int count);

// The line beside the group while the notch panel is off, saying how it is turned on: its switch from a terminal
// when that is off, then the presence tile; nothing while the panel shows.
std::optional<QString> panneauEteint(const Defaults& defaults);

}  // namespace V5SettingsNotch
