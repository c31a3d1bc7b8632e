/*
 * Turns battery reports into device records and puts lists of them in display order. lire passes
 * each battery value of a JSON report through pourcent, and the V5Appareil constructor then bounds
 * the levels, so the comparisons in ordonner work on 0 to 100. fusionner joins several lists by
 * name and ends in ordonner. The functions share no mutable state, and unreadable input yields
 * fewer values instead of an error.
 */
#include "V5Appareils.h"

#include "Json/Json.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Inclusive: a connected device at 20 belongs to the leading group of ordonner, one at 21 does
// not.
constexpr std::int64_t kSeuilCritique = 20;

}  // namespace

namespace V5EmplacementsDeBatterie {

std::string_view rawValue(V5EmplacementDeBatterie emplacement)
{
    switch (emplacement) {
    case V5EmplacementDeBatterie::principal: return "principal";
    case V5EmplacementDeBatterie::gauche: return "gauche";
    case V5EmplacementDeBatterie::droite: return "droite";
    case V5EmplacementDeBatterie::boitier: return "boitier";
    }
    return {};
}

std::optional<V5EmplacementDeBatterie> parse(std::string_view raw)
{
    for (const V5EmplacementDeBatterie e : kTous)
        if (rawValue(e) == raw) return e;
    return std::nullopt;
}

}  // namespace V5EmplacementsDeBatterie

V5Appareil::V5Appareil(QString nom, bool connecte, Niveaux niveaux)
    : m_nom(std::move(nom)), m_connecte(connecte), m_niveaux(std::move(niveaux))
{
    // pourcent does not bound its result, so a reading of 250 or -5 becomes 100 or 0 here.
    for (auto& [emplacement, niveau] : m_niveaux) niveau = std::clamp<std::int64_t>(niveau, 0, 100);
}

// Buds at 60 and 45 with a case at 10 give 45; a case at 10 with no other level gives 10.
std::optional<std::int64_t> V5Appareil::niveauCritique() const
{
    std::optional<std::int64_t> plusBas;
    for (const auto& [emplacement, niveau] : m_niveaux)
        if (emplacement != V5EmplacementDeBatterie::boitier && (!plusBas || niveau < *plusBas)) plusBas = niveau;
    if (plusBas) return plusBas;
    if (const auto boitier = m_niveaux.find(V5EmplacementDeBatterie::boitier); boitier != m_niveaux.end())
        return boitier->second;
    return std::nullopt;
}

V5Icon V5Appareil::glyphe() const
{
    const QString nom = m_nom.toLower();
    const auto contient = [&nom](std::initializer_list<const char16_t*> mots) {
        return std::any_of(mots.begin(), mots.end(),
                           [&nom](const char16_t* mot) { return nom.contains(QString::fromUtf16(mot)); });
    };
    // The words are matched as lower-case substrings of the lower-cased name. The first group that
    // matches wins, so a name holding both "clavier" and "souris" gets the keyboard.
    if (contient({u"keyboard", u"clavier"})) return V5Icon::contentKeyboard;
    if (contient({u"mouse", u"souris", u"trackpad"})) return V5Icon::contentMouse;
    if (contient({u"pods", u"beats", u"casque"})) return V5Icon::contentLecture;
    return V5Icon::measureBattery;
}

