#pragma once
// What the devices module draws, as plain values: each device's status, reading, detail, tint, spoken value and
// gauge, the decisive device and the summary tile's figure and captions.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "V5Appareils.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace V5AppareilsVue {
V5Status statut(const V5Appareil& appareil);
// "Déconnecté", "80 %" or "Connecté".
QString lecture(const V5Appareil& appareil);
// "gauche 80 · droite 75 · boîtier 40": every slot but the device's own.
QString detail(const V5Appareil& appareil);
V5DynColor teinte(V5Status statut);
QString voix(const V5Appareil& appareil, V5Status statut, const QString& detail);
// The connected device lowest on battery, the first listed on equal levels.
std::optional<std::size_t> leDecisif(const std::vector<V5Appareil>& appareils);
// The gauge's fill over its 40-point track, never under 4.
double remplissage(std::int64_t niveau);

struct Essentiel {
    QString figure;  // the connected devices
    QString legende;
    bool aUnDecisif = false;
    V5Icon glyphe = V5Icon::measureBattery;
    QString lecture;
    V5DynColor teinte;
    QString legendeDuDecisif;  // or "aucun niveau publié"
    friend bool operator==(const Essentiel&, const Essentiel&) = default;
};
Essentiel essentiel(const std::vector<V5Appareil>& appareils);

struct Ligne {
    QString nom;
    bool nomSemiGras = false;
    V5DynColor encreDuNom;
    QString detail;  // empty: not shown
    std::optional<double> jauge;
    QString lecture;
    V5DynColor teinte;
    QString voix;
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
Ligne ligne(const V5Appareil& appareil);
}  // namespace V5AppareilsVue
