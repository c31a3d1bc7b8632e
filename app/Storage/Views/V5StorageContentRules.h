#pragma once
// The storage page's content as rules over its presentation: which layout shows, the state badge, the rescan
// button, the three readouts of the signature panel, the named total, the bands of the disk rule, the status-bar
// context, the question for the assistant and the blind-spot note; and the explorer's choice waiting for the
// page's confirmation. Pure; the page object only hands these to the views.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "Storage/StorageRecords.h"
#include "V5StorageBand.h"
#include "V5StoragePresentation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Items of the explorer waiting for the page's move-to-Trash confirmation. A new choice replaces the one shown.
struct V5BrowsePendingTrash {
    std::vector<StorageItem> items;
    // The item count, "|", then the first item's path (nothing after the bar without items).
    QString id() const;
};

namespace V5StorageContentRules {

inline constexpr V5Tone kPageTone{0x6F6A21, 0xB5AD4C};
inline constexpr V5Tone kButtonAccent{0xDD8A13, 0xF3A627};
inline constexpr double kGap = 16;
inline constexpr double kInset = 32;
inline constexpr double kBottomRoom = 94;  // left free under the scene for the undo toast

enum class Layout { firstScan, scene, explorer };
QString toString(Layout layout);
// The first-scan layout wins over the explorer's detail level.
Layout layout(V5StorageState state, bool expertMode);

struct Badge {
    V5Status status = V5Status::info;
    QString text;
    friend bool operator==(const Badge&, const Badge&) = default;
};
std::optional<Badge> badge(V5StorageState state);

QString rescanTitle(V5StorageState state);
bool rescanEnabled(V5StorageState state);

// A readout of bytes: the size's value and unit, or an em dash when absent.
struct Readout {
    bool isMeasured = false;
    QString value;  // "—" when not measured
    QString unit;
    QString label;
    friend bool operator==(const Readout&, const Readout&) = default;
};
Readout readout(std::optional<std::int64_t> bytes, QString label);
Readout freeReadout(const V5StoragePresentation& p);
Readout recoverableReadout(const V5StoragePresentation& p);
Readout namedReadout(const V5StoragePresentation& p);

// The sum of the measured families; absent when none is measured.
std::optional<std::int64_t> namedTotal(const V5StoragePresentation& p);
// The named families largest first, then what none of them accounts for.
std::vector<V5StorageBand> bands(const V5StoragePresentation& p);
// "120 Go libres sur 494 Go"; absent without both figures.
std::optional<QString> pageContext(const V5StoragePresentation& p);
QString question(const V5StoragePresentation& p);

QString blindSpotTitle(const V5StoragePresentation& p);
QString blindSpotText(const V5StoragePresentation& p);
QString firstScanMessage();
QString firstScanAction();
QString kicker();                 // "Espace de l’ordinateur"
QString fullDiskAccessAddress();  // the settings pane of the protected folders
QString fullDiskAccessButton();   // "Ouvrir les Paramètres"

}  // namespace V5StorageContentRules
