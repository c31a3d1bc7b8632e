/*
 * Decides which local day a date belongs to and writes the French briefing from one day's
 * aggregate, leaving out sentences whose figures are not positive.
 */
#include "V5Briefing.h"

#include "LocalDay.h"

#include <cmath>
#include <cstdio>

namespace V5BriefingSchedule {

std::string dayKey(Date date) { return LocalDay::key(date); }

int localHour(Date date) { return LocalDay::hour(date); }

bool isDayBefore(Date candidate, Date today)
{
    // Day keys are compared, so the times of day play no part; if no previous day can be computed,
    // the answer is false.
    const auto yesterday = LocalDay::addingDays(today, -1);
    return yesterday && LocalDay::key(candidate) == LocalDay::key(*yesterday);
}

}  // namespace V5BriefingSchedule

namespace V5BriefingText {

namespace {
// Nearest whole number, halves away from zero, as plain digits.
std::string rounded(double value) { return std::to_string(std::llround(value)); }
}  // namespace

std::optional<V5BriefingMessage> compose(const std::optional<DailyMetricAggregate>& yesterday)
{
    if (!yesterday || yesterday->sampleCount < 1) return std::nullopt;
    const DailyMetricAggregate& day = *yesterday;

    std::string body = "Processeur " + rounded(day.cpuAvg) + " % en moyenne, pointe à " + rounded(day.cpuMax) + " %.";
    body += " Mémoire " + rounded(day.ramAvg) + " %.";
    if (day.tempMaxC > 0) body += " Température maximale " + rounded(day.tempMaxC) + " °C.";
    // A total or a free count of 0 drops the whole sentence.
    if (day.diskTotalBytes > 0 && day.diskFreeBytes > 0) {
        char disk[64];
        // Dividing by 1024³ as a double keeps the fraction for rounding: 53,687,091,200 bytes
        // print as 50.
        std::snprintf(disk, sizeof disk, "Disque : %.0f Go libres.", day.diskFreeBytes / 1'073'741'824.0);
        body += " ";
        body += disk;
    }
    std::string title = day.scoreAvg >= 1 ? "Hier, ton ordinateur s'est tenu à " + std::to_string(day.scoreAvg) + "/100"
                                          : "Le relevé d'hier";
    return V5BriefingMessage{std::move(title), std::move(body)};
}

}  // namespace V5BriefingText
