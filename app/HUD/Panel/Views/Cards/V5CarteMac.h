#pragma once
// The expanded notch's computer card, its row of instruments and the card's file shelf, as plain values: the
// score's figure, meter and freshness dot, the card's width beside media, each vital's gauge, icon tint and
// accessible value, and which of the shelf's two forms shows with which tiles. QML only lays them out.

#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QList>
#include <QString>

#include <optional>

namespace V5CarteMac {

inline constexpr double kLargeurBesideMedia = 372;
inline constexpr int kTuilesAuPlus = 5;

struct Carte {
    QString score;                  // the figure, or "—"
    QList<double> metre;            // five fills, 0…1
    bool pointDeFraicheur;          // no recent measure
    QString motDuPoint;             // "Aucune mesure récente", empty without the dot
    std::optional<double> largeur;  // fixed beside media; none: the whole row
    V5Status niveau = V5Status::unknown;
};
Carte carte(const V5HudSurfaceView& surface);

struct Instrument {
    QString titre;
    QString valeur;
    QString unite;              // empty: not shown
    std::optional<double> arc;  // share of the whole circle, 0…0.75; none: the track alone
    V5DynColor couleurArc;
    V5DynColor teinteDeLIcone;  // faint when ok or unknown
    V5Icon icone = V5Icon::measureCPU;
    QString valeurAccessible;  // "Non mesuré" without a fraction
};
Instrument instrument(const V5HudVital& vital);

struct Etagere {
    bool vide = true;             // the caption beside the drop tile
    QList<V5FichierPose> tuiles;  // the first five entries
    bool boutonRetirer = false;
    bool vif = false;  // a drag is over the panel
};
Etagere etagere(const V5HudSurfaceView& surface);

}  // namespace V5CarteMac
