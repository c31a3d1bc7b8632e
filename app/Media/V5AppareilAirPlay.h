#pragma once
// One network audio output as the player lists it, with the symbol the media module draws for it.

#include <QString>

struct V5AppareilAirPlay {
    QString nom;  // also the device's identity in lists
    QString sorte;
    bool choisi = false;
    bool disponible = false;

    // From the kind, case-insensitively; the first matching word wins.
    QString glyphe() const;

    friend bool operator==(const V5AppareilAirPlay&, const V5AppareilAirPlay&) = default;
};
