#pragma once
// What the security page tells the assistant: short French label/value pairs computed afresh from the model's
// published values. Pure functions; the model adopts the assistant surface through them.

#include "AI/CitedMetric.h"
#include "Security/HygieneCheck.h"
#include "Security/IntegrityScanner.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/SecurityChange.h"
#include "Security/SecurityVerdict.h"
#include "Security/VectorsReport.h"

#include <vector>

namespace PageSurfaceSummaries {

// Empty before a scan has published its checks; otherwise the verdict first, then each other row only when its
// value is known and says something.
std::vector<CitedMetric> security(const std::vector<HygieneCheck>& checks, const SecurityVerdict& verdict,
                                  const std::vector<SecurityChange>& changes, const PrivacyTCCLedger::Ledger& privacy,
                                  const IntegrityReport& integrity, const VectorsReport& vectors);

}  // namespace PageSurfaceSummaries
