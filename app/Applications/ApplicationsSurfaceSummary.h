#pragma once
// What the applications page tells the assistant: short French label/value pairs computed afresh from the model's
// published values. Pure functions; the model adopts the assistant surface through them.

#include "AI/CitedMetric.h"
#include "Applications/ApplicationsViewModel.h"
#include "Date.h"

#include <QTimeZone>

#include <vector>

namespace PageSurfaceSummaries {

// Sleeping: not an Apple application, a known last use, and 60 or more calendar days between that use and `now`
// in `zone`.
bool isSleeping(const ApplicationsViewModel::AppEntry& app, Date now, const QTimeZone& zone);

// The installed count always; then sleeping applications, the space they take and those with a startup service,
// each only when above 0.
std::vector<CitedMetric> applications(const std::vector<ApplicationsViewModel::AppEntry>& apps, int startupAppCount,
                                      Date now, const QTimeZone& zone);

}  // namespace PageSurfaceSummaries
