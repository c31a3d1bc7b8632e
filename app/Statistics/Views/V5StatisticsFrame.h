#pragma once
// The statistics page's frame rules, pure: the presentation of the last days from the model's aggregates, which
// screen the page shows, its layout for the space offered, the day the detail cards talk about, the days the
// calendar lists after its search, the colour legend, the first-run texts and the debug period override.

#include "Statistics/Views/V5StatisticsPresentation.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class V5StatisticsPerspective { firstRun, essential, complete };
QString toString(V5StatisticsPerspective perspective);  // the case name

// Widths and heights of the two perspectives, in points, from the size offered to the perspective.
struct V5StatisticsLayout {
    static constexpr double kGap = 16;          // between cards and between columns
    static constexpr double kInset = 32;        // around the content
    static constexpr double kBottomExtra = 86;  // below the content, beyond the inset
    static constexpr double kWideFrom = 860;    // content width from which two columns are laid
    static constexpr double kPanelMin = 360;
    static constexpr double kPanelMax = 560;

    double contentWidth = 0;  // width offered - 2 x inset (may be negative on a tiny frame)
    double columnBase = 0;    // contentWidth - gap, never below 0
    bool isWide = false;
    double panelHeight = 0;      // complete perspective: height offered - 266, kept in 360...560
    double half = 0;             // essential, wide: columnBase x 6/12
    double wideColumn = 0;       // complete, wide: columnBase x 7/12
    double narrowColumn = 0;     // complete, wide: columnBase x 5/12
    double calendarHeight = 0;   // panelHeight when wide, 0.6 of it when narrow
    double inspectorHeight = 0;  // panelHeight when wide, 0.4 of it less a gap when narrow

    static V5StatisticsLayout forSize(double width, double height);
    friend bool operator==(const V5StatisticsLayout&, const V5StatisticsLayout&) = default;
};

struct V5StatsLegendEntry {
    V5Status status;
    QString text;
};

namespace V5StatisticsFrame {
inline constexpr int kEssentialDays = 7;
inline constexpr const char* kDebugDaysKey = "orvanel.debug.statsDays";

// The presentation of the `span` days ending on the local day of `now` (a span below 1 builds one day). `current`:
// the current period's aggregates, indexed by their local day, the first met winning a day; `previous` follows
// them for the previous period's average.
V5StatisticsPresentation presentation(const std::vector<DailyMetricAggregate>& current,
                                      const std::vector<DailyMetricAggregate>& previous, int span, Date now,
                                      bool isLoading);

// The first run while nothing is measured and nothing loads; otherwise the perspective of the expert mode.
V5StatisticsPerspective perspective(const V5StatisticsPresentation& page, bool expertMode);
// The essential perspective covers at most the last 7 days.
int essentialSpan(int selectedDays);

// The selected day when it is one of the presentation's days, else the most recent slowdown, else today; absent
// only for an empty presentation.
std::optional<V5StatsDay> currentDay(const V5StatisticsPresentation& page, std::optional<Date> selectedDay);

// The days most recent first, the slowdowns only when `episodesOnly`, then those whose "d MMMM" date or weekday
// name holds the trimmed `search`, ignoring case.
std::vector<V5StatsDay> visibleDays(const V5StatisticsPresentation& page, const QString& search, bool episodesOnly);

// The period the debug setting asks for: 7, 30 or 90 when it differs from `selectedDays`; absent otherwise
// (other numbers, or no whole number stored).
std::optional<int> debugPeriod(std::optional<std::int64_t> stored, int selectedDays);

std::array<V5StatsLegendEntry, 4> legend();

inline constexpr V5Icon kFirstRunIcon = V5Icon::contentHistory;
QString firstRunTitle();
QString firstRunMessage();
}  // namespace V5StatisticsFrame
