/*
 * Turns one application's footprint into the texts and values that its plates and readout show.
 * The readout first settles on a layer through selectedLayer, then takes label, description and
 * size from that layer, and adds a total only when it reads differently. The plates walk the same
 * layers in the same order and share the family labels and the V5Format size texts, so both
 * regions name and measure a layer alike. Nothing is stored between calls: each result depends on
 * its arguments alone.
 */
#include "V5ApplicationsFootprint.h"

#include "Design/V5/V5Format.h"

using namespace Qt::StringLiterals;

namespace V5ApplicationsFootprint {

QString familyLabel(V5FootprintFamily family)
{
    // No default branch, so a compiler that warns on unhandled enumerators can point here when a
    // family is added. A value outside the three yields an empty string.
    switch (family) {
    case V5FootprintFamily::application: return u"Application"_s;
    case V5FootprintFamily::support: return u"Fichiers de support"_s;
    case V5FootprintFamily::caches: return u"Caches et reliquats"_s;
    }
    return {};
}

QString familyDescription(V5FootprintFamily family)
{
    switch (family) {
    case V5FootprintFamily::application: return u"l’application installée"_s;
    case V5FootprintFamily::support: return u"réglages, bases locales, conteneurs"_s;
    case V5FootprintFamily::caches: return u"éléments que le système sait recréer"_s;
    }
    return {};
}

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

std::int64_t totalBytes(const V5Footprint& footprint)
{
    std::int64_t total = 0;
    // The sum is exact, in bytes; rounding happens later, when the total is turned into text. A
    // footprint without layers gives 0.
    for (const V5FootprintLayer& layer : footprint.layers) total += layer.bytes;
    return total;
}

V5FootprintLayer selectedLayer(const V5Footprint& footprint, V5FootprintFamily chosen)
{
    if (const std::optional<V5FootprintLayer> layer = footprint.layer(chosen)) return *layer;
    if (!footprint.layers.empty()) return footprint.layers.front();
    return {};
}

Readout readout(const V5AppVerdict& verdict, const V5Footprint& footprint, V5FootprintFamily chosen)
{
    // From here on the layer's own family is used, not the chosen one. If caches are chosen but
    // only an application layer exists, kicker and description speak of the application, in line
    // with the size shown.
    const V5FootprintLayer shown = selectedLayer(footprint, chosen);
    const V5Format::SizeText size = V5Format::size(shown.bytes);
    Readout readout{.family = shown.family,
                    .kicker = familyLabel(shown.family),
                    .value = size.value,
                    .unit = size.unit,
                    .description = familyDescription(shown.family),
                    .totalLine = std::nullopt,
                    .reason = verdict.reason};
    // The texts are compared, not the bytes: 1,2 Go of 1,24 Go says nothing new.
    const QString total = sizeText(totalBytes(footprint));
    // A footprint with a single layer never gets the line, since its total and its shown size are
    // the same number.
    if (total != sizeText(shown.bytes)) readout.totalLine = u"empreinte totale "_s + total;
    return readout;
}

QString plateAccessibilityLabel(const V5FootprintLayer& layer)
{
    // Formatted by the same call as the visible plate, so a screen reader hears the figure that is
    // drawn.
    const V5Format::SizeText size = V5Format::size(layer.bytes);
    return familyLabel(layer.family) + u", "_s + size.value + u' ' + size.unit;
}

std::vector<Plate> plates(const V5Footprint& footprint, V5FootprintFamily chosen)
{
    std::vector<Plate> plates;
    // With one layer, selectedLayer returns it whatever is chosen, so the readout already carries
    // everything a lone plate could say.
    if (footprint.layers.size() < 2) return plates;
    for (const V5FootprintLayer& layer : footprint.layers) {
        const V5Format::SizeText size = V5Format::size(layer.bytes);
        // The mark follows the chosen family itself, not the layer selectedLayer falls back to:
        // when no layer has that family, no plate is marked.
        plates.push_back({.family = layer.family,
                          .label = familyLabel(layer.family),
                          .value = size.value,
                          .unit = size.unit,
                          .isSelected = layer.family == chosen,
                          .accessibilityLabel = plateAccessibilityLabel(layer)});
    }
    return plates;
}

double plateShift(bool isSelected, bool reduceMotion) { return isSelected && !reduceMotion ? kPlateShift : 0; }

std::optional<QString> measuringNote(const V5Footprint& footprint)
{
    if (footprint.isComplete) return std::nullopt;
    return u"Mesure des données associées…"_s;
}

QString versionLine(const QString& version) { return u"version "_s + version; }

QString attributionLabel() { return u"Ce qu’Orvanel a attribué à cette application"_s; }

QString attributionNote()
{
    return u"Orvanel rattache à une application ses fichiers installés (le paquet, le Flatpak ou l’AppImage), puis les "
           u"dossiers de votre dossier personnel portant son identifiant : réglages, données, bac à sable Flatpak, "
           u"caches. Rien hors de "
           u"votre dossier personnel, jamais de fichier partagé avec une autre application. Ce sont exactement ces "
           u"éléments-là qu’une désinstallation déplacerait, et ils vous seront listés avant."_s;
}

}  // namespace V5ApplicationsFootprint
