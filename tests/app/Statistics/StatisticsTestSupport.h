#pragma once
// Shared by the statistics model tests: daily aggregates dated in the current zone, and domain sources that read
// nothing unless a test gives them something.

#include "LocalDay.h"
#include "LocalTime.h"
#include "Statistics/StatisticsViewModel.h"
#include "TransferRecords.h"

#include <cstdint>
#include <optional>

// The aggregate of the local day `daysAgo` days before `today`, dated at its local midnight as the agent dates it.
inline DailyMetricAggregate dayBefore(Date today, std::int64_t daysAgo, DailyMetricAggregate fields = {})
{
    fields.day = LocalDay::startOfDay(*LocalDay::addingDays(today, -daysAgo));
    if (fields.sampleCount == 0) fields.sampleCount = 86400 / kAgentSamplePeriodSeconds;  // a whole day
    return fields;
}

// No report folder and a volume that cannot be queried.
inline StatisticsViewModel::DomainSources noDomains()
{
    return {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }};
}
