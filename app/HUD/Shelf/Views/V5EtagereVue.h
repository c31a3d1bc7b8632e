#pragma once
// What the shelf module draws, as plain values: the count and its unit, the size line, the rows of five entries,
// the entry names cut in the middle, the drop zone's texts and the entry's menu.

#include "V5Etagere.h"

#include <QFont>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace V5EtagereVue {
inline constexpr int kParRangee = 5;
inline constexpr int kRangees = 2;
inline constexpr double kLargeurDEntree = 93;
inline constexpr double kCoteDeVignette = 48;

// "fichier" for 0 and 1, "fichiers" from 2 on.
QString unite(qsizetype nombre);
// The total as value and unit in one text; nothing below 1 byte, so a shelf of empty files has no size line.
std::optional<QString> ligneDePoids(std::int64_t poidsTotal);
// At most two rows of five, in shelf order.
QList<QList<V5FichierPose>> rangees(const QList<V5FichierPose>& fichiers);
// The last component of the path.
QString nom(const V5FichierPose& fichier);
// The name cut in the middle to fit `largeur` in `police`.
QString nomCoupe(const QString& nom, const QFont& police, double largeur);

QString texteDeZone(bool vif);  // "Déposez ici" / "Glissez des fichiers ici"
QString etiquetteDeZone();

struct EntreeDeMenu {
    QString titre;  // empty: a divider
    std::optional<V5FichierGeste> geste;
    friend bool operator==(const EntreeDeMenu&, const EntreeDeMenu&) = default;
};
// Ouvrir, Afficher dans le gestionnaire de fichiers, a divider, Retirer: this system has no sharing service, so
// no "Partager…"; without a file manager (`revelable` false) nothing offers to show the file in one.
QList<EntreeDeMenu> menu(bool revelable);
}  // namespace V5EtagereVue
