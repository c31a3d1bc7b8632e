/*
 * Holds the weather module's data rules: towns and readings as JSON, the lines and phrases shown,
 * the stored settings, and the look of each sky code. Settings make a round trip: ecrire saves a
 * town through V5VilleMeteo::json, and lire passes the text back to depuisJson, so both must agree
 * on key names and types. For the sky, depuis turns a numeric code into a V5CielWMO, which then
 * indexes one table for its phrase, symbol and tint. Optional measurements that are absent are
 * left out of both the JSON and the displayed lines.
 */
#include "V5Meteo.h"

#include "Defaults/Defaults.h"
#include "Json/Json.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
using Json = nlohmann::ordered_json;

std::int64_t arrondi(double valeur) { return std::llround(valeur); }  // halves away from zero

QString texte(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string utf8(const QString& texte) { return texte.toStdString(); }
}  // namespace

V5ServiceMeteo V5ServiceMeteo::parDefaut()
{
    return {QStringLiteral("geocoding-api.open-meteo.com"), QStringLiteral("api.open-meteo.com"),
            QStringLiteral("open-meteo.com")};
}

QString V5VilleMeteo::etiquette() const
{
    // An empty region counts as none, which avoids a dangling comma after the name.
    if (region && !region->isEmpty()) return nom + QStringLiteral(", ") + *region;
    return nom;
}

