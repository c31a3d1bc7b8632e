#pragma once
// The daily briefing: its day key and its French title and body, composed from yesterday's roll-up.

#include "Date.h"
#include "TransferRecords.h"

#include <optional>
#include <string>

namespace V5BriefingSchedule {
// "yyyy-MM-dd" of the local day holding `date` (the process's current time zone).
std::string dayKey(Date date);
// The hour 0-23 of `date` in local time.
int localHour(Date date);
// True when `candidate` lies in the local calendar day before the one holding `today`.
bool isDayBefore(Date candidate, Date today);
}  // namespace V5BriefingSchedule

struct V5BriefingMessage {
    std::string title;
    std::string body;
    friend bool operator==(const V5BriefingMessage&, const V5BriefingMessage&) = default;
};

namespace V5BriefingText {
// Nothing without a roll-up or without samples in it.
std::optional<V5BriefingMessage> compose(const std::optional<DailyMetricAggregate>& yesterday);
}  // namespace V5BriefingText
