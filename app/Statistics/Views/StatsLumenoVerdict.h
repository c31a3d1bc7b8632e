#pragma once
// The first-generation statistics page's narrative core, pure: the days sorted into calm, work and hot regimes,
// last night's window in local time, the story of that night, and the French hour and day texts every card shares.
// Figures are rounded halves away from zero; one that cannot be rounded reads "—".

#include "Date.h"
#include "ForensicSummary.h"
#include "TransferRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace StatsLumenoVerdict {

// Days by average processor load: under 30 %, 30 % to 70 % (both included), over 70 %. A day whose load is not a
// number falls in none.
struct Regimes {
    int calm = 0;
    int work = 0;
    int hot = 0;
    // The share of `count` in the three, as a whole percentage; 0 when the three are 0.
    int pct(int count) const;
    friend bool operator==(const Regimes&, const Regimes&) = default;
};
Regimes regimes(const std::vector<DailyMetricAggregate>& days);

// The local time hour:minute:second on the day holding `date`; a time the clock skips that day gives the first
// instant after the gap. Absent when it cannot be computed.
std::optional<Date> atLocalTime(Date date, int hour, int minute, int second);

// Yesterday 23:00 to this morning 09:00, or to `now` before 09:00, in the local zone; a time the clock skips takes
// the first instant after it. Absent when a bound cannot be formed.
std::optional<ForensicWindow> absenceWindow(Date now);

// One or two sentences about the night, bold between double asterisks.
QString absenceStory(const ForensicSummary& summary);

// "7 h 05" and "3 mars" (the first of a month is "1 mars"), in local time.
QString hourFormatter(Date date);
QString dayFormatter(Date date);

// A figure as shown on the page: rounded, plain digits; "—" when it cannot be rounded.
QString figure(double value);

}  // namespace StatsLumenoVerdict
