#pragma once
// What the explorer's rows show: an entry's subtitle, safety colour and chip, its share of the level and the
// fraction of its gauge; a family row's count, swatch and thumbnail folder; and the selection bar's texts. Pure;
// the rows compute these from the node and the level they stand in.

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Storage/StorageRecords.h"
#include "V5BrowseNode.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace V5ExplorerRows {

inline constexpr V5Tone kSafeTone{0x006744, 0x51D79C};
inline constexpr V5Tone kDelicateTone{0xDD8A13, 0xF3A627};
inline constexpr V5Tone kReviewChipTone{0x6F6A21, 0xB5AD4C};

// The gauge's colour: locked in the control border, safe green, review in the page's tone, delicate amber.
V5DynColor safetyColour(const V5BrowseNode& node, V5Tone tone);

// The chip naming an entry's safety.
struct Chip {
    QString text;
    V5DynColor textColour;
    V5DynColor background;
    friend bool operator==(const Chip&, const Chip&) = default;
};
// A locked entry's chip says who keeps it (StorageMoveRule::chip).
Chip chip(V5StorageSafety safety, std::optional<StorageLock> lock);

// The lower-cased word of a file kind: "image", "fichier de code", "fichier" for data...
QString kindWord(StorageFileKind kind);
// The locked sentence, else the known name's sentence alone, else the kind word and "modifié " with the time
// since the entry changed. A file's kind is read from its content type.
QString sousTitre(const V5BrowseNode& node, Date now);

// "42 % de Documents"; "part inconnue" for a level under one byte.
QString part(const V5BrowseNode& node, std::int64_t levelBytes, const QString& levelName);
// The gauge's fraction; none for an entry still being measured (its not-measured look).
std::optional<double> gaugeFraction(const V5BrowseNode& node, std::int64_t levelBytes);
double familyFraction(std::int64_t bytes, std::int64_t levelBytes);

// The value and unit of a size joined by a blank; "…" for an entry still being measured.
QString sizeText(const V5BrowseNode& node);
QString sizeText(std::int64_t bytes);

QString lockHelp();                           // on the lock that stands for the tick box
QString tickLabel(const V5BrowseNode& node);  // "Cocher " + name
QString openLabel(const QString& name);       // "Ouvrir " + name
QString gaugeLabel(const QString& name);      // "Part de " + name
QString unmeasuredValue();                    // "pas encore mesuré"

// A family row: "on regarde…" before its parts are measured, else "1 élément", "3 éléments".
QString familyCount(std::size_t parts);
// The swatch of the family at `rang` (0 first): the tone fading by 0.11 a place.
double swatchOpacity(int rang);
// The folder holding the family's first part, whose thumbnail the row shows; none without parts.
std::optional<QString> thumbnailFolder(const std::vector<StorageFamilyPart>& parts);

// The selection bar: "1 élément coché · 2,4 Go", "3 éléments cochés · 12 Go".
QString selectionCount(std::size_t ticks, std::int64_t weight);
QString selectionDetail();                 // "Tout part à la Corbeille. Cinq secondes pour annuler."
QString untickAll();                       // "Tout décocher"
QString trashButton(std::int64_t weight);  // "Mettre 12 Go à la Corbeille"

}  // namespace V5ExplorerRows
