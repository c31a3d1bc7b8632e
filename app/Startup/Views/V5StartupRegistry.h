#pragma once
// The complete perspective's rules, pure: the registry's row texts, status and keyboard moves, its count and what
// its card shows; the workbench's filter options with their counts, its origin entries and the layout for the
// width offered.

#include "Startup/Views/V5StartupPresentation.h"
#include "Design/V5/V5Status.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5StartupRegistry {
QString originTitle(V5StartupOrigin origin);
QString momentText(bool atBoot);
// "décochée" or "coupé"; nothing for a checked extension or an active item.
std::optional<QString> stateNote(const V5StartupRow& row);
// The row's status dot; nothing for an item already cut.
std::optional<V5Status> rowStatus(V5StartupCounsel counsel);
// Origin, moment and state note, joined by " · ".
QString subtitle(const V5StartupRow& row);

enum class Move { up, down, left, right };
// The selected id after an arrow key within `rows`: up and down step one row and stop at both ends, starting from
// the first row when nothing in `rows` is selected; left and right, or an empty list, change nothing (nothing).
std::optional<QString> move(Move direction, const std::vector<V5StartupRow>& rows,
                            const std::optional<QString>& selectedID);

// "12 sur 40": rows listed, rows in the presentation.
QString count(int listed, int total);

enum class Content { loading, empty, list };
Content content(const V5StartupPresentation& presentation, const std::vector<V5StartupRow>& listed);

inline constexpr double kMarkerSide = 34;
inline constexpr double kCompactTrailingMargin = 48;
}  // namespace V5StartupRegistry

namespace V5StartupWorkbench {
struct FilterOption {
    V5StartupPresentation::Filter filter;
    QString label;  // "Tous" or the counsel's chip title, a space, the rows it would list
    friend bool operator==(const FilterOption&, const FilterOption&) = default;
};
// One per filter of the presentation, counted for the current origin and search.
std::vector<FilterOption> filterOptions(const V5StartupPresentation& presentation,
                                        const std::optional<V5StartupOrigin>& origin, const QString& search);

struct OriginEntry {
    std::optional<V5StartupOrigin> origin;  // none: every origin
    QString title;
    friend bool operator==(const OriginEntry&, const OriginEntry&) = default;
};
std::vector<OriginEntry> originEntries();

struct Layout {
    double available = 0;  // width offered less the two insets
    bool isWide = false;   // registry and inspector side by side
    double registryWidth = 0;
    double inspectorWidth = 0;
    friend bool operator==(const Layout&, const Layout&) = default;
};
inline constexpr double kWideFrom = 860;  // available width
inline constexpr double kBottomExtra = 86;
inline constexpr double kCompactRegistryMinimumHeight = 440;
Layout layout(double width);
}  // namespace V5StartupWorkbench
