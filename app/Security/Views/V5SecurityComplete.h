#pragma once
// The security page's complete perspective as pure rules over the presentation: its form by offered width, the
// split of the register and the inspector, the filter options with their counts, the register's header, content,
// empty states and rows, the selection shown by the inspector and the keyboard's moves over the rows, the
// workbench's and the action bar's buttons, and the report's texts. Any thread.

#include "Design/V5/V5Status.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace V5SecurityComplete {

// --- form
inline constexpr double kInset = 32;
inline constexpr double kGap = 16;
inline constexpr double kFullFormWidth = 860;  // of the width less both insets
// Full when the width offered less 64 reaches 860.
bool isFullForm(double offeredWidth);
struct Split {
    double registerWidth = 0;
    double inspectorWidth = 0;
    friend bool operator==(const Split&, const Split&) = default;
};
// 7/12 and 5/12 of the available width less the gap, never below 0.
Split split(double availableWidth);

// --- vocabulary
QString familyIcon(V5SecurityFamily family);  // a catalogue icon's name
V5Status standingStatus(V5SecurityStanding standing);
QString filterWord(const V5SecurityPresentation::Filter& filter);

// --- workbench
struct FilterOption {
    QString tag;
    QString label;  // the word, a space and the count under the search
    int count = 0;
    friend bool operator==(const FilterOption&, const FilterOption&) = default;
};
std::vector<FilterOption> filterOptions(const V5SecurityPresentation& presentation, const QString& search);
QString scanButtonLabel(bool isScanning);  // "Contrôler cet ordinateur", "Analyse en cours…" while a scan runs
QString workbenchFooter(const V5SecurityPresentation& presentation);

// --- register
enum class Content { loading, list, noMatch, blindEmpty, clean };
QString toString(Content content);
Content content(const V5SecurityPresentation& presentation, std::size_t rows);
QString header(std::size_t rows, std::size_t total);  // "3 sur 12 relevés"
struct EmptyState {
    QString icon;
    QString title;
    QString message;
    friend bool operator==(const EmptyState&, const EmptyState&) = default;
};
// The empty state of the three empty contents; nothing for the others.
std::optional<EmptyState> emptyState(const V5SecurityPresentation& presentation, Content content);

struct Row {
    QString id;
    QString title;
    QString subtitle;  // family title, " · ", place
    V5Status status = V5Status::info;
    QString icon;
    V5SecurityStanding standing = V5SecurityStanding::listed;
    QString word;
    bool isSelected = false;  // on the raw selection, never its fallback
    friend bool operator==(const Row&, const Row&) = default;
};
Row row(const V5SecurityFinding& finding, const std::optional<QString>& selectedID);

// The finding the inspector shows: the selected one among every finding, else the first; nothing without any.
const V5SecurityFinding* selection(const V5SecurityPresentation& presentation,
                                   const std::optional<QString>& selectedID);

enum class Direction { up, down, left, right };
// The selection after a move over the rows shown; nothing when nothing changes hands.
std::optional<QString> move(Direction direction, const std::vector<QString>& rowIDs,
                            const std::optional<QString>& selectedID);

// --- action bar
QString stepName(const std::optional<SecurityScanStep>& step);  // "Contrôle en cours" before the first step
struct Button {
    QString action;  // "detail", "interrupt", "scan", "report", "inspect"
    QString label;
    QString role;    // "primary", "secondary", "quiet"
    QString accent;  // "green" or "amber"
    bool isEnabled = true;
    QString help;
    friend bool operator==(const Button&, const Button&) = default;
};
std::vector<Button> actionBarButtons(const V5SecurityPresentation& presentation);

// --- report
QString reportEyebrow(const V5SecurityPresentation& presentation);  // upper case, as drawn
struct PillarRow {
    QString id;
    QString title;
    QString measure;
    V5SecurityStanding standing = V5SecurityStanding::unknown;
    QString word;
    QString scope;
    QStringList lines;  // "· " and each item
    friend bool operator==(const PillarRow&, const PillarRow&) = default;
};
std::vector<PillarRow> pillarRows(const V5SecurityPresentation& presentation);
QString unreadableTitle();  // "Ce que ce contrôle n’a pas pu lire"
// "· " and each unreadable place; empty: no panel.
QStringList unreadableLines(const V5SecurityPresentation& presentation);

}  // namespace V5SecurityComplete
