#pragma once
// The first-generation process page's frame, header, voice and family tiles as values: the layout a page width
// gives, the freshness stamp, the re-freeze control, the voice sentence and its button, the families card's
// headline and tiles, the three confirmations and which overlays show. Pure functions; any thread.

#include "Processes/ClassifiedSnapshot.h"
#include "Processes/ProcessFamily.h"
#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessWatchDetector.h"

#include "Date.h"
#include "Design/LumenoEmphasis.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ProcessLumenoFrame {

// Before the page is measured it is drawn as this wide.
inline constexpr double kUnmeasuredWidth = 1200;

// A width equal to a breakpoint takes the wider layout.
struct Layout {
    bool wide = false;          // from 1010: stamp, labelled re-freeze, hero side by side, inspector column
    bool tileGrid = false;      // below 640: the tiles in 2 × 2
    double familiesHeight = 0;  // of the stacked hero row's families card: 196 below 640, else 116
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(double pageWidth);

// Whole seconds from the capture to now, never below 0.
std::int64_t stampSeconds(Date snapshotAt, Date now);
// "Actualiser" beside its symbol on a wide page, the symbol alone otherwise.
QString refreezeLabel(bool wide);
inline constexpr const char* kRefreezeHelp = "Re-fige la liste (les chiffres, eux, vivent en continu)";

// The voice sentence over the capture, emphasis between "**".
QString voiceMessage(const ClassifiedSnapshot& snapshot, const std::optional<ProcessWatchCandidate>& watch);
// The same sentence as runs, bold where it marks emphasis; the names in it shown as typed, their marks included.
QList<LumenoEmphasis::Run> voiceRuns(const ClassifiedSnapshot& snapshot,
                                     const std::optional<ProcessWatchCandidate>& watch);
// "Voir les endormis" from one dormant process, else nothing.
std::optional<QString> voiceButton(const ClassifiedSnapshot& snapshot);

// "N PROCESSUS, EN CE MOMENT" and "A apps ouvertes" ("— apps ouvertes" when the applications were not known).
QString headlineCount(const ClassifiedSnapshot& snapshot);
QString headlineApps(const ClassifiedSnapshot& snapshot);

struct Tile {
    ProcessFamily family;
    QString label;
    std::optional<std::int64_t> count = 0;  // nothing: not known (the applications' tile of an unread capture)
    QString help;
    bool active = false;
    bool hovered = false;
    friend bool operator==(const Tile&, const Tile&) = default;
};
// The four tiles in display order: apps, background, system, dormant.
std::vector<Tile> tiles(const ClassifiedSnapshot& snapshot, bool expertMode, ProcessFamily famFilter,
                        std::optional<ProcessFamily> hoveredTile);
// What a click sets: Complet for any family but the applications, the family, no selection.
struct TileClick {
    bool expertMode;
    ProcessFamily famFilter;
    friend bool operator==(const TileClick&, const TileClick&) = default;
};
TileClick click(ProcessFamily family, bool expertMode);
// A tile's hover end clears only its own family: the next tile may have been entered first.
std::optional<ProcessFamily> afterLeaving(std::optional<ProcessFamily> hoveredTile, ProcessFamily family);

struct Confirmation {
    QString title;
    QString message;
    QString cancel;
    QString destructive;
    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};
// The one-group quit: "Fermer" while the model holds a group, "Quitter" otherwise.
Confirmation quitConfirmation(const std::optional<ProcessGroup>& groupToQuit,
                              const std::vector<SystemProcess>& leftBehind = {});
Confirmation bulkConfirmation(std::size_t groupCount);
Confirmation forceConfirmation(const QStringList& names);

enum class Overlay { scene, results, report };
// Back to front.
std::vector<Overlay> overlays(bool scanning, bool closing, bool hasScanResult, bool hasReport);

}  // namespace ProcessLumenoFrame
