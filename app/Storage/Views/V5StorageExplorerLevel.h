#pragma once
// What the explorer's level column shows above and around its rows: the header's size and count, the slices of
// the breakdown with their widths, colours and texts, the toolbar's tick and sort menus, and which of its states
// the list shows. Pure; the explorer computes these when their inputs change, never on a redraw.

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5LoadProgress.h"
#include "V5BrowseNode.h"
#include "V5StorageExplorerState.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace V5ExplorerLevel {

// The safe, unlocked entries of the level in their order; none rather than an empty list.
std::optional<std::vector<V5BrowseNode>> groupeSur(const std::vector<V5BrowseNode>& rows);

struct CountInputs {
    bool atDisk = true;
    std::optional<V5LoadProgress> familiesProgress;
    std::size_t families = 0;
    std::optional<Date> familiesDate;
    bool isReading = false;
    std::size_t rows = 0;
    std::int64_t unnamedBytes = 0;  // at the disk: the used space that no family row holds
};
// "3/7 familles relevées", "5 familles · 36 Go non détaillés · mesurées il y a 2 h", "on regarde…", "12 éléments".
// The disk level's size is what its rows hold; the rest of the used space is named here.
QString compteDuNiveau(const CountInputs& in, Date now);

// One segment of the breakdown.
struct Tranche {
    QString id;  // the family key, the entry's path, or "reste"
    QString nom;
    std::int64_t bytes = 0;
    V5StorageSafety safety = V5StorageSafety::review;
    bool locked = false;
    bool reste = false;
    friend bool operator==(const Tranche&, const Tranche&) = default;
};
// The families at the disk level, else the measured rows; above 0 bytes, heaviest first (stable), eight at most
// and the lighter ones folded into a last one.
std::vector<Tranche> tranches(bool atDisk, const std::vector<V5FamilyEntry>& families,
                              const std::vector<V5BrowseNode>& rows);
// The segments' widths in a bar `width` wide, 2 apart, none under 8 while room allows.
std::vector<double> largeurs(const std::vector<Tranche>& tranches, double width);
V5DynColor couleur(const Tranche& tranche, V5Tone tone);
QString aide(const Tranche& tranche);  // "Documents · 2,4 Go"
QString repartitionLabel(const QString& levelName);
QString repartitionValue(const std::vector<Tranche>& tranches);
QString lectureTitre(const std::optional<QString>& current);  // while the folder is measured
QString lectureDetail();

// The tick menu: absent without tickable rows.
struct MenuDeCoches {
    QString toutLibelle;                // "Tout cocher" or "Tout décocher"
    bool toutDecoche = false;           // the first entry empties the ticks
    std::optional<QString> surLibelle;  // "Cocher les N éléments récupérables"
    friend bool operator==(const MenuDeCoches&, const MenuDeCoches&) = default;
};
std::optional<MenuDeCoches> menuDeCoches(const std::vector<V5BrowseNode>& rows,
                                         const std::map<QString, V5BrowseNode>& coches);

// The sort menu: its entries in order, usable once every row is measured.
QStringList triLibelles();
QString triLibelle(V5BrowseSort sort);
bool triActif(const std::vector<V5BrowseNode>& rows);
QString triAide(bool actif);

// What stands in the list's place, the first that applies.
enum class EtatDeListe { disque, echec, lecture, rangees, vide };
EtatDeListe etatDeListe(bool atDisk, const std::optional<QString>& failure, bool isReading, std::size_t rows);
QString videTitre(const QString& search);
QString videMessage(const QString& search, const QString& levelName);
QString echecTitre();
QString lectureDeListe(const QString& levelName);  // the loading card while nothing is listed yet

}  // namespace V5ExplorerLevel
