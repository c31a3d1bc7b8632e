#pragma once
// The complete perspective of the process page and its inspector, as rules: the layout from the offered size, the
// register's search filter, count and empty states, each row's fields, which content the inspector shows, the
// explanation with its badge, the identity rows, the gesture or the system-component sentence, and the summary.
// Pure: the page applies them to its state.

#include "Design/V5/V5Status.h"
#include "RunningProcesses/ProcessGroup.h"
#include "V5ProcessPresentation.h"

#include "Date.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace V5ProcessComplete {
inline constexpr double kMinimumPanel = 280;
// Left free under the inspector: the assistant's button has the page's lower right corner.
inline constexpr double kAssistantCorner = 86;

struct Layout {
    bool isWide = false;
    double contentWidth = 0;  // W − 64
    double columnWidth = 0;   // max(W − 80, 0)
    double panelHeight = 0;   // max(H − 183, 280)
    double registerWidth = 0;
    double registerHeight = 0;
    double inspectorWidth = 0;
    double inspectorHeight = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(double width, double height);

// The search with spaces and tabs trimmed at both ends; empty: every rank. Otherwise the ranks whose name contains
// it in any letter case, in the ranks' order.
std::vector<V5ProcessRank> filtered(const std::vector<V5ProcessRank>& ranks, const QString& search);
QString trimmedSearch(const QString& search);
QString countText(std::size_t count);  // "1 programme", "0 programmes", "2 programmes"

struct EmptyState {
    QString title;
    QString message;
    friend bool operator==(const EmptyState&, const EmptyState&) = default;
};
// Which empty state the register shows when the filter leaves nothing.
EmptyState emptyState(const QString& search);

struct Row {
    QString id;
    QString title;
    QString subtitle;  // empty without a reason
    std::optional<V5Status> status;
    bool isSelected = false;
    QString trailing;
    friend bool operator==(const Row&, const Row&) = default;
};
Row row(const V5ProcessRank& rank, const std::optional<QString>& selectedID);

// The detail's rank and group when the selection names both; otherwise the summary shows (none).
struct Inspected {
    V5ProcessRank rank;
    ProcessGroup group;
};
std::optional<Inspected> inspected(const V5ProcessPresentation& presentation, const std::vector<ProcessGroup>& groups,
                                   const std::optional<QString>& selectedID);

struct Explanation {
    QString text;
    bool isFound = false;
    std::optional<V5Status> badge;  // by the entry's risk; none without an entry
    QString badgeText;
    friend bool operator==(const Explanation&, const Explanation&) = default;
};
// `isScript`: the name is a script's, which no table entry of a program's name describes.
Explanation explanation(const QString& name, bool isScript = false);
// The rank's: this product's own programs say so, whatever the table holds under their name; any other by name.
Explanation explanation(const V5ProcessRank& rank, bool isScript = false);

struct IdentityRow {
    QString label;
    QString value;
    friend bool operator==(const IdentityRow&, const IdentityRow&) = default;
};
// "Processus" always, then "PID", "Propriétaire" and "Démarré" with a process.
std::vector<IdentityRow> identityRows(const ProcessGroup& group, Date now);
// The first process's path, "—" when it is empty; none without a process.
std::optional<QString> identityPath(const ProcessGroup& group);

// The quit button's label, or none: the system-component sentence shows instead.
std::optional<QString> quitLabel(const V5ProcessRank& rank);
QString systemComponentSentence();
// Why a rank offers no quit: this product itself, a piece of the desktop session, else a system component.
QString noQuitSentence(const V5ProcessRank& rank);

// The program the summary's questions are about: the first of the ranking; none without ranks.
std::optional<V5ProcessRank> leadingProgram(const V5ProcessPresentation& presentation);
QString summaryHint();  // "Choisissez une ligne du registre pour inspecter un programme."
}  // namespace V5ProcessComplete
