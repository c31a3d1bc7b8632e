#pragma once
// The wireless peripherals around the machine with their battery levels: the record, its lowest level and icon,
// and the merge and display order of the readers' lists. Pure; callable from any thread.

#include "Design/V5/V5Icon.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

enum class V5EmplacementDeBatterie { principal, gauche, droite, boitier };

namespace V5EmplacementsDeBatterie {
inline constexpr std::array<V5EmplacementDeBatterie, 4> kTous{
    V5EmplacementDeBatterie::principal, V5EmplacementDeBatterie::gauche, V5EmplacementDeBatterie::droite,
    V5EmplacementDeBatterie::boitier};
std::string_view rawValue(V5EmplacementDeBatterie emplacement);
std::optional<V5EmplacementDeBatterie> parse(std::string_view raw);  // exact raw value only
}  // namespace V5EmplacementsDeBatterie

// One peripheral, named as its facility reports it. Every level is kept within 0...100.
class V5Appareil {
public:
    using Niveaux = std::map<V5EmplacementDeBatterie, std::int64_t>;

    V5Appareil(QString nom, bool connecte, Niveaux niveaux);

    const QString& nom() const { return m_nom; }
    bool connecte() const { return m_connecte; }
    const Niveaux& niveaux() const { return m_niveaux; }

    // The lowest level but the case's; the case's when it is the only one; absent without levels.
    std::optional<std::int64_t> niveauCritique() const;
    // From the lower-cased name: keyboard, then mouse or trackpad, then headphones, else a battery.
    V5Icon glyphe() const;

    friend bool operator==(const V5Appareil&, const V5Appareil&) = default;

private:
    QString m_nom;
    bool m_connecte = false;
    Niveaux m_niveaux;
};

namespace V5Appareils {

// Display order, stable: connected devices at 20 % or less first, then connected before not, devices with a level
// before those without, the lower level first, then names in French order ignoring case.
std::vector<V5Appareil> ordonner(std::vector<V5Appareil> appareils);
// One record per name (compared lower-cased), earlier lists first: a later record replaces a kept one only when
// it brings levels the kept one lacks, or is connected where the kept one is not. The result is ordered.
std::vector<V5Appareil> fusionner(const std::vector<std::vector<V5Appareil>>& listes);

// The devices a Bluetooth report in the other platform's profiler format describes (its "SPBluetoothDataType"
// JSON); anything malformed gives fewer records, never an error.
std::vector<V5Appareil> lire(std::string_view sortie);
// A battery value of that report: "85%", " 85 % " or 85 give 85; numbers up to 1 are fractions (0.42 gives 42).
std::optional<std::int64_t> pourcent(const nlohmann::ordered_json& valeur);

}  // namespace V5Appareils