std::string V5VilleMeteo::json() const
{
    Json objet{{"nom", utf8(nom)}};
    if (region) objet["region"] = utf8(*region);
    objet["latitude"] = latitude;
    objet["longitude"] = longitude;
    // Compact output on one line; the replace handler substitutes invalid UTF-8 where the default
    // would throw.
    return objet.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<V5VilleMeteo> V5VilleMeteo::depuisJson(std::string_view texteJson)
{
    // Nesting is checked on the raw text before the parser sees it.
    if (!StrictJson::depthWithinLimit(texteJson)) return std::nullopt;
    // The final false turns exceptions off: malformed text gives a discarded value, tested next.
    const auto objet = nlohmann::json::parse(texteJson.begin(), texteJson.end(), nullptr, false);
    if (objet.is_discarded() || !objet.is_object()) return std::nullopt;
    const auto nom = objet.find("nom");
    const auto latitude = objet.find("latitude");
    const auto longitude = objet.find("longitude");
    // Name and both coordinates are required with the right type; is_number also accepts whole
    // numbers, such as 48 for a latitude.
    if (nom == objet.end() || !nom->is_string() || latitude == objet.end() || !latitude->is_number() ||
        longitude == objet.end() || !longitude->is_number())
        return std::nullopt;
    V5VilleMeteo ville{texte(nom->get<std::string>()), std::nullopt, latitude->get<double>(), longitude->get<double>()};
    // A null region reads like a missing one, but a region of another type rejects the whole town.
    if (const auto region = objet.find("region"); region != objet.end() && !region->is_null()) {
        if (!region->is_string()) return std::nullopt;
        ville.region = texte(region->get<std::string>());
    }
    return ville;
}

QString V5ReleveMeteo::degres(double temperature)
{
    // The sign is taken after rounding, so -0.4 reads "0°" and not "−0°", while -0.5 rounds away
    // from zero to "−1°". The minus is the typographic U+2212, hence the digits are made from the
    // absolute value.
    const std::int64_t entier = arrondi(temperature);
    const QString chiffres = QString::number(entier < 0 ? -entier : entier);
    return (entier < 0 ? QStringLiteral(u"\u2212") : QString()) + chiffres + QStringLiteral(u"°");
}

std::vector<V5MesureMeteo> V5ReleveMeteo::mesures() const
{
    std::vector<V5MesureMeteo> lignes;
    // Needs both ends: with only one of them known, the line is dropped.
    if (maximum && minimum)
        lignes.push_back({QStringLiteral("Max / min"), degres(*maximum) + " / " + degres(*minimum)});
    if (humidite) lignes.push_back({QStringLiteral(u"Humidité"), QString::number(arrondi(*humidite)) + " %"});
    if (vent) lignes.push_back({QStringLiteral("Vent"), QString::number(arrondi(*vent)) + " km/h"});
    if (uv) {
        // The band is read on the unrounded index: 2.9 is "3 · faible".
        const double i = *uv;
        // Each limit belongs to the band above it: exactly 3 is "modéré" and exactly 11 is
        // "extrême". At 10.6 the line reads "11 · très fort".
        const QString bande = i < 3    ? QStringLiteral("faible")
                              : i < 6  ? QStringLiteral(u"modéré")
                              : i < 8  ? QStringLiteral("fort")
                              : i < 11 ? QStringLiteral(u"très fort")
                                       : QStringLiteral(u"extrême");
        lignes.push_back({QStringLiteral("UV"), QString::number(arrondi(i)) + QStringLiteral(u" \u00B7 ") + bande});
    }
    if (lever) lignes.push_back({QStringLiteral("Lever"), *lever});
    if (coucher) lignes.push_back({QStringLiteral("Coucher"), *coucher});
    return lignes;
}

std::string V5ReleveMeteo::json() const
{
    // Keys appear in the order they are added, because Json is the ordered variant; optional ones
    // are skipped, not written as null.
    Json objet{{"ville", utf8(ville)}, {"temperature", temperature}};
    if (ressenti) objet["ressenti"] = *ressenti;
    objet["codeCiel"] = codeCiel;
    if (vent) objet["vent"] = *vent;
    if (humidite) objet["humidite"] = *humidite;
    if (maximum) objet["maximum"] = *maximum;
    if (minimum) objet["minimum"] = *minimum;
    if (uv) objet["uv"] = *uv;
    if (lever) objet["lever"] = utf8(*lever);
    if (coucher) objet["coucher"] = utf8(*coucher);
    objet["quand"] = quand.secondsSinceReference();
    return objet.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

V5ReglageMeteo V5ReglageMeteo::lire(const Defaults& defaults)
{
    V5ReglageMeteo reglage;
    reglage.actif = defaults.boolValue(kCleActif).value_or(false);
    // Stored text that does not parse as a town leaves ville empty without affecting actif.
    if (const auto stocke = defaults.stringValue(kCleVille)) reglage.ville = V5VilleMeteo::depuisJson(*stocke);
    return reglage;
}

void V5ReglageMeteo::ecrire(Defaults& defaults) const
{
    // Off is stored as a missing key, which lire reads back as false.
    if (actif)
        defaults.setBool(kCleActif, true);
    else
        defaults.remove(kCleActif);
    // JSON has no infinity or NaN: such a coordinate would be written as null and depuisJson would
    // refuse the town, so the key is removed instead.
    if (ville && std::isfinite(ville->latitude) && std::isfinite(ville->longitude))
        defaults.setString(kCleVille, ville->json());
    else
        defaults.remove(kCleVille);
}

namespace V5CielsWMO {
namespace {
struct Ligne {
    V5CielWMO ciel;
    const char16_t* phrase;
    const char16_t* symbole;
    double rouge, vert, bleu;  // sRGB; unused for inconnu, which takes the faint ink
};
// Rows are found by position, with the enum value as the index: they must stay in the declaration
// order of V5CielWMO, and a new sky needs its row at the same place. The ciel column is not
// consulted by the lookups below.
constexpr std::array<Ligne, 14> kLignes{{
    {V5CielWMO::degage, u"Ciel dégagé", u"sun.max", 1, 0.78, 0.22},
    {V5CielWMO::peuNuageux, u"Peu nuageux", u"cloud.sun", 0.97, 0.83, 0.5},
    {V5CielWMO::nuageux, u"Nuageux", u"cloud", 0.8, 0.84, 0.88},
    {V5CielWMO::couvert, u"Couvert", u"smoke", 0.62, 0.66, 0.71},
    {V5CielWMO::brouillard, u"Brouillard", u"cloud.fog", 0.7, 0.74, 0.78},
    {V5CielWMO::bruine, u"Bruine", u"cloud.drizzle", 0.5, 0.76, 0.97},
    {V5CielWMO::pluie, u"Pluie", u"cloud.rain", 0.31, 0.62, 0.99},
    {V5CielWMO::pluieVerglacante, u"Pluie verglaçante", u"cloud.sleet", 0.48, 0.88, 0.94},
    {V5CielWMO::neige, u"Neige", u"cloud.snow", 0.85, 0.92, 1},
    {V5CielWMO::averses, u"Averses", u"cloud.heavyrain", 0.24, 0.5, 0.96},
    {V5CielWMO::aversesDeNeige, u"Averses de neige", u"wind.snow", 0.68, 0.83, 0.99},
    {V5CielWMO::orage, u"Orage", u"cloud.bolt", 0.72, 0.56, 1},
    {V5CielWMO::orageAvecGrele, u"Orage et grêle", u"cloud.bolt.rain", 0.86, 0.47, 1},
    {V5CielWMO::inconnu, u"Temps indéterminé", u"questionmark.circle", 0, 0, 0},
}};
}  // namespace

V5CielWMO depuis(std::int64_t code)
{
    // Codes are grouped by kind, not by range: freezing drizzle (56, 57) joins freezing rain (66,
    // 67). A code not listed, negative ones included, gives inconnu.
    switch (code) {
    case 0: return V5CielWMO::degage;
    case 1:
    case 2: return V5CielWMO::peuNuageux;
    case 3: return V5CielWMO::couvert;
    case 45:
    case 48: return V5CielWMO::brouillard;
    case 51:
    case 53:
    case 55: return V5CielWMO::bruine;
    case 61:
    case 63:
    case 65: return V5CielWMO::pluie;
    case 56:
    case 57:
    case 66:
    case 67: return V5CielWMO::pluieVerglacante;
    case 71:
    case 73:
    case 75:
    case 77: return V5CielWMO::neige;
    case 80:
    case 81:
    case 82: return V5CielWMO::averses;
    case 85:
    case 86: return V5CielWMO::aversesDeNeige;
    case 95: return V5CielWMO::orage;
    case 96:
    case 99: return V5CielWMO::orageAvecGrele;
    default: return V5CielWMO::inconnu;
    }
}

QString phrase(V5CielWMO ciel) { return QString::fromUtf16(kLignes[static_cast<std::size_t>(ciel)].phrase); }
QString symbole(V5CielWMO ciel) { return QString::fromUtf16(kLignes[static_cast<std::size_t>(ciel)].symbole); }
QColor teinte(V5CielWMO ciel)
{
    // The unknown sky must leave before the table is read, since its zero components would draw
    // black.
    if (ciel == V5CielWMO::inconnu) return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
    const Ligne& l = kLignes[static_cast<std::size_t>(ciel)];
    return QColor::fromRgbF(float(l.rouge), float(l.vert), float(l.bleu));
}
}  // namespace V5CielsWMO

const QString& V5AmorceMeteo::phrase()
{
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid. The service name comes from parDefaut, which keeps this notice in step with the
    // default service.
    static const QString phrase = QStringLiteral("Ce module envoie le nom de votre ville à ") +
                                  V5ServiceMeteo::parDefaut().nomAffiche +
                                  QStringLiteral(u", toutes les 30 minutes — ") +
                                  QStringLiteral(u"jamais votre position exacte, jamais rien d\u2019autre.");
    return phrase;
}

QString V5FraicheurMeteo::phrase(Date quand, Date maintenant)
{
    const double age = maintenant.secondsSinceReference() - quand.secondsSinceReference();
    // Also covers a reading dated after maintenant, whose age is negative.
    if (age < 120) return QStringLiteral(u"à l\u2019instant");
    // Cut down, not rounded: 179 seconds is still "il y a 2 min".
    const auto minutes = static_cast<std::int64_t>(age / 60);
    if (minutes <= 59) return QStringLiteral("il y a %1 min").arg(minutes);
    // The singular hour has its own line, for 60 to 119 minutes; from 120 on, the division gives
    // at least 2.
    if (minutes < 120) return QStringLiteral("il y a 1 h");
    // Hours run up to 47, so days start at 2 and the plural "jours" always fits: 2879 minutes
    // reads 47 h, 2880 reads 2 jours.
    if (minutes < 2880) return QStringLiteral("il y a %1 h").arg(minutes / 60);
    return QStringLiteral("il y a %1 jours").arg(minutes / 1440);
}
