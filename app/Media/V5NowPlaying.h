#pragma once
// The system's now-playing item as a separate reader process answers it: seven tab-separated fields (title,
// artist, album, length, elapsed time, rate, the playing application). This system has no such reader, so the
// reading is always absent; the answer's parsing stands on its own.

#include <QString>

#include <optional>

struct V5NowPlaying {
    QString titre;  // never empty
    std::optional<QString> artiste;
    std::optional<QString> album;
    std::optional<double> duree;     // seconds, greater than 0
    std::optional<double> position;  // seconds, any value
    double vitesse = 0;
    std::optional<QString> paquet;

    // Absent: there is no reader process here.
    static std::optional<V5NowPlaying> lire();
    // Absent with fewer than seven fields or an empty title. Spaces and line breaks around the whole answer go;
    // tabs stay, so empty trailing fields survive.
    static std::optional<V5NowPlaying> analyser(const QString& sortie);

    friend bool operator==(const V5NowPlaying&, const V5NowPlaying&) = default;
};

namespace V5NombreDeLecteur {
// The whole text as a decimal number, a comma read as the decimal point; absent when anything else is in it,
// spaces included.
std::optional<double> lire(const QString& texte);
}  // namespace V5NombreDeLecteur
