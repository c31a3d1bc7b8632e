#pragma once
// The weather module's records and their French texts: the chosen city, one reading and its measures, the module's
// state, the stored setting, the sky kind of a WMO weather code, the consent sentence and a reading's age.

#include "Date.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Defaults;

// The public, keyless weather and geocoding service the module asks: its two hosts (geocoding, forecasts) and the
// name shown to the user.
struct V5ServiceMeteo {
    QString hoteGeocodage;
    QString hotePrevisions;
    QString nomAffiche;
    static V5ServiceMeteo parDefaut();
    friend bool operator==(const V5ServiceMeteo&, const V5ServiceMeteo&) = default;
};

struct V5VilleMeteo {
    QString nom;
    std::optional<QString> region;  // first-level area, else the country
    double latitude = 0;
    double longitude = 0;

    // "nom, region", or the name alone without a region.
    QString etiquette() const;
    // {"nom", "region" (left out when absent), "latitude", "longitude"}.
    std::string json() const;
    // Nothing unless a JSON object with a text "nom" and numbers "latitude" and "longitude" ("region" a text
    // when present).
    static std::optional<V5VilleMeteo> depuisJson(std::string_view texte);
    friend bool operator==(const V5VilleMeteo&, const V5VilleMeteo&) = default;
};

struct V5MesureMeteo {
    QString etiquette;
    QString valeur;
    friend bool operator==(const V5MesureMeteo&, const V5MesureMeteo&) = default;
};

// Degrees Celsius, km/h, percent, the plain UV index, as the service answers.
struct V5ReleveMeteo {
    QString ville;
    double temperature = 0;
    std::optional<double> ressenti;
    std::int64_t codeCiel = -1;  // WMO weather code; -1 when the service gave none
    std::optional<double> vent;
    std::optional<double> humidite;
    std::optional<double> maximum;
    std::optional<double> minimum;
    std::optional<double> uv;
    std::optional<QString> lever;    // "06:12", local time of the city
    std::optional<QString> coucher;  // same form
    Date quand;                      // when the reading was received

    // Max / min, humidity, wind, UV, sunrise, sunset: each row only when its values are there.
    std::vector<V5MesureMeteo> mesures() const;
    // Rounded half away from zero, U+2212 for a negative whole number, then "°": -3.6 gives "−4°", -0.4 "0°".
    static QString degres(double temperature);
    // The twelve fields in order, absent ones left out, "quand" in seconds since 2001.
    std::string json() const;
    friend bool operator==(const V5ReleveMeteo&, const V5ReleveMeteo&) = default;
};

struct V5EtatMeteo {
    enum class Cas { releve, horsLigne, eteinte, sansVille, enAttente };
    Cas cas = Cas::eteinte;
    std::optional<V5ReleveMeteo> releve;  // releve: the reading; horsLigne: the one shown before the failure

    static V5EtatMeteo avecReleve(V5ReleveMeteo releve) { return {Cas::releve, std::move(releve)}; }
    static V5EtatMeteo horsLigne(std::optional<V5ReleveMeteo> precedent)
    {
        return {Cas::horsLigne, std::move(precedent)};
    }
    static V5EtatMeteo eteinte() { return {Cas::eteinte, std::nullopt}; }
    static V5EtatMeteo sansVille() { return {Cas::sansVille, std::nullopt}; }
    static V5EtatMeteo enAttente() { return {Cas::enAttente, std::nullopt}; }
    friend bool operator==(const V5EtatMeteo&, const V5EtatMeteo&) = default;
};

// "orvanel.hud.meteo.actif" (true, or absent) and "orvanel.hud.meteo.ville" (a text holding the city's UTF-8 JSON,
// or absent).
struct V5ReglageMeteo {
    static constexpr const char* kCleActif = "orvanel.hud.meteo.actif";
    static constexpr const char* kCleVille = "orvanel.hud.meteo.ville";

    bool actif = false;
    std::optional<V5VilleMeteo> ville;

    // A city key holding anything but the JSON of a city reads as no city; nothing is rewritten.
    static V5ReglageMeteo lire(const Defaults& defaults);
    void ecrire(Defaults& defaults) const;
    friend bool operator==(const V5ReglageMeteo&, const V5ReglageMeteo&) = default;
};

enum class V5CielWMO {
    degage,
    peuNuageux,
    nuageux,
    couvert,
    brouillard,
    bruine,
    pluie,
    pluieVerglacante,
    neige,
    averses,
    aversesDeNeige,
    orage,
    orageAvecGrele,
    inconnu,
};

namespace V5CielsWMO {
inline constexpr std::array<V5CielWMO, 14> kTous{
    V5CielWMO::degage,         V5CielWMO::peuNuageux, V5CielWMO::nuageux,        V5CielWMO::couvert,
    V5CielWMO::brouillard,     V5CielWMO::bruine,     V5CielWMO::pluie,          V5CielWMO::pluieVerglacante,
    V5CielWMO::neige,          V5CielWMO::averses,    V5CielWMO::aversesDeNeige, V5CielWMO::orage,
    V5CielWMO::orageAvecGrele, V5CielWMO::inconnu};
// Every code the table does not list, negative ones and those above 99 included, is inconnu; none is nuageux.
V5CielWMO depuis(std::int64_t code);
QString phrase(V5CielWMO ciel);
QString symbole(V5CielWMO ciel);  // a catalogue symbol name, drawn by V5Symbols
// The sky's colour on the notch; the faint ink for a sky the table does not know.
QColor teinte(V5CielWMO ciel);
}  // namespace V5CielsWMO

namespace V5AmorceMeteo {
// What the module sends, and to whom, before the user switches it on.
const QString& phrase();
}  // namespace V5AmorceMeteo

namespace V5FraicheurMeteo {
// "à l’instant" under two minutes (and for a date ahead), then minutes, hours, days.
QString phrase(Date quand, Date maintenant);
}  // namespace V5FraicheurMeteo
