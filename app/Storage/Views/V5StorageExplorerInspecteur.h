#pragma once
// What the explorer's inspector column says of the open level while nothing is selected: the entries that re-create
// themselves (safe, movable and measured), their total and the three heaviest, where to start otherwise, the
// folder the file manager shows, and the room left for the large preview under a selection. Pure.

#include "Design/V5/V5Color.h"
#include "Storage/StorageRecords.h"
#include "V5BrowseNode.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace V5ExplorerInspecteur {

inline constexpr V5Tone kAFaireTone{0x006744, 0x51D79C};

// The recoverable entries of a level, in the order of its rows, and their bytes.
struct Recuperables {
    std::vector<V5BrowseNode> elements;
    std::int64_t total = 0;
};
Recuperables recuperables(const std::vector<V5BrowseNode>& rows);
// The three heaviest, equal sizes in row order.
std::vector<V5BrowseNode> plusLourds(const Recuperables& recuperables);
// "et 1 autre", "et 2 autres" beyond the three shown; none for three or fewer.
std::optional<QString> etAutres(std::size_t count);

// What the level inspector shows.
struct Niveau {
    bool aFaire = false;  // recoverable bytes to take back
    QString enTete;       // shown upper-cased
    QString titre;
    QString explication;
    bool boutonDossier = false;  // "Voir ce dossier dans le gestionnaire de fichiers"
    QString bouton;              // the primary button; empty when there is none
    bool menage = false;         // the button opens the clean-up sheet; else it ticks the recoverable entries
    friend bool operator==(const Niveau&, const Niveau&) = default;
};
Niveau niveau(bool atDisk, bool folderOpen, const Recuperables& recuperables);

// The header's icon tint: none for ink, else the tone made readable on the card surfaces.
V5DynColor teinte(std::optional<V5Tone> tone);

// The open folder, else the open family's first part, else the home folder.
QString cheminAOuvrir(const std::vector<V5BrowseNode>& trail, const std::optional<std::string>& famKey,
                      const std::map<std::string, std::vector<StorageFamilyPart>>& familyParts, const QString& home);

// The large preview's height in a card `card` high under content last measured `content` high: 220 until measured,
// then what is left below it, from 220 to 460.
double placeLibre(double card, double content);
// A reported height replaces the kept one only when above 0.
double hauteurRetenue(double kept, double reported);

}  // namespace V5ExplorerInspecteur
