#pragma once
// Window snapping's vocabulary: the ten zones of a screen with their titles, short words and fractions, the
// state of snapping and the applications offered for it, and the usable area of a screen in the top-left space
// (origin at the primary screen's top-left corner, y downwards) where windows are read and written.

#include "Screens/DesktopScreens.h"

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum class V5ZoneDAccrochage { gauche, droite, haut, bas, hautGauche, hautDroit, basGauche, basDroit, plein, centre };

namespace V5ZonesDAccrochage {

inline constexpr std::array<V5ZoneDAccrochage, 10> toutes = {
    V5ZoneDAccrochage::gauche,    V5ZoneDAccrochage::droite,     V5ZoneDAccrochage::haut,
    V5ZoneDAccrochage::bas,       V5ZoneDAccrochage::hautGauche, V5ZoneDAccrochage::hautDroit,
    V5ZoneDAccrochage::basGauche, V5ZoneDAccrochage::basDroit,   V5ZoneDAccrochage::plein,
    V5ZoneDAccrochage::centre,
};
QString rawValue(V5ZoneDAccrochage zone);
std::optional<V5ZoneDAccrochage> fromRawValue(const QString& raw);
QString titre(V5ZoneDAccrochage zone);
QString motCourt(V5ZoneDAccrochage zone);
// The zone's part of a usable area in the top-left space, each value rounded with halves away from zero.
QRectF cadre(V5ZoneDAccrochage zone, const QRectF& dans);

}  // namespace V5ZonesDAccrochage

struct V5EtatDAccrochage {
    enum class Cas { pret, nonAutorise, aucuneFenetre };
    Cas cas = Cas::aucuneFenetre;
    std::optional<QString> application;  // pret only: the frontmost application's name, when it has one

    static V5EtatDAccrochage pret(std::optional<QString> nom) { return {Cas::pret, std::move(nom)}; }
    static V5EtatDAccrochage nonAutorise() { return {Cas::nonAutorise, std::nullopt}; }
    static V5EtatDAccrochage aucuneFenetre() { return {Cas::aucuneFenetre, std::nullopt}; }
    friend bool operator==(const V5EtatDAccrochage&, const V5EtatDAccrochage&) = default;
};

struct V5ApplicationRangeable {
    std::int32_t pid = 0;
    QString nom;
    bool estAuPremierPlan = false;
    friend bool operator==(const V5ApplicationRangeable&, const V5ApplicationRangeable&) = default;
};

namespace V5ZonesDAccrochage {

// The top of the primary screen in the placement space (0 without a screen): the pivot between the two spaces.
double hautDuPrincipal(const std::vector<DesktopScreen>& ecrans);
// A screen's visible frame turned into the top-left space.
QRectF zoneUtileEnAX(const DesktopScreen& ecran, double hautDuPrincipal);

}  // namespace V5ZonesDAccrochage
