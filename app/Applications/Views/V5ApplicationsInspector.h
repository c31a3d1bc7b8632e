#pragma once
// What the Applications page's inspector and its gesture block show of the selected application: which card
// stands (loading before the first inventory, empty after it, else the application), the standing line, the
// footprint's layer rows and total, the facts in their order with their conditions, the last opening, the update
// line and when the uninstall entry shows and is enabled. Plain values; any thread.
//
// Here a bundle cannot be launched (its own updater cannot run) and there is no App Store: the update line never
// carries a button, only the information mark with the state's label.

#include "Applications/AppKnowledgeEntry.h"
#include "Applications/AppUpdate.h"
#include "Applications/Views/V5ApplicationsPresentation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace V5ApplicationsInspector {

enum class Card { loading, empty, selected };
// Loading until a first inventory was read, then empty while nothing is selected.
Card card(const std::optional<V5AppVerdict>& selection, bool hasScanned);

QString heading();      // "Inspecteur"
QString loadingText();  // the loading card's text
QString emptyTitle();
QString emptyMessage();
QString totalCaption();  // "empreinte"
QString revealLabel();   // "Révéler dans le gestionnaire de fichiers"
QString prepareLabel();  // "Préparer la désinstallation…"

QString standingLabel(V5AppStanding standing);
// The standing's label, " · " and the verdict's reason.
QString standingLine(const V5AppVerdict& verdict);
QString lastUsedLabel(std::optional<std::int64_t> days);
// The folder that holds the bundle: the path less its last component.
QString folderOf(const QString& path);

struct Fact {
    QString label;
    QString value;
    friend bool operator==(const Fact&, const Fact&) = default;
};
// "À quoi elle sert" when the knowledge base knows the application, the five facts always shown, then
// "Au démarrage" when the application owns a startup service.
std::vector<Fact> facts(const V5AppRow& row, const V5AppProfile& profile,
                        const std::optional<AppKnowledgeEntry>& knowledge);

struct LayerRow {
    V5FootprintFamily family = V5FootprintFamily::application;
    QString label;
    QString size;  // "500 Ko"
    friend bool operator==(const LayerRow&, const LayerRow&) = default;
};
std::vector<LayerRow> layerRows(const V5Footprint& footprint);

// The update line's text beside the information mark.
QString updateLine(const V5UpdateState& update);

// The update button: only for an available update with a path to apply it (flatpak, or the software centre for a
// package); disabled while one runs.
struct UpdateAction {
    bool isShown = false;
    bool isEnabled = false;
    QString label;
    friend bool operator==(const UpdateAction&, const UpdateAction&) = default;
};
UpdateAction updateAction(const V5UpdateState& update, const AppUpdate::UpdatePath& path, bool applying);

struct Uninstall {
    bool isShown = false;    // removable applications only
    bool isEnabled = false;  // not while its removal is under way
    friend bool operator==(const Uninstall&, const Uninstall&) = default;
};
Uninstall uninstall(const V5AppRow& row, const std::set<QString>& deletingIDs);

}  // namespace V5ApplicationsInspector
