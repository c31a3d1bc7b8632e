#pragma once
// What the applications and security pages tell the assistant: short French label/value pairs computed afresh from
// the models' published values. Pure functions; the models adopt the assistant surface through them.

#include "AI/CitedMetric.h"
#include "Applications/ApplicationsViewModel.h"
#include "Date.h"
#include "Security/HygieneCheck.h"
#include "Security/IntegrityScanner.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/SecurityChange.h"
#include "Security/SecurityVerdict.h"
#include "Security/VectorsReport.h"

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

// Empty before a scan has published its checks; otherwise the verdict first, then each other row only when its
// value is known and says something.
std::vector<CitedMetric> security(const std::vector<HygieneCheck>& checks, const SecurityVerdict& verdict,
                                  const std::vector<SecurityChange>& changes, const PrivacyTCCLedger::Ledger& privacy,
                                  const IntegrityReport& integrity, const VectorsReport& vectors);

}  // namespace PageSurfaceSummaries
