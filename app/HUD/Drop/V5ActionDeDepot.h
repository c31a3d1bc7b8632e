#pragma once
// The catalogue behind the notch's drop zone: one dragged item's record, the thirteen destinations a batch can be
// dropped on, which of them a batch is offered, their cutting into rows of tiles and the one-line context above
// them. Pure functions of the batch; any thread.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Volumes/VolumeTable.h"

#include <QSet>
#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One dragged item, compared field by field.
struct V5FichierDepose {
    QString nom;              // last path component
    QString extensionBasse;   // last extension, lower case; empty when there is none
    bool estDossier = false;  // false when it cannot be read
    bool surVolumeAmovible = false;
    std::optional<std::int64_t> octets;  // none for a folder and when the size cannot be read

    // The record of a file URL: folder flag and size from one stat(), the volume from one reading of the mount
    // table. A path stat() cannot read gives no folder flag, no removable flag and no size.
    static V5FichierDepose depuis(const QUrl& url, const VolumeTable::Snapshot& volumes);
    static V5FichierDepose depuis(const QUrl& url);  // the system's volume table (main thread)
    friend bool operator==(const V5FichierDepose&, const V5FichierDepose&) = default;
};

// The thirteen destinations, in catalogue (and display) order.
enum class V5ActionDeDepot {
    resumer,
    traduire,
    convertirImage,
    decompresser,
    musique,
    compresser,
    etagere,
    airdrop,
    ouvrirAvec,
    copier,
    deplacer,
    ejecter,
    corbeille,
};

namespace V5Depot {
using Lot = std::vector<V5FichierDepose>;
using Actions = std::vector<V5ActionDeDepot>;

const std::array<V5ActionDeDepot, 13>& toutes();
QString titre(V5ActionDeDepot action);
V5Icon glyphe(V5ActionDeDepot action);
bool estIrreversible(V5ActionDeDepot action);
QString rawValue(V5ActionDeDepot action);
// The exact case name only.
std::optional<V5ActionDeDepot> depuisRawValue(QStringView raw);

const QSet<QString>& imagesConnues();
const QSet<QString>& archivesConnues();
const QSet<QString>& audiosConnus();
const QSet<QString>& lisiblesConnus();

// Offered destinations in catalogue order; an empty batch is offered nothing.
Actions offertes(const Lot& lot);
// What the drop zone shows: the offered destinations this system has a counterpart for (never AirDrop).
Actions portees(const Lot& lot);
// Unfolded: rows of 6; folded: one row of all of them up to 6, else the first 5 (the sixth place is the more tile).
std::vector<Actions> rangees(const Lot& lot, bool developpe);
std::vector<Actions> rangees(const Actions& montrees, bool developpe);
// "rapport.pdf · 2 Mo", "doc.pdf", "3 éléments", "2 fichiers · 12 Mo"; empty for no item.
QString contexte(const Lot& lot);

// The tile's accent while a drag is over it: the warning red for what cannot be undone, else the blue.
V5DynColor accent(V5ActionDeDepot action);

// The drop zone's grid: six tiles and five gaps of 8 fill a row; tiles are 64 high with 8 between rows.
double largeurDeTuile(double largeurDeGrille);
double hauteurDeGrille(std::size_t rangees);
}  // namespace V5Depot