namespace V5Appareils {

std::vector<V5Appareil> ordonner(std::vector<V5Appareil> appareils)
{
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto critique = [](const V5Appareil& a) {
        return a.connecte() && a.niveauCritique() && *a.niveauCritique() <= kSeuilCritique;
    };
    std::stable_sort(appareils.begin(), appareils.end(), [&](const V5Appareil& a, const V5Appareil& b) {
        // Each test decides only when the two sides differ, otherwise the next one is tried; this
        // keeps the strict weak ordering std::stable_sort requires. A disconnected device never
        // counts as critical: 15 connected, 80 connected and 5 disconnected stay in that order.
        if (critique(a) != critique(b)) return critique(a);
        if (a.connecte() != b.connecte()) return a.connecte();
        const auto na = a.niveauCritique();
        const auto nb = b.niveauCritique();
        if (na.has_value() != nb.has_value()) return na.has_value();
        if (na && *na != *nb) return *na < *nb;
        // Reached with equal levels or with none on either side. Names the collator finds equal
        // keep their input order, since the sort is stable.
        return collator.compare(a.nom(), b.nom()) < 0;
    });
    return appareils;
}

std::vector<V5Appareil> fusionner(const std::vector<std::vector<V5Appareil>>& listes)
{
    std::vector<V5Appareil> gardes;
    // Holds positions in gardes rather than pointers, because push_back may reallocate the vector.
    std::map<QString, std::size_t> parNom;
    for (const std::vector<V5Appareil>& liste : listes)
        for (const V5Appareil& appareil : liste) {
            const QString cle = appareil.nom().toLower();
            const auto trouve = parNom.find(cle);
            if (trouve == parNom.end()) {
                parNom.emplace(cle, gardes.size());
                gardes.push_back(appareil);
                continue;
            }
            V5Appareil& garde = gardes[trouve->second];
            const bool apporteDesNiveaux = !appareil.niveaux().empty() && garde.niveaux().empty();
            const bool seConnecte = appareil.connecte() && !garde.connecte();
            // The record is replaced whole, levels are not combined. A kept device without levels
            // gives way to a later one at 70, but a kept one at 70 is not replaced by a later one
            // at 30 unless that one brings the connection. The lower-cased name is the same, so
            // the position in parNom stays valid.
            if (apporteDesNiveaux || seConnecte) garde = appareil;
        }
    return ordonner(std::move(gardes));
}

std::optional<std::int64_t> pourcent(const nlohmann::ordered_json& valeur)
{
    if (valeur.is_string()) {
        std::string texte;
        for (const char c : valeur.get_ref<const std::string&>())
            if (c != '%') texte += c;
        // With the percent sign already dropped, " 85 % " is trimmed to "85"; a text of nothing
        // but signs and blanks has no value.
        const std::size_t debut = texte.find_first_not_of(" \t");
        if (debut == std::string::npos) return std::nullopt;
        texte = texte.substr(debut, texte.find_last_not_of(" \t") - debut + 1);
        std::string_view chiffres(texte);
        // std::from_chars accepts a leading minus but not a plus.
        if (chiffres.starts_with('+')) chiffres.remove_prefix(1);
        std::int64_t n = 0;
        const auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), n);
        // The whole text must be a number that fits 64 bits: "85x", "8 5" and a lone "+" are
        // refused.
        if (erreur != std::errc() || fin != chiffres.data() + chiffres.size()) return std::nullopt;
        return n;
    }
    // The report's numbers are all read as floating point: 1 is a whole battery, 57 is 57 %.
    if (valeur.is_number()) {
        double v = valeur.get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // 0.42 becomes 42 and 1 becomes 100, while 1.5 is already a percentage and rounds to 2.
        // Strings never take this path, so "1" stays 1.
        if (v <= 1) v *= 100;
        // Tested before the cast, since converting a double outside the integer's range is
        // undefined behaviour.
        if (std::fabs(v) > 1e15) return std::nullopt;
        return static_cast<std::int64_t>(std::round(v));  // halves away from zero
    }
    return std::nullopt;
}

std::vector<V5Appareil> lire(std::string_view sortie)
{
    if (!StrictJson::depthWithinLimit(sortie)) return {};
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // leaves at the next test.
    const nlohmann::ordered_json racine = nlohmann::ordered_json::parse(sortie, nullptr, false);
    if (!racine.is_object()) return {};
    const auto rapport = racine.find("SPBluetoothDataType");
    if (rapport == racine.end() || !rapport->is_array() || rapport->empty() || !rapport->front().is_object()) return {};
    // Only the first entry of the report's array is read.
    const nlohmann::ordered_json& premier = rapport->front();

    static constexpr std::pair<const char*, V5EmplacementDeBatterie> kProprietes[] = {
        {"device_batteryLevelMain", V5EmplacementDeBatterie::principal},
        {"device_batteryLevelLeft", V5EmplacementDeBatterie::gauche},
        {"device_batteryLevelRight", V5EmplacementDeBatterie::droite},
        {"device_batteryLevelCase", V5EmplacementDeBatterie::boitier},
    };
    std::vector<V5Appareil> appareils;
    // The connection state comes from the section a device is listed under, not from one of its
    // properties.
    for (const auto& [section, connecte] :
         {std::pair{"device_connected", true}, std::pair{"device_not_connected", false}}) {
        const auto liste = premier.find(section);
        if (liste == premier.end() || !liste->is_array()) continue;
        for (const nlohmann::ordered_json& groupe : *liste) {
            if (!groupe.is_object()) continue;
            for (const auto& [nom, proprietes] : groupe.items()) {
                if (!proprietes.is_object()) continue;
                V5Appareil::Niveaux niveaux;
                // A level that is absent or unreadable is skipped, and the device is still
                // recorded with the others, or with none.
                for (const auto& [cle, emplacement] : kProprietes)
                    if (const auto v = proprietes.find(cle); v != proprietes.end())
                        if (const auto p = pourcent(*v)) niveaux[emplacement] = *p;
                appareils.emplace_back(QString::fromStdString(nom), connecte, std::move(niveaux));
            }
        }
    }
    return appareils;
}

}  // namespace V5Appareils
