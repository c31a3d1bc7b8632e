#include "V5Briefing.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace V5BriefingSchedule {

namespace {
std::tm localTime(Date date)
{
    const auto seconds = static_cast<std::time_t>(std::floor(date.toUnix()));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}
}  // namespace

std::string dayKey(Date date)
{
    const std::tm tm = localTime(date);
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", (tm.tm_year + 1900) % 10000, (tm.tm_mon + 1) % 100,
                  tm.tm_mday % 100);
    return key;
}

int localHour(Date date) { return localTime(date).tm_hour; }

bool isDayBefore(Date candidate, Date today)
{
    std::tm yesterday = localTime(today);
    yesterday.tm_mday -= 1;  // mktime normalises month and year ends
    yesterday.tm_hour = 12;  // noon: never shifted out of its day by a daylight-saving change
    yesterday.tm_min = yesterday.tm_sec = 0;
    yesterday.tm_isdst = -1;
    const std::time_t noon = std::mktime(&yesterday);
    return dayKey(candidate) == dayKey(Date::fromUnix(static_cast<double>(noon)));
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
    if (day.diskTotalBytes > 0 && day.diskFreeBytes > 0) {
        char disk[64];
        std::snprintf(disk, sizeof disk, "Disque : %.0f Go libres.", day.diskFreeBytes / 1'073'741'824.0);
        body += " ";
        body += disk;
    }
    std::string title =
        day.scoreAvg >= 1 ? "Hier, ton Mac s'est tenu à " + std::to_string(day.scoreAvg) + "/100" : "Le relevé d'hier";
    return V5BriefingMessage{std::move(title), std::move(body)};
}

}  // namespace V5BriefingText
