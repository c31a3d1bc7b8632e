#pragma once
// What is playing: the one now-playing record the notch panel holds, with the position last reported and the
// instant it was valid, so readers can carry the position forward between two reports. A plain value, built and
// compared on any thread.

#include "Date.h"
#include "V5MediaTeinte.h"

#include <QImage>
#include <QString>

#include <optional>

struct V5Media {
    QString titre;
    std::optional<QString> artiste;
    std::optional<QString> album;
    std::optional<double> duree;            // seconds
    std::optional<double> positionRelevee;  // seconds, valid at releveA
    std::optional<Date> releveA;
    double vitesse = 0;  // 0 paused or stopped, 1 normal speed
    std::optional<QImage> pochette;
    std::optional<V5MediaTeinte> teinte;  // only together with an artwork
    std::optional<QString> source;        // the playing application

    // The position at `a`, carried forward at `vitesse` while playing and capped at the length. A reading time
    // before releveA gives a smaller position, with no lower bound.
    std::optional<double> position(Date a) const;
    // The artist, else the album; absent when both are absent or empty.
    std::optional<QString> sousTitre() const;

    // Artworks compare by identity: a copy is equal, two decodings of the same bytes are not.
    friend bool operator==(const V5Media& gauche, const V5Media& droite);
};
