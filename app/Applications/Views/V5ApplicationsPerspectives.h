#pragma once
// The Applications page's two perspectives as pure rules over the presentation: the essential one (signature,
// runners-up and recent cards, their texts by state, and the keyboard move of the selection) and the complete
// one (workbench filter and sort options, the registry's rows, count and body). Both layouts are functions of
// the width offered. Plain values; any thread.

#include "Applications/Views/V5ApplicationsPresentation.h"
#include "Design/V5/V5Status.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5ApplicationsEssential {
inline constexpr double kWideFrom = 860;  // width offered less the two insets
inline constexpr double kBottomExtra = 86;
inline constexpr double kPriorityStackWidth = 268;
inline constexpr double kRecentCellMinimum = 38;

struct Layout {
    double width = 0;     // W: offered less twice the inset; may be negative on a tiny window
    double rowWidth = 0;  // R = max(W - gap, 0)
    bool isWide = false;  // runners-up and recent side by side
    double runnersUpWidth = 0;
    double recentWidth = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};
// `offered`: the perspective's whole width. Compact: both cards at W, one under the other.
Layout layout(double offered);

// What the signature card shows under its header.
enum class SignatureBody { loading, priority, empty };
SignatureBody signatureBody(const V5ApplicationsPresentation& presentation);
// "Inventaire" while nothing waits for a decision, "À examiner en priorité" otherwise.
QString signatureKicker(const V5ApplicationsPresentation& presentation);
QString signatureLoading();
// Nothing waits for a decision; an inventory that found nothing at all says that instead.
QString signatureEmpty(const V5ApplicationsPresentation& presentation);

QString runnersUpTitle(const V5ApplicationsPresentation& presentation);
// "Tout l’inventaire": more applications wait than the signature card and the rows show.
bool showsWholeInventory(const V5ApplicationsPresentation& presentation);
QString runnersUpLoading();
// The text in place of the rows: nothing while there are rows (or before the scan).
std::optional<QString> runnersUpEmpty(const V5ApplicationsPresentation& presentation);

// Adaptive columns of the recent grid: every column at least the minimum wide, 8 points apart; at least one.
int recentColumns(double width);
QString recentLoading();
QString recentEmpty();
// "Lesquelles" line: the name, " — ", the reason in lower case.
QString recentLine(const V5AppVerdict& verdict);

// The runner-up row's dot label by standing; nothing for a standing that never reaches the card.
std::optional<QString> dotLabel(V5AppStanding standing);
QString disclosureLabel(const V5AppVerdict& verdict);  // "Agir sur <name>"
QString disclosureText(const V5AppVerdict& verdict);   // "<reason> · <size> pour le bundle."
QString sizeText(std::int64_t bytes);                  // value, one space, unit

enum class Move { up, down, left, right };
// The selected id after a move within `within`: up and down step one row and stop at both ends, starting at the
// first row when `selectedID` is none or not in the list. Nothing (no change) for left, right or an empty list.
std::optional<QString> move(Move direction, const std::vector<V5AppVerdict>& within,
                            const std::optional<QString>& selectedID);
}  // namespace V5ApplicationsEssential

namespace V5ApplicationsComplete {
inline constexpr double kWideFrom = 860;  // available width: offered less the two insets
inline constexpr double kCompactRegistryMinimumHeight = 440;
inline constexpr double kCompactTrailingMargin = 48;
inline constexpr double kSearchMaximumWidth = 280;
inline constexpr double kSortWidth = 190;

struct Layout {
    double available = 0;  // offered less twice the inset
    bool isWide = false;   // registry and inspector side by side under the workbench
    double registryWidth = 0;
    double inspectorWidth = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(double offered);

struct FilterOption {
    V5ApplicationsPresentation::Filter filter;
    QString label;  // the word, one space, the count
    friend bool operator==(const FilterOption&, const FilterOption&) = default;
};
// Counted for the search text with the priority order: the counts follow the search, never the chosen filter.
std::vector<FilterOption> filterOptions(const V5ApplicationsPresentation& presentation, const QString& search);

struct SortOption {
    V5ApplicationsPresentation::Sort sort;
    QString label;
    friend bool operator==(const SortOption&, const SortOption&) = default;
};
std::vector<SortOption> sortOptions();

struct RegisterRow {
    QString id;
    QString title;
    QString subtitle;  // version, " · ", reason
    std::optional<V5Status> status;
    QString size;
    friend bool operator==(const RegisterRow&, const RegisterRow&) = default;
};
RegisterRow registerRow(const V5AppVerdict& verdict);
std::optional<V5Status> rowStatus(V5AppStanding standing);

// "N sur M": rows listed, verdicts in the presentation.
QString count(std::size_t listed, std::size_t total);

enum class Body { loading, empty, list };
Body registryBody(const V5ApplicationsPresentation& presentation, const std::vector<V5AppVerdict>& listed);

// The registry's empty state: the hint to change the filter or clear the search only when one of them hides
// applications; an inventory that found none says so.
struct EmptyTexts {
    QString title;
    QString message;
    friend bool operator==(const EmptyTexts&, const EmptyTexts&) = default;
};
EmptyTexts registryEmpty(V5ApplicationsPresentation::Filter filter, const QString& search);
}  // namespace V5ApplicationsComplete
