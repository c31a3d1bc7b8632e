#pragma once
// What the footprint stack, its family plates and the readout show of one application's footprint: the family
// texts, the layer the readout shows for the page's chosen family (the bundle's layer when the footprint has none
// of that family), the total line shown only when its size text differs from the shown layer's, the plates (only
// from two layers; the chosen one outlined and shifted unless Reduce Motion is on) with their accessibility
// labels, the measuring note and the attribution note. Plain values; any thread.

#include "Applications/Views/V5ApplicationsPresentation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace V5ApplicationsFootprint {

inline constexpr double kStackWidth = 268;
inline constexpr double kPlateShift = 10;

QString familyLabel(V5FootprintFamily family);        // "Application", "Fichiers de support", "Caches et reliquats"
QString familyDescription(V5FootprintFamily family);  // "le bundle installé", …
// Value and unit joined by one space: "1,2 Go".
QString sizeText(std::int64_t bytes);
std::int64_t totalBytes(const V5Footprint& footprint);

// The layer of `chosen`, else the first layer; a footprint without layers reads as an empty application layer.
V5FootprintLayer selectedLayer(const V5Footprint& footprint, V5FootprintFamily chosen);

struct Readout {
    V5FootprintFamily family = V5FootprintFamily::application;
    QString kicker;  // the family label
    QString value;   // the shown layer's size, value and unit apart
    QString unit;
    QString description;               // what the family covers
    std::optional<QString> totalLine;  // "empreinte totale 2 Mo", only when it reads differently
    QString reason;
    friend bool operator==(const Readout&, const Readout&) = default;
};
Readout readout(const V5AppVerdict& verdict, const V5Footprint& footprint, V5FootprintFamily chosen);

struct Plate {
    V5FootprintFamily family = V5FootprintFamily::application;
    QString label;
    QString value;
    QString unit;
    bool isSelected = false;
    QString accessibilityLabel;  // "Fichiers de support, 500 Ko"
    friend bool operator==(const Plate&, const Plate&) = default;
};
// One plate per layer in the footprint's order, or none below two layers.
std::vector<Plate> plates(const V5Footprint& footprint, V5FootprintFamily chosen);
QString plateAccessibilityLabel(const V5FootprintLayer& layer);
// How far a plate moves right: 10 when chosen, never under Reduce Motion.
double plateShift(bool isSelected, bool reduceMotion);

// "Mesure des données associées…" while the footprint is incomplete.
std::optional<QString> measuringNote(const V5Footprint& footprint);
QString versionLine(const QString& version);  // "version 2.1"
QString attributionLabel();
QString attributionNote();

}  // namespace V5ApplicationsFootprint
