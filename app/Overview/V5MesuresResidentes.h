#pragma once
// The resident measures beside the main status item: processor load, memory use, the highest temperature and the
// download rate, each switched on by its own setting. Which are on, what one shows for a sample (its text, status
// with hysteresis and tooltip, which carries the value and its unit: a tray item has no title) and the text colour
// for a status on a dark or light bar. Pure.

#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "SystemMetrics.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Defaults;

namespace V5MesuresResidentes {

enum class Mesure { processeur, memoire, temperature, reseau };
inline constexpr std::array<Mesure, 4> kToutes{Mesure::processeur, Mesure::memoire, Mesure::temperature,
                                               Mesure::reseau};

QString rawValue(Mesure mesure);
std::optional<Mesure> depuis(const QString& raw);  // the four raw values exactly
std::string cle(Mesure mesure);                    // "orvanel.barre.resident." + raw value
std::string nomDAutosauvegarde(Mesure mesure);     // "orvanel.resident." + raw value
// Where a stored position would be kept; seeded once, read by nothing here: tray hosts place items themselves.
std::string cleDePosition(Mesure mesure);
double positionSemee(Mesure mesure);  // 0.2 × (index + 1)
QString nom(Mesure mesure);
V5Icon icone(Mesure mesure);

// The measures whose switch reads true (the lenient reading), in the fixed order.
std::vector<Mesure> activees(const Defaults& reglages);

struct Affichage {
    QString texte;
    V5Status severite = V5Status::unknown;
    QString infobulle;
    friend bool operator==(const Affichage&, const Affichage&) = default;
};
// A sample is fresh up to 10 s old (one from the future too); otherwise, or for a value that is not finite, the
// waiting dash.
Affichage affichage(Mesure mesure, const std::optional<SystemMetrics>& echantillon, std::optional<V5Status> precedente,
                    Date maintenant);
// "Processeur, 42 %".
QString libelleAccessible(Mesure mesure, const Affichage& affichage);
// The value with its shortest unit, for a small tray square: "42%", "80°", "120Ko" (120 Ko/s), "356o", "—"; the
// tooltip carries the whole.
QString valeurCourte(Mesure mesure, const Affichage& affichage);

// Readable on 0x1E1E1E (dark bar) or 0xF2F2F2 (light) at a ratio of 4.5; none for the bar's own label colour.
std::optional<std::uint32_t> couleurDuTexte(V5Status severite, bool barreSombre);

}  // namespace V5MesuresResidentes
