#pragma once
// The notable days of a period, one rule for both generations of the statistics page: the busiest and the calmest
// day by processor average, the temperature peak, and the best and the roughest day by score. Every measured day
// takes part, however few hours of it were sampled (its peak is as real as a whole day's); a day without a sample
// never does. Days are compared in the order given (oldest first), and the earliest wins a tie. Pure; any thread.

#include "Date.h"
#include "TransferRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace StatisticsLandmarks {

// What the rules read of one day.
struct Day {
    Date day;
    std::optional<std::int64_t> score;  // absent: nothing was measured that day
    double cpuAvg = 0;                  // percent
    double tempMaxC = 0;                // 0 or less: no temperature measured
    friend bool operator==(const Day&, const Day&) = default;
};
// The day of an aggregate: measured when it holds at least one sample.
Day of(const DailyMetricAggregate& aggregate);
std::vector<Day> of(const std::vector<DailyMetricAggregate>& aggregates);

// Positions in the list given; each absent when its condition does not hold.
struct Picks {
    std::optional<std::size_t> busiest;  // highest processor average, when above 0
    std::optional<std::size_t> calmest;  // lowest processor average, when above 0 and two days at least are measured
    std::optional<std::size_t> hottest;  // highest temperature, when above 0
    std::optional<std::size_t> best;     // highest score
    std::optional<std::size_t> worst;    // lowest score
    std::size_t measured = 0;            // the days that took part
    friend bool operator==(const Picks&, const Picks&) = default;
};
Picks pick(const std::vector<Day>& days);

}  // namespace StatisticsLandmarks
