#pragma once
// The lighten sheet's results as rules: the candidates by family in a fixed order, a family's toggle and its
// button's label, the tally (figure, whether it is lit, summary, both buttons' states), the empty states, and a
// row's selected look and spoken label. Pure: the sheet applies them to the flow's selection.

#include "Processes/ProcessScanOptimizer.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace V5LightenResults {

struct Section {
    SafeToCloseCategory category = SafeToCloseCategory::orphan;
    std::vector<SafeToCloseCandidate> items;  // in the result's order
    QString id() const;                       // the singular family label
};
// Orphans, leftovers, dormant, updaters; a family without candidates has no section.
std::vector<Section> groupedCandidates(const std::optional<ScanResult>& result);

// Unticks the whole family when every one of it is ticked (and the selection is not empty), else ticks the rest.
std::set<QString> toggled(const Section& section, std::set<QString> selection);
QString familyButtonLabel(const Section& section, const std::set<QString>& selection);  // "Tous ceux-là", ...

struct Tally {
    QString figure;      // the selected memory
    bool isLit = false;  // accent ink with a selection, ink3 without
    QString summary;
    bool selectAllEnabled = false;
    bool deselectAllEnabled = false;
    friend bool operator==(const Tally&, const Tally&) = default;
};
Tally tally(const std::optional<ScanResult>& result, const std::set<QString>& selection, std::uint64_t selectedBytes);

struct EmptyState {
    bool isSettled = false;  // "Rien à alléger"; else "Trop tôt pour conclure" with its action
    QString title;
    QString message;
    QString actionLabel;  // empty without an action
    friend bool operator==(const EmptyState&, const EmptyState&) = default;
};
EmptyState emptyState(bool dormancyEstablished);
// The results show the families; otherwise one card with the empty state.
bool hasCandidates(const std::optional<ScanResult>& result);

QString memoryText(std::uint64_t bytes);
// "<name>, <memory>. <reason>"
QString rowAccessibilityLabel(const SafeToCloseCandidate& candidate);
bool isSelected(const SafeToCloseCandidate& candidate, const std::set<QString>& selection);
QString networkNote();
// The note under the candidates, when there is one: the network's when it was not measured, else the session's when
// one of its facts could not be read.
std::optional<QString> cautionNote(const std::optional<ScanResult>& result);

}  // namespace V5LightenResults
