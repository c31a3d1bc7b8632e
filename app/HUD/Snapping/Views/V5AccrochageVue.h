#pragma once
// What the window-snapping module draws, as plain values: the zone grid, the hues of the application rows, the
// aimed row, the content and caption by state, which callback a zone tap calls, and each zone's picture. The
// colours are those of the notch, always dark.

#include "V5Accrochage.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace V5AccrochageVue {
using Z = V5ZoneDAccrochage;
inline constexpr std::array<std::array<Z, 5>, 2> rangees{{
    {Z::gauche, Z::droite, Z::haut, Z::bas, Z::plein},
    {Z::hautGauche, Z::hautDroit, Z::basGauche, Z::basDroit, Z::centre},
}};
inline constexpr std::array<int, 6> teintesDeRangement{170, 200, 232, 265, 300, 335};
// Hue of position k mod 6, saturation 0.55, brightness 0.95.
QColor couleurDeRang(std::size_t k);

// The picked application while it is listed, else the frontmost one, else the first; none for an empty list.
std::optional<std::size_t> rangVise(const std::vector<V5ApplicationRangeable>& applications,
                                    std::optional<std::int32_t> visee);

struct Presentation {
    bool amorce = false;  // the permission prompt alone
    bool active = false;
    QString legende;
    friend bool operator==(const Presentation&, const Presentation&) = default;
};
Presentation presenter(const V5EtatDAccrochage& etat, const std::vector<V5ApplicationRangeable>& applications);

struct Amorce {
    QString mot;
    QString precision;
    QString gesteId;
    QString gesteTitre;
};
Amorce amorce();

struct Appel {
    enum class Quoi { rien, accrocher, accrocherApplication };
    Quoi quoi = Quoi::rien;
    V5ZoneDAccrochage zone = V5ZoneDAccrochage::plein;
    std::int32_t pid = 0;
    friend bool operator==(const Appel&, const Appel&) = default;
};
Appel toucherZone(V5ZoneDAccrochage zone, bool active, const std::vector<V5ApplicationRangeable>& applications,
                  std::optional<std::int32_t> visee);

inline constexpr QSizeF kMiniature{87, 54};
// The lit zone inside the 87 × 54 picture: 79 × 46 points of screen inside a 4-point margin.
QRectF rectangleDeZone(V5ZoneDAccrochage zone);
QColor couleurDeZone(bool active, std::optional<std::size_t> rang);

struct Case {
    V5ZoneDAccrochage zone;
    QString titre;
    QString motCourt;
    QColor couleurDuMot;
    QRectF rectangle;
    QColor couleur;
    bool active = false;
};
std::vector<std::vector<Case>> cases(bool active, std::optional<std::size_t> rang);

struct Ligne {
    std::int32_t pid = 0;
    QString nom;
    QColor point;
    bool choisie = false;
    bool nomSemiGras = false;
    QColor encreDuNom;
    bool auPremierPlan = false;
    QColor pointDuPremierPlan;
    QColor fond;
    QString aide;     // "Ranger la fenêtre de …"
    QString libelle;  // "Ranger …"
};
std::vector<Ligne> lignes(const std::vector<V5ApplicationRangeable>& applications, std::optional<std::int32_t> visee);
}  // namespace V5AccrochageVue
