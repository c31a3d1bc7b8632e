#pragma once
// The keyboard's media keys, posted as if pressed: the route that reaches any player when neither the player's
// own interface nor the now-playing service can. Posting needs a display that takes synthetic input; that is this
// system's trust check, and without it nothing is posted.

#include "V5MediaGeste.h"

#include <QString>

class MediaKeys;
class SettingsPanes;

struct V5ToucheMedia {
    V5ToucheMedia() = delete;

    enum class Touche {
        toucheLecture = 16,     // play/pause
        toucheSuivante = 17,    // next track
        touchePrecedente = 18,  // previous track
    };

    static Touche pour(V5MediaGeste geste);

    // True when a key down then a key up were posted; false, with nothing posted, when the display cannot take them.
    // Any thread.
    static bool envoyer(Touche touche);
    static bool envoyer(Touche touche, const MediaKeys& clavier);

    // The address of the settings' accessibility list, opened by the permission button; this desktop has no such
    // list, so nothing is started.
    static QString adresseDesReglages();
    static void ouvrirLesReglages();
    static bool ouvrirLesReglages(const SettingsPanes& reglages);
};
